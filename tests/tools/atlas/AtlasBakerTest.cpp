/*
 * Bakes small SVG files into an atlas in a temporary folder and checks the PNG and the JSON table
 * that come out. The fixture supplies the folder and the options; a test writes its sources, calls
 * AtlasBaker::Bake, then reads the results back from disk. The success test compares the table
 * with the sources and samples pixels at the positions the table gives. The failure tests check
 * that the message names the culprit and that no partial output appears or replaces an earlier
 * one.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "tools/atlas/AtlasBaker.h"

namespace {

namespace fs = std::filesystem;
using atlas::AtlasBaker;
using atlas::AtlasOptions;

// Left half opaque red, right half red at half opacity: the right half shows whether cairo's
// premultiplied colour was turned back into straight colour.
constexpr const char* RedSvg =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- test art -->
<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" data-pivot="0.25 0.75" data-border="2 3 4 5">
  <rect x="0" y="0" width="10" height="10" fill="#ff0000"/>
  <rect x="10" y="0" width="10" height="10" fill="#ff0000" fill-opacity="0.5"/>
</svg>)";

// No width/height: the size comes from the viewBox.
constexpr const char* BlueSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 15"><rect width="30" height="15" fill="#0000ff"/></svg>)";

// Each test gets its own folder, with the output folder inside it, so removing dir clears sources
// and results together. The atlas is named "T" unless a test changes options, which is where Png
// and Json get their file names.
class AtlasBakerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        // The random suffix keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("tavrin_atlas_" + std::to_string(seed()));
        fs::create_directories(dir);
        options.name = "T";
        options.outputDir = dir / "out";
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Write(const std::string& relative, const std::string& text) {
        fs::path path = dir / relative;
        // The relative path may have folders of its own, such as a/icon.svg, which the
        // duplicate-name case relies on.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path Png() const { return options.outputDir / "T.png"; }
    fs::path Json() const { return options.outputDir / "T.json"; }

    fs::path dir;
    AtlasOptions options;
};

struct Rgba {
    int r, g, b, a;
};

// Owns the decoded pixels of a PNG and frees them at the end. data is null when the file could not
// be loaded, so a test must check it before calling At, which does no range check.
class LoadedPng {
  public:
    explicit LoadedPng(const fs::path& path) {
        // The 4 asks for RGBA whatever the file stores. channels receives the file's own count and
        // must not be used to step through data.
        data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    }
    ~LoadedPng() { stbi_image_free(data); }
    LoadedPng(const LoadedPng&) = delete;
    LoadedPng& operator=(const LoadedPng&) = delete;

    Rgba At(int x, int y) const {
        // Rows are packed without gaps, four bytes to a pixel: in an image 64 wide, pixel (3, 2)
        // starts at byte (2 * 64 + 3) * 4 = 524.
        const unsigned char* p =
            data +
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    unsigned char* data = nullptr;
    int width = 0, height = 0, channels = 0;
};

void ExpectColour(const Rgba& got, const Rgba& want, int tolerance, const std::string& where) {
    // Adds the name of the sampled spot to any failure below, which would otherwise show only the
    // channel values.
    SCOPED_TRACE(where);
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.a, want.a, tolerance);
}

TEST_F(AtlasBakerTest, FramesMatchTheirSourcesAndThePixels) {
    // Doubles the sources: the red art goes from 20 x 10 to 40 x 20, the blue one from 30 x 15 to
    // 60 x 30.
    options.scale = 2.0;
    options.sources = {Write("red.svg", RedSvg), Write("blue.svg", BlueSvg)};
    std::string error;
    ASSERT_TRUE(AtlasBaker::Bake(options, error)) << error;
    // A finished bake must leave no temporary files beside the outputs.
    EXPECT_FALSE(fs::exists(options.outputDir / "T.png.tmp"));
    EXPECT_FALSE(fs::exists(options.outputDir / "T.json.tmp"));

    LoadedPng png(Png());
    ASSERT_NE(png.data, nullptr);
    auto table = nlohmann::json::parse(Read(Json()));
    EXPECT_EQ(table["texture"], "T.png");
    EXPECT_EQ(table["width"], png.width);
    EXPECT_EQ(table["height"], png.height);
    ASSERT_EQ(table["frames"].size(), 2u);

    struct Expected {
        const char* name;
        int w, h;
        std::vector<double> pivot;
        std::vector<int> border;
    };
    // The border is in pixels and grows with the scale, from 2 3 4 5 to 4 6 8 10, while the pivot
    // is a fraction and stays as written. The blue art has neither attribute and gets the centre
    // and a zero border.
    const Expected expected[] = {{"red", 40, 20, {0.25, 0.75}, {4, 6, 8, 10}},
                                 {"blue", 60, 30, {0.5, 0.5}, {0, 0, 0, 0}}};
    std::vector<std::vector<int>> rects;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(table["frames"].contains(e.name));
        const auto& frame = table["frames"][e.name];
        auto rect = frame["rect"].get<std::vector<int>>();
        ASSERT_EQ(rect.size(), 4u);
        EXPECT_EQ(rect[2], e.w);
        EXPECT_EQ(rect[3], e.h);
        // The rect covers the art without its padding, so there must be room for a full padding
        // ring between it and each side of the page.
        EXPECT_GE(rect[0], AtlasBaker::Padding);
        EXPECT_GE(rect[1], AtlasBaker::Padding);
        EXPECT_LE(rect[0] + rect[2] + AtlasBaker::Padding, png.width);
        EXPECT_LE(rect[1] + rect[3] + AtlasBaker::Padding, png.height);
        EXPECT_EQ(frame["pivot"].get<std::vector<double>>(), e.pivot);
        EXPECT_EQ(frame["border"].get<std::vector<int>>(), e.border);
        rects.push_back(rect);
    }
    // Padding rings belong to one sprite each, so rects grown by the padding must stay apart.
    const int pad = AtlasBaker::Padding;
    const auto& a = rects[0];
    const auto& b = rects[1];
    // Being apart along one axis is enough. If the padding were 2, a sprite 40 wide at x = 2 would
    // reach 2 + 40 + 2 = 44 with its ring, so a neighbour to its right could start at 46 at the
    // earliest.
    bool apart = a[0] + a[2] + pad <= b[0] - pad || b[0] + b[2] + pad <= a[0] - pad ||
                 a[1] + a[3] + pad <= b[1] - pad || b[1] + b[3] + pad <= a[1] - pad;
    EXPECT_TRUE(apart);

    const int rx = rects[0][0], ry = rects[0][1];
    // The baked red sprite changes from opaque to half-transparent at x = 20, so offsets 5 and 30
    // lie well inside either half, away from any blending at the seam.
    ExpectColour(png.At(rx + 5, ry + 10), {255, 0, 0, 255}, 0, "opaque red half");
    // Half opacity is 127.5 of 255, so one step of rounding is allowed. Red left premultiplied
    // would read about 128 here instead of 255.
    ExpectColour(png.At(rx + 30, ry + 10), {255, 0, 0, 128}, 1, "half-transparent red half, straight colour");
    // This pixel is in the padding, which must repeat the edge of the art, so that filtered
    // sampling at the border does not blend in something else.
    ExpectColour(png.At(rx - 1, ry + 10), {255, 0, 0, 255}, 0, "left edge extruded");
    ExpectColour(png.At(rx - pad, ry - pad), {255, 0, 0, 255}, 0, "top-left corner extruded");
    ExpectColour(png.At(rects[1][0] + 30, rects[1][1] + 15), {0, 0, 255, 255}, 0, "blue");
    // Column 59 and row 29 are the last of the 60 x 30 sprite; adding the padding reaches the
    // outermost row of its ring.
    ExpectColour(png.At(rects[1][0] + 59, rects[1][1] + 29 + pad), {0, 0, 255, 255}, 0,
                 "bottom edge extruded");
}

TEST_F(AtlasBakerTest, BadInputFailsWithAMessageAndWritesNothing) {
    struct File {
        std::string path, text;
    };
    // One failing bake. All of messageParts must occur in the error, so a case can ask for both
    // the file and the reason.
    struct Case {
        const char* label;
        std::vector<File> files;
        int maxSize;
        std::string name;
        std::vector<std::string> messageParts;
    };
    const std::string square100 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"/>)";
    const std::string square40 = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"/>)";
    // The size cases follow from the numbers: borders of 6 and 6 need 12 of the 10 pixels there
    // are, a 100-pixel sprite exceeds a page of 64, and two 40-pixel squares side by side would
    // already take 80.
    const Case cases[] = {
        {"malformed XML",
         {{"broken.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect)"}},
         2048,
         "T",
         {"broken.svg"}},
        {"not SVG", {{"text.svg", "hello"}}, 2048, "T", {"text.svg"}},
        {"no size",
         {{"nosize.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"}},
         2048,
         "T",
         {"nosize.svg", "no size"}},
        {"pivot with one number",
         {{"pivot.svg",
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" data-pivot="0.5"/>)"}},
         2048,
         "T",
         {"pivot.svg", "data-pivot"}},
        {"border not a number",
         {{"border.svg",
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" data-border="1 1 x 1"/>)"}},
         2048,
         "T",
         {"border.svg", "data-border"}},
        {"border wider than the art",
         {{"wide.svg",
           R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-border="6 0 6 0"/>)"}},
         2048,
         "T",
         {"wide.svg", "data-border"}},
        {"two frames with one name",
         {{"a/icon.svg", square40}, {"b/icon.svg", square40}},
         2048,
         "T",
         {"icon"}},
        {"sprite larger than a page", {{"big.svg", square100}}, 64, "T", {"big", "64"}},
        {"sprites overflow a page",
         {{"s1.svg", square40}, {"s2.svg", square40}, {"s3.svg", square40}, {"s4.svg", square40}},
         64,
         "T",
         {"do not fit", "64"}},
        {"unsafe atlas name", {{"ok.svg", square40}}, 2048, "../T", {"name"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the sources and any output of the case before, so that the emptiness check below
        // speaks for this case alone. Write creates the folder again.
        fs::remove_all(dir);
        options.sources.clear();
        for (const File& f : c.files) options.sources.push_back(Write(f.path, f.text));
        options.maxSize = c.maxSize;
        options.name = c.name;
        std::string error;
        EXPECT_FALSE(AtlasBaker::Bake(options, error));
        for (const std::string& part : c.messageParts)
            EXPECT_NE(error.find(part), std::string::npos) << error;
        // An output folder may have been created, but it must hold no file.
        EXPECT_FALSE(fs::exists(options.outputDir) && !fs::is_empty(options.outputDir));
    }
}

TEST_F(AtlasBakerTest, MissingSourceIsNamed) {
    options.sources = {dir / "gone.svg"};
    std::string error;
    EXPECT_FALSE(AtlasBaker::Bake(options, error));
    EXPECT_NE(error.find("gone.svg"), std::string::npos) << error;
}

// Bakes once successfully, then again with a broken source added after the good one. The second
// bake must fail without touching the first one's table, which is compared as text, or leaving a
// PNG that no longer decodes.
TEST_F(AtlasBakerTest, FailedBakeKeepsThePreviousOutputs) {
    options.sources = {Write("red.svg", RedSvg)};
    std::string error;
    ASSERT_TRUE(AtlasBaker::Bake(options, error)) << error;
    const std::string before = Read(Json());

    options.sources.push_back(Write("broken.svg", "<svg"));
    EXPECT_FALSE(AtlasBaker::Bake(options, error));
    EXPECT_EQ(Read(Json()), before);
    LoadedPng png(Png());
    EXPECT_NE(png.data, nullptr);
}

}  // namespace
