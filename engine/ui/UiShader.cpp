/*
 * Builds the GLSL text of the interface's draws from two fixed pieces with a generated one between
 * them. Source lists the slots in use, declares a sampler for each and writes a Sample function
 * that picks among them. The generated part belongs in the middle: the first piece opens the
 * fragment stage, and main needs Sample declared before it.
 */
#include "engine/ui/UiShader.h"

#include <vector>

namespace eng {
namespace {

constexpr const char* VertexStage = R"(#pragma vertex
in vec3 a_Position;
in vec2 a_UV;
in vec4 a_Color;
uniform mat4 u_MVP;
out highp vec2 v_UV;
out vec4 v_Color;
flat out int v_Source;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    v_Source = int(a_Position.z + 0.5);
    gl_Position = u_MVP * vec4(a_Position.xy, 0.0, 1.0);
}

#pragma fragment
precision mediump float;
in highp vec2 v_UV;
in vec4 v_Color;
flat in int v_Source;
out vec4 fragColor;
)";

// The 6 is FirstCoverageSlot written out in shader text: the two must change together.
constexpr const char* Main = R"(void main() {
    highp vec2 dx = dFdx(v_UV);
    highp vec2 dy = dFdy(v_UV);
    vec4 texel = Sample(v_Source, dx, dy);
    if (v_Source >= 6) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * v_Color;
}
)";

}  // namespace

const std::string& UiShader::SlotName(int slot) {
    static const std::string names[Slots] = {"_Tex0", "_Tex1", "_Tex2", "_Tex3",
                                             "_Tex4", "_Tex5", "_Tex6", "_Tex7"};
    return names[slot];
}

std::string UiShader::Source(int colourSlots, int coverageSlots) {
    std::vector<int> slots;
    for (int slot = 0; slot < colourSlots; ++slot) slots.push_back(slot);
    for (int slot = FirstCoverageSlot; slot < FirstCoverageSlot + coverageSlots; ++slot)
        slots.push_back(slot);
    std::string source = VertexStage;
    for (int slot : slots) source += "uniform sampler2D " + SlotName(slot) + ";\n";
    source += "vec4 Sample(int slot, highp vec2 dx, highp vec2 dy) {\n";
    // The last slot is returned without a test: slots 0 and 6 give one "if" for slot 0, then a
    // plain return of _Tex6.
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string fetch = "textureGrad(" + SlotName(slots[i]) + ", v_UV, dx, dy)";
        if (i + 1 < slots.size())
            source += "    if (slot == " + std::to_string(slots[i]) + ") return " + fetch + ";\n";
        else
            source += "    return " + fetch + ";\n";
    }
    source += "}\n";
    return source + Main;
}

}  // namespace eng
