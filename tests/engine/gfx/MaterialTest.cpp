/*
 * Draws quads into an 8×8 target and reads pixels back to check how material parameters, cloning
 * and blend modes reach the screen. SetUp creates the target, clears it to zero and makes it the
 * active one, so a pixel no draw touched reads as zero. Tests build a material, pass it through
 * Draw, which supplies the shared quad and the pixel projection, and then compare pixels. Getters,
 * fallbacks and version numbers are checked on a material without a shader. BlendTest runs one
 * draw per blend mode over a known background.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

class MaterialTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        target_ = RenderTarget::Create(8, 8, false, "MaterialTest");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // target_ without checking it again.
        ASSERT_TRUE(target_);
        target_->Clear({0, 0, 0, 0});
        GfxDevice::SetTarget(target_.get());
    }

    // The projection is fixed to the 8×8 size of target_. ASSERT_TRUE leaves only this helper on
    // failure; the calling test is marked failed but runs on.
    void Draw(const Material& material, const glm::mat4& model) {
        ASSERT_TRUE(GfxDevice::DrawMesh(*quad_, material, model, PixelSpace(8, 8)));
    }

    std::shared_ptr<RenderTarget> target_;
    std::shared_ptr<Mesh> quad_ = Mesh::CreateQuad();
};

TEST_F(MaterialTest, TextureAndMatrixParametersReachTheShader) {
    // 2×2 texels, bottom row first: red green / blue white above them.
    const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureOptions nearest;
    // Nearest filtering gives each 2×2 block of pixels exactly one texel's colour, which lets the
    // comparison below use a tolerance of 0.
    nearest.filter = TextureFilter::Nearest;
    auto texture = Texture::FromPixels(2, 2, texels, nearest, "Checker");
    ASSERT_TRUE(texture);
    auto shader = TexturedShader();
    ASSERT_TRUE(shader);
    Material material(shader, "Corner");
    material.SetTexture("_MainTex", texture);
    // The unit quad at the origin, moved by the material's matrix onto the top-right 4×4 pixels.
    material.SetMatrix("_Placement", glm::scale(glm::translate(glm::mat4(1.0f), {6, 6, 0}), {4, 4, 1}));
    // The model matrix is the identity, so the quad can land in the corner only if _Placement
    // reached the shader.
    Draw(material, glm::mat4(1.0f));

    const Image image = target_->ReadPixels();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            glm::u8vec4 expected{0, 0, 0, 0};
            if (x >= 4 && y >= 4) {
                // Two pixels per texel in each direction, row by row from the bottom. Pixel (6, 5)
                // gives ((5 - 4) / 2) * 2 + (6 - 4) / 2 = 1, the green texel, whose bytes start at
                // index 4.
                const int texel = ((y - 4) / 2) * 2 + (x - 4) / 2;
                expected = {texels[texel * 4], texels[texel * 4 + 1], texels[texel * 4 + 2],
                            texels[texel * 4 + 3]};
            }
            ASSERT_TRUE(PixelNear(image.Pixel(x, y), expected, 0)) << "at " << x << ", " << y;
        }
    }
}

TEST_F(MaterialTest, ParametersTheShaderLacksAreIgnoredSilently) {
    auto material = SolidMaterial({0, 1, 0, 1});
    material->SetFloat("_Cutoff", 0.5f);
    material->SetVector("_Offset", glm::vec2(1, 2));
    material->SetMatrix("_Nowhere", glm::mat4(2.0f));
    material->SetTexture("_MainTex", GfxDevice::WhiteTexture());
    Draw(*material, PixelRect(0, 0, 8, 8));
    EXPECT_TRUE(PixelNear(target_->ReadPixel(4, 4), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(LogLines().empty());
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.5f);  // still kept for a shader that has it
}

TEST_F(MaterialTest, ParameterOfTheWrongKindIsReportedOnceAndReadsAsZero) {
    auto material = SolidMaterial({0, 1, 0, 1});
    // The solid shader reads _Color as a colour, but the material now holds a texture under that
    // name.
    material->SetTexture("_Color", GfxDevice::WhiteTexture());
    Draw(*material, PixelRect(0, 0, 8, 8));
    material->SetFloat("_Other", 1.0f);  // a new version: parameters go up again
    Draw(*material, PixelRect(0, 0, 8, 8));
    // Both draws meet the mismatch, yet only one line is logged.
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_TRUE(Logged("'_Color'"));
    EXPECT_TRUE(PixelNear(target_->ReadPixel(4, 4), {0, 0, 0, 0}, 0));
}

TEST_F(MaterialTest, EachDrawSeesTheParametersOfItsOwnMaterialAsTheyAreNow) {
    auto red = SolidMaterial({1, 0, 0, 1});
    // Shares the program with red but has no _Color of its own, which makes left-over uniform
    // values visible.
    auto bare = std::make_shared<Material>(red->GetShader(), "Bare");
    bare->SetColor("_Tint", {1, 1, 1, 1});
    Draw(*red, PixelRect(0, 0, 4, 8));
    // Changed between two draws of the same material.
    red->SetColor("_Color", {0, 0, 1, 1});
    Draw(*red, PixelRect(0, 4, 4, 4));
    // Same program, no _Color: zero, not the blue the program held.
    Draw(*bare, PixelRect(4, 0, 4, 8));
    auto copy = red->Clone();
    copy->SetColor("_Color", {0, 1, 0, 1});
    Draw(*copy, PixelRect(6, 6, 2, 2));

    // The rectangles overlap on purpose. The lower left keeps the first red, the upper left was
    // redrawn in blue, the right half belongs to the bare material, and the clone covers only the
    // top-right 2×2 corner.
    EXPECT_TRUE(PixelNear(target_->ReadPixel(1, 1), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(PixelNear(target_->ReadPixel(5, 1), {0, 0, 0, 0}, 0));
    EXPECT_TRUE(PixelNear(target_->ReadPixel(1, 6), {0, 0, 255, 255}, 0));
    EXPECT_TRUE(PixelNear(target_->ReadPixel(7, 7), {0, 255, 0, 255}, 0));
    EXPECT_EQ(red->GetColor("_Color"), glm::vec4(0, 0, 1, 1));  // the clone has its own parameters
    EXPECT_NE(copy->Id(), red->Id());
}

TEST_F(MaterialTest, GettersAnswerWhatWasSetOrTheFallback) {
    Material material(nullptr, "Values");
    material.SetFloat("_F", 2.5f);
    material.SetVector("_V2", glm::vec2(1, 2));
    material.SetVector("_V3", glm::vec3(1, 2, 3));
    material.SetColor("_C", {0.1f, 0.2f, 0.3f, 0.4f});
    material.SetMatrix("_M", glm::mat4(3.0f));
    material.SetTexture("_T", GfxDevice::WhiteTexture());
    EXPECT_FLOAT_EQ(material.GetFloat("_F"), 2.5f);
    EXPECT_EQ(material.GetVector("_V2"), glm::vec4(1, 2, 0, 0));
    EXPECT_EQ(material.GetVector("_V3"), glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(material.GetColor("_C"), glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.GetMatrix("_M"), glm::mat4(3.0f));
    EXPECT_EQ(material.GetTexture("_T"), GfxDevice::WhiteTexture());
    // Missing, or of another kind.
    EXPECT_FLOAT_EQ(material.GetFloat("_None", -1.0f), -1.0f);
    // _C exists but holds a colour, so asking for a float gives the caller's fallback, just as a
    // missing name does.
    EXPECT_FLOAT_EQ(material.GetFloat("_C", -1.0f), -1.0f);
    EXPECT_EQ(material.GetTexture("_F"), nullptr);
    EXPECT_EQ(material.GetMatrix("_None"), glm::mat4(1.0f));
    const uint64_t version = material.Version();
    EXPECT_TRUE(material.RemoveParameter("_F"));
    // A second removal finds nothing and answers false.
    EXPECT_FALSE(material.RemoveParameter("_F"));
    EXPECT_FALSE(material.HasParameter("_F"));
    EXPECT_GT(material.Version(), version);
    // A material without a shader draws nothing.
    EXPECT_FALSE(GfxDevice::DrawMesh(*quad_, material, glm::mat4(1.0f), glm::mat4(1.0f)));
}

// One blend mode and the 8-bit pixel it should leave behind.
struct BlendCase {
    BlendMode mode;
    glm::u8vec4 expected;
};

// Takes the target and Draw from MaterialTest and adds GetParam from WithParamInterface, so each
// case starts with a fresh SetUp.
class BlendTest : public MaterialTest, public ::testing::WithParamInterface<BlendCase> {};

// Source (255, 128, 0, 128) over target (0, 128, 255, 255); source alpha ≈ 0.502.
TEST_P(BlendTest, CombinesSourceAndTarget) {
    target_->Clear({0.0f, 128 / 255.0f, 1.0f, 1.0f});
    Draw(*SolidMaterial({1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}, GetParam().mode), PixelRect(0, 0, 8, 8));
    EXPECT_TRUE(PixelNear(target_->ReadPixel(3, 3), GetParam().expected));
}

// Names each case after its mode. The enum value is the index into the array, so the names must
// stay in the order of BlendMode, and a new mode needs an entry here before it joins the suite.
// GoogleTest accepts only unique names of letters, digits and underscores.
std::string BlendName(const ::testing::TestParamInfo<BlendCase>& test) {
    const char* const names[] = {"None", "Alpha", "Additive", "Max"};
    return names[static_cast<int>(test.param.mode)];
}

// Alpha: red 255 × 0.502 = 128, green 128 × 0.502 + 128 × 0.498 = 128, blue 255 × 0.498 = 127; the
// source alpha counts in full, so alpha is 128 + 127 = 255. Additive: green 128 × 0.502 + 128 =
// 192, and alpha stops at 255. Max takes the larger value per channel, None replaces the target.
INSTANTIATE_TEST_SUITE_P(Modes, BlendTest,
                         ::testing::Values(BlendCase{BlendMode::None, {255, 128, 0, 128}},
                                           BlendCase{BlendMode::Alpha, {128, 128, 127, 255}},
                                           BlendCase{BlendMode::Additive, {128, 192, 255, 255}},
                                           BlendCase{BlendMode::Max, {255, 128, 255, 255}}),
                         BlendName);

TEST_F(MaterialTest, MaxBlendKeepsTheLargestStampedValue) {
    // Each channel keeps its own maximum: red and alpha come from the third stamp, 0.8 × 255 =
    // 204, but green comes from the last, (1 - 0.1) × 255 = 229.5, read as 230. The order of the
    // stamps must not matter.
    const float stamps[] = {0.5f, 0.3f, 0.8f, 0.1f};
    for (float value : stamps) {
        Draw(*SolidMaterial({value, 1.0f - value, 0.0f, value}, BlendMode::Max), PixelRect(0, 0, 8, 8));
    }
    EXPECT_TRUE(PixelNear(target_->ReadPixel(0, 0), {204, 230, 0, 204}));
}

}  // namespace
}  // namespace eng::test
