#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/UiFixture.h"

namespace test {
namespace {

// Columns [x0, x1) and rows [y0, y1) of the lit area of the last frame.
struct Extent {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int lit = 0;
};

Extent LitExtent(const eng::Image& image, const glm::u8vec4& colour) {
    Extent e;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (!Is(image.Pixel(x, y), colour)) continue;
            ++e.lit;
            e.x0 = std::min(e.x0, x);
            e.y0 = std::min(e.y0, y);
            e.x1 = std::max(e.x1, x + 1);
            e.y1 = std::max(e.y1, y + 1);
        }
    }
    return e;
}

struct FillCase {
    const char* name;
    eng::FillMethod method;
    int origin;
    glm::u8vec4 colour;  // what part of the two-colour sprite shows
    Extent expected;     // of the 200×100 image at (260..460, 590..690)
};

class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

// The sprite is green on its left or bottom half and blue on the other, so the picture shows
// both where the fill lands and that it crops the texture with it rather than squeezing it.
TEST_P(ImageFillTest, HalfAFillCoversHalfThePicture) {
    const FillCase& c = GetParam();
    const bool horizontal = c.method == eng::FillMethod::Horizontal;
    const std::vector<glm::u8vec4> pixels{Green, Green, Blue, Blue};
    eng::UiImage* image = MakeImage(canvas, "Bar", {0, 0}, {200, 100});
    image->sprite = horizontal ? MakeSprite(4, 1, pixels) : MakeSprite(1, 4, pixels);
    image->type = eng::ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = 0.5f;

    const Extent shown = LitExtent(Frame(), c.colour);
    EXPECT_NEAR(shown.x0, c.expected.x0, 1);
    EXPECT_NEAR(shown.x1, c.expected.x1, 1);
    EXPECT_NEAR(shown.y0, c.expected.y0, 1);
    EXPECT_NEAR(shown.y1, c.expected.y1, 1);
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), shown.lit) << "only one colour of the sprite shows";
    EXPECT_NEAR(shown.lit, 100 * 100, horizontal ? 100 : 200);
}

INSTANTIATE_TEST_SUITE_P(
    Fills, ImageFillTest,
    ::testing::Values(FillCase{"FromLeft", eng::FillMethod::Horizontal, 0, Green, {260, 590, 360, 690}},
                      FillCase{"FromRight", eng::FillMethod::Horizontal, 1, Blue, {360, 590, 460, 690}},
                      FillCase{"FromBottom", eng::FillMethod::Vertical, 0, Green, {260, 590, 460, 640}},
                      FillCase{"FromTop", eng::FillMethod::Vertical, 1, Blue, {260, 640, 460, 690}}),
    CaseName());

TEST_F(UiTest, RadialFillSweepsFromItsOrigin) {
    eng::UiImage* image = MakeImage(canvas, "Dial", {0, 0}, {200, 200}, eng::Color(1, 0, 0));
    image->type = eng::ImageType::Filled;
    image->fillMethod = eng::FillMethod::Radial360;
    image->fillOrigin = 0;  // bottom
    image->fillAmount = 0.5f;
    image->fillClockwise = true;
    Frame();
    // Clockwise from the bottom, half a turn is the left half.
    EXPECT_NEAR(LitPixels(260, 540, 360, 740), 100 * 200, 200);
    EXPECT_LE(LitPixels(361, 540, 460, 740), 200);

    image->fillClockwise = false;
    image->fillAmount = 0.25f;
    Frame();
    // Counter-clockwise a quarter turn from the bottom: the lower right quarter.
    EXPECT_NEAR(LitPixels(0, 0, 720, 1280), 100 * 200 / 2, 200);
    EXPECT_EQ(LitPixels(260, 540, 358, 740), 0);
    EXPECT_EQ(LitPixels(260, 642, 460, 740), 0);
}

// A 16×16 sprite with a 4-pixel red frame around green, nine-sliced with 4-pixel borders.
TEST_F(UiTest, SlicedBordersKeepTheirSizeWhenTheImageGrows) {
    std::vector<glm::u8vec4> pixels(16 * 16, Green);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x < 4 || x >= 12 || y < 4 || y >= 12) pixels[static_cast<size_t>(y * 16 + x)] = Red;
        }
    }
    eng::UiImage* image = MakeImage(canvas, "Panel", {0, 0}, {40, 40});
    image->sprite = MakeSprite(16, 16, pixels, {4, 4, 4, 4});
    image->type = eng::ImageType::Sliced;

    struct Size {
        float width, height, border;
    };
    // The last one is smaller than its two borders, which then share it evenly.
    for (const Size size : {Size{40, 40, 4}, Size{300, 120, 4}, Size{6, 6, 3}}) {
        SCOPED_TRACE(size.width);
        image->GetRectTransform()->SetSizeDelta({size.width, size.height});
        const eng::Image& screen = Frame();
        const Extent red = LitExtent(screen, Red);
        const Extent green = LitExtent(screen, Green);
        EXPECT_EQ(red.x1 - red.x0, static_cast<int>(size.width));
        EXPECT_EQ(red.y1 - red.y0, static_cast<int>(size.height));
        if (size.border * 2 < size.width) {
            EXPECT_EQ(green.x0 - red.x0, static_cast<int>(size.border));
            EXPECT_EQ(red.x1 - green.x1, static_cast<int>(size.border));
            EXPECT_EQ(green.y0 - red.y0, static_cast<int>(size.border));
            EXPECT_EQ(red.y1 - green.y1, static_cast<int>(size.border));
        } else {
            EXPECT_EQ(green.lit, 0);
        }
    }
}

TEST_F(UiTest, NativeSizeIsTheSpriteSizeInCanvasUnits) {
    eng::UiImage* image = MakeImage(canvas, "Icon", {0, 0}, {10, 10});
    image->sprite = MakeSprite(2, 1, {Red, Red});
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), glm::vec2(2, 1));
}

// A mask hides what lies outside it; a group fades its subtree.
TEST_F(UiTest, MasksClipAndGroupsFade) {
    eng::UiImage* view = MakeImage(canvas, "View", {0, 0}, {100, 100}, eng::Color(0, 0, 0, 0));
    view->GetSceneObject().AddComponent<eng::RectMask>();
    MakeImage(&view->GetSceneObject(), "Wide", {0, 0}, {400, 50}, eng::Color(1, 1, 1));
    Frame();
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), 100 * 50);

    auto* group = view->GetSceneObject().AddComponent<eng::CanvasGroup>();
    group->alpha = 0.5f;
    const eng::Image& screen = Frame();
    EXPECT_NEAR(screen.Pixel(360, 640).r, 128, 2);
}

}  // namespace
}  // namespace test
