#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class ShaderTest : public GfxTest {};

// There is no #version line here, although in as a global qualifier needs a newer GLSL than the
// default; Shader::Create has to supply the version.
const char* const PlainVertex =
    "in vec3 a_Position;\n"
    "uniform mat4 u_MVP;\n"
    "void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }\n";

TEST_F(ShaderTest, CompileErrorAnswersNoneWithTheNameAndGlsLog) {
    auto shader = Shader::Create("Test/Broken", PlainVertex,
                                 "precision mediump float;\n"
                                 "out vec4 fragColor;\n"
                                 "void main() { fragColor = undeclared; }\n");
    EXPECT_EQ(shader, nullptr);
    // One failure gives one line, which carries the name, the stage and GL's message together.
    ASSERT_EQ(LogLines().size(), 1u);
    const std::string& line = LogLines()[0];
    EXPECT_NE(line.find("'Test/Broken'"), std::string::npos) << line;
    EXPECT_NE(line.find("fragment stage does not compile"), std::string::npos) << line;
    EXPECT_NE(line.find("undeclared"), std::string::npos) << line;  // GL's own words
}

TEST_F(ShaderTest, LinkErrorAnswersNone) {
    // The fragment stage reads a varying the vertex stage never declares.
    auto shader = Shader::Create("Test/Unlinked", PlainVertex,
                                 "precision mediump float;\n"
                                 "in vec3 missing;\n"
                                 "out vec4 fragColor;\n"
                                 "void main() { fragColor = vec4(missing, 1.0); }\n");
    EXPECT_EQ(shader, nullptr);
    EXPECT_TRUE(Logged("'Test/Unlinked': program does not link"));
}

TEST_F(ShaderTest, CombinedSourceSplitsIntoStagesAndKeepsItsLineNumbers) {
    const std::string source =
        "#version 300 es\n"
        "precision mediump float;\n"
        "uniform vec4 _Color;\n"
        "#pragma vertex\n"
        "in vec3 a_Position;\n"
        "uniform mat4 u_MVP;\n"
        "void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }\n"
        "#pragma fragment\n"
        "out vec4 fragColor;\n"
        "void main() { fragColor = _Color; }\n";
    auto shader = Shader::FromCombined("Test/Combined", source);
    ASSERT_TRUE(shader);
    EXPECT_GE(shader->Location("_Color"), 0);
    EXPECT_GE(shader->MvpLocation(), 0);
    // The source declares no model matrix, and -1 is GL's answer for a uniform that does not
    // exist.
    EXPECT_EQ(shader->ModelLocation(), -1);
    EXPECT_EQ(shader->Location("_Absent"), -1);

    auto target = RenderTarget::Create(2, 2, false, "Combined");
    GfxDevice::SetTarget(target.get());
    Material material(shader);
    material.SetColor("_Color", {0, 0, 1, 1});
    auto quad = Mesh::CreateQuad();
    // The unit quad over the whole of clip space.
    GfxDevice::DrawMesh(*quad, material, glm::mat4(1.0f), glm::scale(glm::mat4(1.0f), {2, 2, 1}));
    EXPECT_TRUE(PixelNear(target->ReadPixel(1, 1), {0, 0, 255, 255}, 0));

    // An error on line 10 of the text is reported on line 10.
    std::string broken = source;
    broken.replace(broken.find("fragColor = _Color"), 18, "fragColor = nope");
    EXPECT_EQ(Shader::FromCombined("Test/CombinedBroken", broken), nullptr);
    // The search relies on the driver's log writing the line number between a colon and an opening
    // parenthesis.
    EXPECT_TRUE(Logged(":10(")) << (LogLines().empty() ? "" : LogLines().back());

    // A text with only a vertex part is refused with a message of its own.
    EXPECT_EQ(Shader::FromCombined("Test/NoFragment", "#pragma vertex\nvoid main() {}\n"), nullptr);
    EXPECT_TRUE(Logged("'Test/NoFragment': needs"));
}

TEST_F(ShaderTest, SamplersGetUnitsInOrderAndAttributesTheirStandardPlaces) {
    // Both textures and all four attributes feed the final colour or position. GL may drop inputs
    // that have no effect, and their locations would then be -1.
    auto shader = Shader::Create(
        "Test/TwoTextures",
        "in vec3 a_Position;\n"
        "in vec2 a_UV;\n"
        "in vec4 a_Color;\n"
        "in vec3 a_Normal;\n"
        "out vec4 colour;\n"
        "void main() {\n"
        "    colour = a_Color + vec4(a_UV, a_Normal.x, 0.0);\n"
        "    gl_Position = vec4(a_Position, 1.0);\n"
        "}\n",
        "precision mediump float;\n"
        "uniform sampler2D _A;\n"
        "uniform sampler2D _B;\n"
        "in vec4 colour;\n"
        "out vec4 fragColor;\n"
        "void main() { fragColor = colour * texture(_A, vec2(0.0)) * texture(_B, vec2(0.0)); }\n");
    ASSERT_TRUE(shader);
    ASSERT_EQ(shader->Samplers().size(), 2u);
    EXPECT_NE(shader->Samplers()[0].unit, shader->Samplers()[1].unit);
    for (const Shader::Sampler& sampler : shader->Samplers()) {
        // Starts at -1, which is no valid unit, so a query that writes nothing cannot pass as a
        // match.
        GLint unit = -1;
        glGetUniformiv(shader->Program(), shader->Location(sampler.name), &unit);
        EXPECT_EQ(unit, sampler.unit) << sampler.name;
    }
    // The source gives no layout qualifiers, so the linker would be free to choose these places;
    // they have to be fixed by the time the program is linked.
    EXPECT_EQ(glGetAttribLocation(shader->Program(), "a_Position"), 0);
    EXPECT_EQ(glGetAttribLocation(shader->Program(), "a_UV"), 1);
    EXPECT_EQ(glGetAttribLocation(shader->Program(), "a_Color"), 2);
    EXPECT_EQ(glGetAttribLocation(shader->Program(), "a_Normal"), 3);
}

}  // namespace
}  // namespace eng::test
