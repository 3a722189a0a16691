#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Services.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace test {
namespace {

const eng::UiRenderer& Renderer() {
    const auto* renderer = eng::Services::Get<eng::UiRenderer>();
    EXPECT_NE(renderer, nullptr);
    return *renderer;
}

// A row of buttons as a screen has them: a plate from one atlas, its label from the glyph atlas
// on it, and an icon from another atlas over the label's end. Sprites and text alternate on the
// one layer, and the whole row is one draw; each still covers what it was drawn over.
TEST_F(UiTest, TextAndSpritesInterleavedOnOneLayerDrawOnce) {
    auto plates = MakeSprite(1, 1, {Green});
    auto icons = MakeSprite(1, 1, {Blue});
    for (int i = 0; i < 6; ++i) {
        eng::UiImage* plate = MakeImage(canvas, "Plate", {0, 500 - i * 150.0f}, {300, 100});
        plate->sprite = plates;
        auto* label =
            MakeRect(&plate->GetSceneObject(), "Label", {0, 0}, {300, 100})->AddComponent<eng::Label>();
        label->text = "Play " + std::to_string(i);
        label->fontSize = 60;
        label->color = eng::Color(1, 0, 0);
        MakeImage(&plate->GetSceneObject(), "Icon", {130, 0}, {40, 100})->sprite = icons;
    }
    const eng::Image& screen = Frame();
    EXPECT_EQ(Renderer().LastElementCount(), 18);
    EXPECT_EQ(Renderer().LastDrawCalls(), 1);
    // The top button spans 210..510 × 1090..1190: red text on green, the icon over all at its right.
    for (int i = 0; i < 6; ++i) {
        int red = 0;
        for (int y = 1090 - 150 * i; y < 1190 - 150 * i; ++y)
            for (int x = 210; x < 470; ++x) red += Is(screen.Pixel(x, y), Red);
        EXPECT_GT(red, 300) << "the text of label " << i << " shows on its plate";
    }
    EXPECT_TRUE(Is(screen.Pixel(215, 1100), Green));
    EXPECT_TRUE(Is(screen.Pixel(500, 1140), Blue));
    for (int y = 1090; y < 1190; ++y)
        for (int x = 470; x < 510; ++x)
            ASSERT_TRUE(Is(screen.Pixel(x, y), Blue)) << "the icon covers the text";
}

// Ten textures, each quad overlapping the one before it: more than a draw holds, so the batch
// breaks once, and every overlap still shows the later quad.
TEST_F(UiTest, MoreTexturesThanADrawHoldsKeepEveryOverlapInOrder) {
    const glm::u8vec4 colours[3] = {Red, Green, Blue};
    for (int i = 0; i < 10; ++i) {
        MakeImage(canvas, "Step", {-300 + i * 60.0f, 0}, {100, 100})->sprite =
            MakeSprite(1, 1, {colours[i % 3]});
    }
    const eng::Image& screen = Frame();
    EXPECT_EQ(Renderer().LastDrawCalls(), 2);
    // Quad i spans 10 + 60 i .. 110 + 60 i; where it overlaps quad i - 1, quad i shows.
    for (int i = 1; i < 10; ++i) {
        EXPECT_TRUE(Is(screen.Pixel(10 + 60 * i + 20, 640), colours[i % 3])) << "quad " << i;
    }
}

// With more textures than a draw holds, elements that overlap nothing are grouped by texture
// first: two rows of the same ten textures, the second in the reverse order, draw twice rather
// than three times.
TEST_F(UiTest, ElementsThatOverlapNothingGroupByTextureBeforeTheyBatch) {
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    for (int i = 0; i < 10; ++i) sprites.push_back(MakeSprite(1, 1, {glm::u8vec4(25 * i, 255, 0, 255)}));
    for (int i = 0; i < 10; ++i)
        MakeImage(canvas, "Top", {-315 + i * 70.0f, 300}, {50, 50})->sprite = sprites[i];
    for (int i = 0; i < 10; ++i)
        MakeImage(canvas, "Bottom", {-315 + i * 70.0f, -300}, {50, 50})->sprite = sprites[9 - i];
    const eng::Image& screen = Frame();
    EXPECT_EQ(Renderer().LastDrawCalls(), 2);
    EXPECT_TRUE(Is(screen.Pixel(45, 940), glm::u8vec4(0, 255, 0, 255)));
    EXPECT_TRUE(Is(screen.Pixel(45, 340), glm::u8vec4(225, 255, 0, 255)));
}

}  // namespace
}  // namespace test
