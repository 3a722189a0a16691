#include <gtest/gtest.h>

#include <string>

#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/SetText.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace test {
namespace {

struct TextCase {
    const char* name;
    const char* text;
    uint32_t sampleCodePoint;
};

class LabelDrawTest : public UiTest, public ::testing::WithParamInterface<TextCase> {};

// The label's rect is 400×100 at (160..560, 590..690).
TEST_P(LabelDrawTest, TextIsDrawnInsideItsRectOnly) {
    const TextCase& c = GetParam();
    auto* label = MakeRect(canvas, "Title", {0, 0}, {400, 100})->AddComponent<eng::Label>();
    label->text = c.text;
    label->fontSize = 48;
    Frame();
    EXPECT_GT(LitPixels(160, 590, 560, 690), 500);
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), LitPixels(160, 590, 560, 690)) << "nothing outside the rect";

    TTF_Font* font = eng::FontCache::Get(eng::Label::DefaultFont, 48);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, c.sampleCodePoint)) << "the font has real glyphs, not boxes";

    // The picture is made once, and again only when the text changes.
    world->Step(3);
    EXPECT_EQ(label->RenderCount(), 1);
    label->text = std::string(c.text) + c.text;
    world->Step();
    EXPECT_EQ(label->RenderCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LabelDrawTest,
                         ::testing::Values(TextCase{"Latin", "Level 12", 'L'},
                                           TextCase{"Chinese", "第十二关", 0x5173}),
                         CaseName());

// Screens write the labels their templates refer to; one a template left out, or one already
// destroyed, is passed over.
TEST_F(UiTest, SetTextWritesALiveLabelAndPassesOverAGoneOne) {
    auto* label = MakeRect(canvas, "Count", {0, 0}, {200, 60})->AddComponent<eng::Label>();
    const eng::Ref<eng::Label> ref(label);
    eng::SetText(ref, "+500");
    EXPECT_EQ(label->text, "+500");

    eng::SetText(eng::Ref<eng::Label>(), "+1");
    world->Scene().DestroyImmediate(&label->GetSceneObject());
    ASSERT_FALSE(ref);
    eng::SetText(ref, "+1");
}

// Text is drawn at the size it covers on screen: half the screen width, half the pixels.
// The CJK collection costs megabytes each time it is opened, so every size shares one opening.
TEST_F(UiTest, EverySizeOfAFontSharesOneOpening) {
    TTF_Font* small = eng::FontCache::Get(eng::Label::DefaultFont, 20);
    ASSERT_TRUE(small);
    const int smallHeight = TTF_FontHeight(small);
    const int smallWidth = eng::TextRasterizer::Width(small, "Level 12 擦玻璃");
    TTF_Font* large = eng::FontCache::Get(eng::Label::DefaultFont, 40);
    EXPECT_EQ(large, small);
    EXPECT_EQ(eng::FontCache::OpenCount(), 1u);
    EXPECT_NEAR(TTF_FontHeight(large), 2 * smallHeight, 2);
    // Hinting rounds each glyph to whole pixels, so widths scale only nearly.
    EXPECT_NEAR(eng::TextRasterizer::Width(large, "Level 12 擦玻璃"), 2 * smallWidth, 0.03 * 2 * smallWidth);
    // Back to the first size, the same measures as before.
    TTF_Font* again = eng::FontCache::Get(eng::Label::DefaultFont, 20);
    EXPECT_EQ(TTF_FontHeight(again), smallHeight);
    EXPECT_EQ(eng::TextRasterizer::Width(again, "Level 12 擦玻璃"), smallWidth);
}

TEST_F(UiTest, TextScalesWithTheCanvas) {
    auto* label = MakeRect(canvas, "Title", {0, 0}, {600, 100})->AddComponent<eng::Label>();
    label->text = "Tavrin";
    label->fontSize = 40;
    const glm::vec2 large = label->TextSize();
    Boot(360, 640);
    label = MakeRect(canvas, "Title", {0, 0}, {600, 100})->AddComponent<eng::Label>();
    label->text = "Tavrin";
    label->fontSize = 40;
    const glm::vec2 small = label->TextSize();
    // The same size in canvas units, to a pixel of rounding.
    EXPECT_NEAR(small.x, large.x, 4.0f);
    EXPECT_NEAR(small.y, large.y, 4.0f);
}

TEST_F(UiTest, AlignmentPlacesTheTextInItsRect) {
    auto* label = MakeRect(canvas, "Note", {0, 0}, {600, 300})->AddComponent<eng::Label>();
    label->text = "Hi";
    label->fontSize = 40;
    label->alignment = eng::TextAnchor::LowerRight;
    Frame();
    // The rect spans 60..660 × 490..790: everything sits in its lower right part.
    EXPECT_GT(LitPixels(560, 490, 660, 560), 100);
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), LitPixels(560, 490, 660, 560));

    label->alignment = eng::TextAnchor::UpperLeft;
    Frame();
    EXPECT_GT(LitPixels(60, 720, 160, 790), 100);
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), LitPixels(60, 720, 160, 790));
}

