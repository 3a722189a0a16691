#include <gtest/gtest.h>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/scene/Scene.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

using SpriteBatchTest = RenderFixture;

// An 8×4 atlas: a red frame on the left, a green one on the right.
std::shared_ptr<SpriteAtlas> TwoFrameAtlas() {
    Image image(8, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            image.SetPixel(x, y, x < 4 ? glm::u8vec4{255, 0, 0, 255} : glm::u8vec4{0, 255, 0, 255});
    }
    TextureOptions nearest;
    nearest.filter = TextureFilter::Nearest;
    auto texture = Texture::FromImage(image, nearest, "Atlas");
    const std::string table =
        R"({"texture": "a.png", "width": 8, "height": 4, "pixelsPerUnit": 16,
            "frames": {"red": {"rect": [0, 0, 4, 4]}, "green": {"rect": [4, 0, 4, 4]}}})";
    return SpriteAtlas::Parse(table, "test atlas", [&](const std::string&) { return texture; });
}

TEST_F(SpriteBatchTest, HundredSpritesOfOneAtlasAreOneDrawCall) {
    auto atlas = TwoFrameAtlas();
    ASSERT_NE(atlas, nullptr);
    Camera* camera = AddCamera("Camera");
    // A 10×10 grid of quarter-unit sprites, frames alternating, each tinted by its column.
    for (int i = 0; i < 100; ++i) {
        SpriteRenderer* sprite = AddSprite(
            "Bubble", {-3.5f + 0.75f * float(i % 10), -3.5f + 0.75f * float(i / 10), 0}, Color::White());
        sprite->sprite = atlas->Find(i % 2 == 0 ? "red" : "green");
    }
    GfxDevice::ResetStats();
    camera->Render();
    EXPECT_EQ(GfxDevice::Stats().drawCalls, 1);
    EXPECT_EQ(System().LastCameraBatches(), 1);

    // Each sprite keeps its own frame in the shared mesh: sprite 0 is red, sprite 1 green.
    const Image screen = GfxDevice::ReadScreen();
    EXPECT_TRUE(RgbNear(screen.Pixel(4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(RgbNear(screen.Pixel(10, 4), {0, 255, 0, 255}));
}

TEST_F(SpriteBatchTest, TintsTravelWithEachSpriteOfABatch) {
    Camera* camera = AddCamera("Camera");
    SpriteRenderer* left = AddSprite("Left", {-2, 0, 0}, Color(1, 0, 0, 1));
    SpriteRenderer* right = AddSprite("Right", {2, 0, 0}, Color(0, 1, 0, 0.5f));
    right->sprite = left->sprite;
    GfxDevice::ResetStats();
    camera->Render();
    EXPECT_EQ(GfxDevice::Stats().drawCalls, 1);
    const Image screen = GfxDevice::ReadScreen();
    EXPECT_TRUE(RgbNear(screen.Pixel(16, 32), {255, 0, 0, 255}));
    // Half green over the blue background.
    EXPECT_TRUE(RgbNear(screen.Pixel(48, 32), {0, 128, 128, 255}));
}

TEST_F(SpriteBatchTest, SortingOrderGathersSpritesOfTwoTextures) {
    Camera* camera = AddCamera("Camera");
    auto first = WhiteSprite();
    auto second = WhiteSprite();
    for (int i = 0; i < 40; ++i) {
        SpriteRenderer* sprite = AddSprite("Piece", {-3.5f + 0.2f * float(i), 0, 0}, Color::White());
        const bool odd = i % 2 == 1;
        sprite->sprite = odd ? second : first;
        sprite->sortingOrder = odd ? 1 : 0;
    }
    GfxDevice::ResetStats();
    camera->Render();
    EXPECT_EQ(GfxDevice::Stats().drawCalls, 2);

    // Interleaved in one sorting order, the draw order must be kept, so the runs stay short.
    for (SpriteRenderer* sprite : GetScene().FindObjectsOfType<SpriteRenderer>()) sprite->sortingOrder = 0;
    GfxDevice::ResetStats();
    camera->Render();
    EXPECT_EQ(GfxDevice::Stats().drawCalls, 40);
}

}  // namespace
}  // namespace eng::test
