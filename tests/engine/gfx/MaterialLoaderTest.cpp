/*
 * Feeds JSON text to MaterialLoader::Parse and checks both the material that comes back and the
 * lines that get logged. Names in the JSON become objects through a MaterialResolver: SetUp fills
 * its two callbacks, which know one shader path and one texture path and answer null for anything
 * else. The tests cover a complete material, one whose bad members are skipped and logged, and
 * input that yields no material at all.
 */
#include <gtest/gtest.h>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/MaterialLoader.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class MaterialLoaderTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        shader_ = SolidShader();
        // The path is recorded before it is answered, so a test can check which shaders were asked
        // for and how often, found or not.
        resolver_.shader = [this](const std::string& path) {
            shaderPaths_.push_back(path);
            return path == "Shaders/Solid" ? shader_ : nullptr;
        };
        resolver_.texture = [](const std::string& path) {
            return path == "Textures/foo" ? GfxDevice::WhiteTexture() : nullptr;
        };
    }

    std::shared_ptr<Shader> shader_;
    MaterialResolver resolver_;
    std::vector<std::string> shaderPaths_;
};

TEST_F(MaterialLoaderTest, ReadsShaderStateAndEveryKindOfParameter) {
    const char* text = R"({
      "shader": "Shaders/Solid", "blend": "Max", "depthTest": false, "depthWrite": false, "cull": "Back",
      "params": {
        "_Color": [1, 0.5, 0, 1], "_Cutoff": 0.5, "_On": true, "_Offset": [1, 2], "_Axis": [0, 0, 1],
        "_MainTex": "Textures/foo",
        "_Move": [1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  7, 8, 9, 1]
      }
    })";
    auto material = MaterialLoader::Parse(text, "Materials/Glass.json", resolver_);
    ASSERT_TRUE(material);
    EXPECT_EQ(shaderPaths_, std::vector<std::string>{"Shaders/Solid"});
    EXPECT_EQ(material->GetShader(), shader_);
    EXPECT_EQ(material->Blend(), BlendMode::Max);
    EXPECT_FALSE(material->DepthTest());
    EXPECT_FALSE(material->DepthWrite());
    EXPECT_EQ(material->Cull(), CullMode::Back);
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.5f);
    // A JSON true is stored as the float 1.
    EXPECT_FLOAT_EQ(material->GetFloat("_On"), 1.0f);
    // Short arrays are padded with zeros to four components: [1, 2] reads back as (1, 2, 0, 0).
    EXPECT_EQ(material->GetVector("_Offset"), glm::vec4(1, 2, 0, 0));
    EXPECT_EQ(material->GetVector("_Axis"), glm::vec4(0, 0, 1, 0));
    EXPECT_EQ(material->GetTexture("_MainTex"), GfxDevice::WhiteTexture());
    EXPECT_EQ(material->GetMatrix("_Move")[3], glm::vec4(7, 8, 9, 1));  // column by column
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(MaterialLoaderTest, BadMembersAreSkippedWithTheFileAndMemberNamed) {
    const char* text = R"({
      "shader": "Shaders/Solid", "blend": "Screen", "depthTest": "yes",
      "params": {"_Missing": "Textures/none", "_Odd": [1, 2, 3, 4, 5], "_Nested": {"a": 1}, "_Kept": 2}
    })";
    auto material = MaterialLoader::Parse(text, "Materials/Bad.json", resolver_);
    ASSERT_TRUE(material);
    // A rejected member leaves the default in place: no blending for the unknown mode, and the
    // depth test on where a string stood for a boolean.
    EXPECT_EQ(material->Blend(), BlendMode::None);
    EXPECT_TRUE(material->DepthTest());
    EXPECT_FALSE(material->HasParameter("_Missing"));
    // Five numbers fit neither a vector nor a matrix, so the parameter is dropped whole rather
    // than cut to four.
    EXPECT_FALSE(material->HasParameter("_Odd"));
    EXPECT_FALSE(material->HasParameter("_Nested"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Kept"), 2.0f);
    EXPECT_TRUE(Logged("Materials/Bad.json: blend"));
    EXPECT_TRUE(Logged("Materials/Bad.json: depthTest"));
    EXPECT_TRUE(Logged("Materials/Bad.json: params._Missing: texture 'Textures/none' not found"));
    EXPECT_TRUE(Logged("Materials/Bad.json: params._Odd"));
    EXPECT_TRUE(Logged("Materials/Bad.json: params._Nested"));
}

TEST_F(MaterialLoaderTest, NoShaderOrNoObjectAnswersNone) {
    EXPECT_EQ(MaterialLoader::Parse(R"({"shader": "Shaders/Gone"})", "a.json", resolver_), nullptr);
    EXPECT_TRUE(Logged("a.json: shader: shader 'Shaders/Gone' not found"));
    // The blend mode is valid here, but without a shader member there is no material to put it on.
    EXPECT_EQ(MaterialLoader::Parse(R"({"blend": "Alpha"})", "b.json", resolver_), nullptr);
    EXPECT_EQ(MaterialLoader::Parse("[1, 2]", "c.json", resolver_), nullptr);
    EXPECT_EQ(MaterialLoader::Parse("{", "d.json", resolver_), nullptr);
    EXPECT_TRUE(Logged("d.json: not a JSON object"));
    // A default resolver has neither callback assigned, so even the path that the fixture would
    // resolve ends in null.
    EXPECT_EQ(MaterialLoader::Parse(R"({"shader": "Shaders/Solid"})", "e.json", MaterialResolver{}), nullptr);
}

}  // namespace
}  // namespace eng::test
