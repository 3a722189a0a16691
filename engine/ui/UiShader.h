#pragma once

namespace eng {

// What the interface draws with: up to eight textures in one draw, each vertex naming its own in
// its z (the interface is flat). Slots 0 to 5 hold colour textures (sprite atlases, plain white),
// slots 6 and 7 one-channel coverage textures (glyph pages), whose texel is white ink of that
// coverage. Keeping each slot to one kind of texture keeps the driver to one variant of the
// shader. The texture is sampled with the derivatives taken before the choice, so sampling stays
// defined although the slot differs from triangle to triangle. Texture coordinates are highp: at
// mediump (16 bits on phones, and on llvmpipe) a coordinate in a page of a thousand texels or
// more is off by up to half a texel, which blurs small glyphs.
struct UiShader {
    static constexpr int Slots = 8;
    static constexpr int FirstCoverageSlot = 6;

    static constexpr const char* Source = R"(#pragma vertex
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
uniform sampler2D _Tex0;
uniform sampler2D _Tex1;
uniform sampler2D _Tex2;
uniform sampler2D _Tex3;
uniform sampler2D _Tex4;
uniform sampler2D _Tex5;
uniform sampler2D _Tex6;
uniform sampler2D _Tex7;
in highp vec2 v_UV;
in vec4 v_Color;
flat in int v_Source;
out vec4 fragColor;
vec4 Sample(int slot, highp vec2 dx, highp vec2 dy) {
    if (slot < 4) {
        if (slot < 2) return slot == 0 ? textureGrad(_Tex0, v_UV, dx, dy) : textureGrad(_Tex1, v_UV, dx, dy);
        return slot == 2 ? textureGrad(_Tex2, v_UV, dx, dy) : textureGrad(_Tex3, v_UV, dx, dy);
    }
    if (slot < 6) return slot == 4 ? textureGrad(_Tex4, v_UV, dx, dy) : textureGrad(_Tex5, v_UV, dx, dy);
    return slot == 6 ? textureGrad(_Tex6, v_UV, dx, dy) : textureGrad(_Tex7, v_UV, dx, dy);
}
void main() {
    highp vec2 dx = dFdx(v_UV);
    highp vec2 dy = dFdy(v_UV);
    vec4 texel = Sample(v_Source, dx, dy);
    if (v_Source >= 6) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * v_Color;
}
)";
};

}  // namespace eng