TEST_F(UiTest, WrappedTextStaysInsideTheRectWidthAndTruncatedTextInsideItsHeight) {
    auto* label = MakeRect(canvas, "Tip", {0, 0}, {200, 60})->AddComponent<eng::Label>();
    label->text = "Drag your finger over the glass to clean it";
    label->fontSize = 30;
    const glm::vec2 wrapped = label->TextSize();
    EXPECT_LE(wrapped.x, 200.0f);
    EXPECT_GT(wrapped.y, 60.0f);

    label->overflow = eng::TextOverflow::Truncate;
    const glm::vec2 truncated = label->TextSize();
    EXPECT_LE(truncated.y, 60.0f);
    Frame();
    EXPECT_GT(LitPixels(260, 610, 460, 670), 200);
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), LitPixels(260, 610, 460, 670));
}

struct BreakCase {
    const char* name;
    const char* text;
    int wrapInEms;  // wrap width in multiples of the font size
    std::vector<std::string> lines;
};

class LineBreakTest : public UiTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreakTest, BreaksWhereTheScriptAllows) {
    const BreakCase& c = GetParam();
    TTF_Font* font = eng::FontCache::Get(eng::Label::DefaultFont, 20);
    ASSERT_NE(font, nullptr);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    // A couple of pixels to spare, so glyph rounding cannot push the last character over.
    const int wrap = c.wrapInEms > 0 ? c.wrapInEms * 20 + 2 : 0;
    EXPECT_EQ(eng::TextRasterizer::BreakLines(font, c.text, wrap), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakTest,
    ::testing::Values(BreakCase{"LineFeedsAlways", "a\nb c", 0, {"a", "b c"}},
                      BreakCase{"BetweenCjkCharacters", "你好世界再见", 3, {"你好世", "界再见"}},
                      BreakCase{"ClosingMarksStayWithTheirCharacter", "你好世，界", 3, {"你好", "世，界"}}),
    CaseName());

// Latin glyphs differ in width, so these check what any good break must hold.
TEST_F(UiTest, LatinBreaksAtSpacesAndSplitsWordsLongerThanALine) {
    TTF_Font* font = eng::FontCache::Get(eng::Label::DefaultFont, 20);
    ASSERT_NE(font, nullptr);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    const int wrap = eng::TextRasterizer::Width(font, "three") + 2;
    EXPECT_EQ(eng::TextRasterizer::BreakLines(font, "one two three", wrap),
              (std::vector<std::string>{"one", "two", "three"}));

    const std::string word = "wwwwwwwwwwww";
    const std::vector<std::string> pieces = eng::TextRasterizer::BreakLines(font, word, 50);
    EXPECT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string& piece : pieces) {
        EXPECT_LE(eng::TextRasterizer::Width(font, piece), 50);
        joined += piece;
    }
    EXPECT_EQ(joined, word);
}

// A counter counting up draws its new digits from the glyph atlas: a text of glyphs the atlas
// holds uploads nothing, and a new glyph uploads only itself and its outline, the label's other
// glyphs untouched.
TEST_F(UiTest, ALabelWhoseTextChangesUploadsOnlyItsNewGlyphs) {
    auto* label = MakeRect(canvas, "Count", {0, 0}, {600, 100})->AddComponent<eng::Label>();
    label->fontSize = 48;
    label->outlineWidth = 3;
    label->shadowOffset = {2, -2};
    label->text = "Score 12";
    Frame();
    const eng::GlyphAtlas& atlas = eng::Services::Get<eng::UiRenderer>()->Glyphs();
    EXPECT_EQ(atlas.GlyphCount(), 15u) << "S c o r e 1 2 and their outlines, and the space";

    struct Step {
        const char* text;
        int newGlyphs;
    };
    const Step steps[] = {
        {"Score 13", 1}, {"Score 31", 0}, {"Score 1313", 0}, {"得分 13", 2}, {"Score 12", 0}};
    size_t glyphs = atlas.GlyphCount();
    for (const Step& step : steps) {
        label->text = step.text;
        Frame();
        const eng::GfxStats& stats = eng::GfxDevice::Stats();
        EXPECT_EQ(stats.textureUploads, 2 * step.newGlyphs) << step.text;
        // An upload is one glyph's cell, a byte a texel: far less than a picture of the whole text.
        EXPECT_LE(stats.uploadedBytes, step.newGlyphs * 2 * 70 * 70) << step.text;
        glyphs += 2 * static_cast<size_t>(step.newGlyphs);
        EXPECT_EQ(atlas.GlyphCount(), glyphs) << step.text;
    }
    EXPECT_EQ(atlas.PageCount(), 1);
    // The same text again is neither laid out nor uploaded again.
    const int layouts = label->RenderCount();
    world->Step(3);
    EXPECT_EQ(label->RenderCount(), layouts);
    EXPECT_EQ(eng::GfxDevice::Stats().textureUploads, 0);
}

struct PictureCase {
    const char* name;
    const char* text;
    eng::TextAnchor alignment;
};

class LabelPictureTest : public UiTest, public ::testing::WithParamInterface<PictureCase> {};

