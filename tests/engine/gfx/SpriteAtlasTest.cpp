/*
 * Turns JSON atlas tables into named sprites and checks the numbers that come out.
 * SpriteAtlas::Parse works on text and gets its texture through a callback, so the table tests
 * need no files. SpriteAtlas::Load reads a table from disk and finds the texture beside it; those
 * tests first write a PNG and a table to temporary paths. Rectangles in the table count from the
 * top left in pixels, while the sprites use a bottom-left origin.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/PngWriter.h"
#include "engine/gfx/SpriteAtlas.h"
#include "tests/engine/gfx/GfxTest.h"

namespace eng::test {
namespace {

// A full frame, one with only a rect, and four faulty ones. The frame named outside ends at 250 +
// 10 = 260, past the width of 256.
const char* const Table = R"({
  "texture": "UI.png", "width": 256, "height": 128,
  "frames": {
    "button": {"rect": [10, 20, 50, 30], "pivot": [0.5, 0], "border": [4, 5, 6, 7]},
    "corner": {"rect": [0, 0, 256, 128]},
    "outside": {"rect": [250, 0, 10, 10]},
    "empty": {"rect": [0, 0, 0, 4]},
    "shapeless": {"pivot": [0, 0]},
    "badPivot": {"rect": [0, 0, 4, 4], "pivot": "middle"}
  }
})";

// Compares with a small float tolerance, since UV values come from divisions. A failure is
// reported at the line in this helper, not at the call.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

class SpriteAtlasTable : public GfxTest {};

TEST_F(SpriteAtlasTable, FramesTurnFromTopLeftPixelsIntoTextureSpace) {
    std::string asked;
    // Answers no texture on purpose: the table states its width and height, so the frames can be
    // worked out without one.
    auto atlas = SpriteAtlas::Parse(Table, "UI.json", [&](const std::string& file) {
        asked = file;
        return std::shared_ptr<Texture>();
    });
    ASSERT_TRUE(atlas);
    EXPECT_EQ(asked, "UI.png");
    EXPECT_EQ(atlas->Width(), 256);
    EXPECT_EQ(atlas->Height(), 128);

    auto button = atlas->Find("button");
    ASSERT_TRUE(button);
    // 20 pixels below the top of a 128-pixel atlas and 30 high: its bottom is 78 from the bottom.
    ExpectRect(button->GetRect(), {10, 78, 50, 30});
    ExpectRect(button->UvRect(), {10 / 256.0f, 78 / 128.0f, 50 / 256.0f, 30 / 128.0f});
    EXPECT_EQ(button->Pivot(), glm::vec2(0.5f, 0.0f));
    EXPECT_EQ(button->Border(), glm::vec4(4, 5, 6, 7));
    // The table does not set pixelsPerUnit, so 100 applies, and the 50×30 pixel frame measures
    // 0.5×0.3 units.
    EXPECT_FLOAT_EQ(button->PixelsPerUnit(), 100.0f);
    EXPECT_EQ(button->Size(), glm::vec2(0.5f, 0.3f));

    auto corner = atlas->Find("corner");
    ASSERT_TRUE(corner);
    ExpectRect(corner->UvRect(), {0, 0, 1, 1});
    // A frame that gives neither pivot nor border gets its centre and no border.
    EXPECT_EQ(corner->Pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(corner->Border(), glm::vec4(0.0f));

    // Frames that cannot be cut are left out; a bad pivot falls back to the centre.
    EXPECT_EQ(atlas->Find("outside"), nullptr);
    EXPECT_EQ(atlas->Find("empty"), nullptr);
    EXPECT_EQ(atlas->Find("shapeless"), nullptr);
    ASSERT_TRUE(atlas->Find("badPivot"));
    EXPECT_EQ(atlas->Find("badPivot")->Pivot(), glm::vec2(0.5f, 0.5f));
    // The names come sorted, not in table order, and contain only the frames that were kept.
    EXPECT_EQ(atlas->Names(), (std::vector<std::string>{"badPivot", "button", "corner"}));
    EXPECT_TRUE(Logged("UI.json: frames.outside: rect lies outside the 256x128 atlas"));
    EXPECT_TRUE(Logged("UI.json: frames.badPivot.pivot"));
}

TEST_F(SpriteAtlasTable, NotATableAnswersNone) {
    // With no texture to measure, the size has to come from the table. Each text below breaks one
    // need: valid JSON, a texture name, a size, and a list of frames.
    const SpriteAtlas::TextureResolver none = [](const std::string&) { return std::shared_ptr<Texture>(); };
    EXPECT_EQ(SpriteAtlas::Parse("{ not json", "a.json", none), nullptr);
    EXPECT_EQ(SpriteAtlas::Parse(R"({"width": 4, "height": 4, "frames": {}})", "b.json", none), nullptr);
    EXPECT_EQ(SpriteAtlas::Parse(R"({"texture": "x.png", "frames": {}})", "c.json", none), nullptr);
    EXPECT_EQ(SpriteAtlas::Parse(R"({"texture": "x.png", "width": 4, "height": 4})", "d.json", none),
              nullptr);
}

class SpriteAtlasFiles : public GfxTest {
  protected:
    // Returns void because ASSERT_NE can only be used in such a function. Binary mode writes the
    // text byte for byte.
    static void WriteText(const std::string& path, const std::string& text) {
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        SDL_RWwrite(file, text.data(), 1, text.size());
        SDL_RWclose(file);
    }
};

TEST_F(SpriteAtlasFiles, LoadsThePngBesideTheTable) {
    ASSERT_TRUE(PngWriter::Write(Image(8, 4, {9, 8, 7, 255}), TempPath("Atlas.png")));
    WriteText(TempPath("Atlas.json"),
              R"({"texture": "Atlas.png", "pixelsPerUnit": 4, "frames": {"left": {"rect": [0, 0, 4, 4]}}})");
    auto atlas = SpriteAtlas::Load(TempPath("Atlas.json"));
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->GetTexture());
    EXPECT_EQ(atlas->Width(), 8);  // taken from the texture when the table leaves it out
    auto left = atlas->Find("left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->GetTexture(), atlas->GetTexture());
    // The 4×4 frame covers half the width and the full height of the 8×4 texture. At 4 pixels per
    // unit it measures 1×1.
    ExpectRect(left->UvRect(), {0, 0, 0.5f, 1});
    EXPECT_EQ(left->Size(), glm::vec2(1, 1));
}

TEST_F(SpriteAtlasFiles, RefusesATextureOutsideItsFolder) {
    // The image really exists one folder up, so the missing texture below comes from the path rule
    // and not from a missing file.
    ASSERT_TRUE(PngWriter::Write(Image(8, 4), TempPath("Outside.png")));
    // Opening a file for writing does not create its folder, so this has to come before WriteText.
    std::filesystem::create_directories(TempPath("inner"));
    const std::string table = R"({"texture": "../Outside.png", "width": 8, "height": 4, "frames": {}})";
    WriteText(TempPath("inner/Atlas.json"), table);
    auto atlas = SpriteAtlas::Load(TempPath("inner/Atlas.json"));
    // Only the texture is refused. The table gives its own size, so the atlas itself still loads.
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetTexture(), nullptr);
    EXPECT_TRUE(Logged("must be a path inside"));
}

}  // namespace
}  // namespace eng::test