// Glyph by glyph, a label draws what SDL_ttf draws for its text as one picture: the same lines,
// the same place for every glyph (kerned pairs and ligatures included), the same coverage.
TEST_P(LabelPictureTest, GlyphsLandWhereTheWholeTextPictureHasThem) {
    const PictureCase& c = GetParam();
    auto* label = MakeRect(canvas, "Text", {0, 0}, {600, 300})->AddComponent<eng::Label>();
    label->text = c.text;
    label->fontSize = 40;
    label->alignment = c.alignment;
    const eng::Image& screen = Frame();

    TTF_Font* font = eng::FontCache::Get(eng::Label::DefaultFont, 40);
    ASSERT_NE(font, nullptr);
    eng::TextStyle style;
    style.wrapWidth = 600;
    style.align = static_cast<eng::TextAlign>(static_cast<int>(c.alignment) % 3);
    const eng::Image picture = eng::TextRasterizer::Render(font, c.text, style);
    ASSERT_FALSE(picture.Empty());
    // The rect spans 60..660 × 490..790; the picture sits in its upper left or right corner.
    const int left = c.alignment == eng::TextAnchor::UpperRight ? 660 - picture.Width() : 60;
    const int bottom = 790 - picture.Height();
    int worst = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const int drawn = screen.Pixel(left + x, bottom + y).r;
            worst = std::max(worst, std::abs(drawn - picture.Pixel(x, y).a));
        }
    }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(LitPixels(0, 0, 720, 1280), LitPixels(left, bottom, left + picture.Width(), 790));
}

// The outline is drawn from the atlas's outline of each glyph, and looks as eight copies of the
// text's picture, each moved by the outline's width, under the text did, an outline of a
// translucent colour too (its copies overlap darker); the shadow is one more copy beneath.
TEST_F(UiTest, OutlineAndShadowLookAsCopiesOfTheTextsPictureDid) {
    auto* label = MakeRect(canvas, "Text", {0, 0}, {600, 300})->AddComponent<eng::Label>();
    label->text = "Tavrin 92%, 擦玻璃";
    label->fontSize = 40;
    label->alignment = eng::TextAnchor::UpperLeft;
    label->color = eng::Color(0, 1, 0);
    label->outlineWidth = 3;
    label->shadowColor = eng::Color(0, 0, 1);
    label->shadowOffset = {5, -6};

    TTF_Font* font = eng::FontCache::Get(eng::Label::DefaultFont, 40);
    ASSERT_NE(font, nullptr);
    eng::TextStyle style;
    style.wrapWidth = 600;
    const eng::Image picture = eng::TextRasterizer::Render(font, label->text, style);
    ASSERT_FALSE(picture.Empty());
    // The picture's bottom left is at (60, 790 - height); its copies are laid over black.
    const int left = 60, bottom = 790 - picture.Height();
    auto alphaAt = [&](int x, int y, glm::ivec2 by) {
        return static_cast<float>(picture.Pixel(x - left - by.x, y - bottom - by.y).a) / 255.0f;
    };
    const glm::ivec2 outline[8] = {{-3, 0}, {3, 0}, {0, -3}, {0, 3}, {-3, -3}, {3, -3}, {-3, 3}, {3, 3}};
    for (const float opacity : {1.0f, 0.44f}) {
        label->outlineColor = eng::Color(1, 0, 0, opacity);
        const eng::Image& screen = Frame();
        int worst = 0;
        for (int y = bottom - 10; y < 800; ++y) {
            for (int x = left - 5; x < left + picture.Width() + 10; ++x) {
                glm::vec3 expected(0.0f);
                auto over = [&](glm::vec3 colour, float a) { expected = expected * (1.0f - a) + colour * a; };
                over({0, 0, 1}, alphaAt(x, y, {5, -6}));
                for (const glm::ivec2& by : outline) over({1, 0, 0}, opacity * alphaAt(x, y, by));
                over({0, 1, 0}, alphaAt(x, y, {0, 0}));
                const glm::u8vec4 drawn = screen.Pixel(x, y);
                for (int c = 0; c < 3; ++c)
                    worst = std::max(worst, std::abs(static_cast<int>(drawn[c]) -
                                                     static_cast<int>(std::lround(expected[c] * 255.0f))));
            }
        }
        // Eight blends rounded to the framebuffer's levels one by one, against one.
        EXPECT_LE(worst, 3) << "outline of opacity " << opacity;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelPictureTest,
    ::testing::Values(PictureCase{"Kerning", "AVATAR To Yo, We'll try.", eng::TextAnchor::UpperLeft},
                      PictureCase{"Ligatures", "off the first floor", eng::TextAnchor::UpperLeft},
                      PictureCase{"Chinese", "擦玻璃，第十二关！", eng::TextAnchor::UpperLeft},
                      // No descender of a line reaches into the next one, where the picture would
                      // keep the stronger coverage and the glyphs blend.
                      PictureCase{"WrappedLinesOnTheRight",
                                  "Clean the window to make it shine like new, then sweep it",
                                  eng::TextAnchor::UpperRight}),
    CaseName());

}  // namespace
}  // namespace test
