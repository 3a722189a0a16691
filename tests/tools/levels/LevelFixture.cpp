/*
 * Builds the scratch assets that level tests bake from and runs the baker on them. SetUp writes
 * small atlas tables and pictures and loads the tables into the bake options. Description then
 * puts together the JSON for a level, Bake writes it out and bakes it, and ReadTemplate parses the
 * result from the output folder. The sizes and pivots chosen here are what the tests' expected
 * numbers are worked out from.
 */
#include "tests/tools/levels/LevelFixture.h"

#include <random>

#include <stb_image_write.h>

#include "tools/levels/LevelDescription.h"

void LevelFixture::SetUp() {
    // A random number and the test's name keep test processes running side by side out of each
    // other's folders, which TearDown removes whole.
    dir = std::filesystem::temp_directory_path() /
          ("levels_test_" + std::to_string(std::random_device{}()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir / "atlases");
    options.outputDir = dir / "out";

    // The game atlas: dirt frames.
    nlohmann::json game = {
        {"texture", "Game.png"}, {"width", 64}, {"height", 64}, {"frames", nlohmann::json::object()}};
    // The tests count a 100 x 80 frame as 1 x 0.8 units, so a part's horizontal scale equals the
    // size asked for.
    for (const char* name : {"mud_1", "mud_2", "leaf_1", "wiper", "rope", "track", "track_stop", "rail"})
        game["frames"][name] = {{"rect", {0, 0, 100, 80}}};
    // The wiper stands on its hub, near its foot.
    game["frames"]["wiper"]["pivot"] = {0.5, 0.05};
    Write("atlases/Game.json", game.dump());
    std::vector<unsigned char> page(64 * 64 * 4, 200);
    stbi_write_png((dir / "atlases/Game.png").string().c_str(), 64, 64, 4, page.data(), 64 * 4);
    // The glass atlas: the pictures the glass textures are cut out of.
    nlohmann::json glass = {
        {"texture", "Glass.png"}, {"width", 64}, {"height", 64}, {"frames", nlohmann::json::object()}};
    // The names come from the level description code, so a grime kind added there gets its frame
    // here too.
    for (const auto& name : levels::LevelDescription::GrimeKinds())
        glass["frames"][name] = {{"rect", {0, 0, 32, 32}}};
    glass["frames"]["glass_shine"] = {{"rect", {32, 32, 32, 32}}};
    Write("atlases/Glass.json", glass.dump());
    stbi_write_png((dir / "atlases/Glass.png").string().c_str(), 64, 64, 4, page.data(), 64 * 4);
    // The view: red over its top half, blue under it, so a crop shows which part it took.
    Write(
        "atlases/Views.json",
        R"({"texture": "Views.png", "width": 40, "height": 100, "frames": {"view_garden": {"rect": [0, 0, 40, 100]}}})");
    // Filled with 255, so alpha stays opaque while the loop sets only the three colours.
    std::vector<unsigned char> view(40 * 100 * 4, 255);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Four bytes a pixel, row by row from the top: the first blue pixel, x 0 and y 50,
            // starts at byte 50 * 40 * 4 = 8000.
            unsigned char* px = &view[static_cast<size_t>(y * 40 + x) * 4];
            px[0] = y < 50 ? 255 : 0;
            px[1] = 0;
            px[2] = y < 50 ? 0 : 255;
        }
    }
    stbi_write_png((dir / "atlases/Views.png").string().c_str(), 40, 100, 4, view.data(), 40 * 4);
    Write("atlases/UI.json", R"({"frames": {"white": {"rect": [0, 0, 16, 16]}}})");
    std::string error;
    for (const char* atlas : {"Game", "Glass", "Views", "UI"}) {
        auto catalog =
            levels::SpriteCatalog::Load(std::string("Tavrin/") + atlas,
                                        (dir / "atlases" / (std::string(atlas) + ".json")).string(), error);
        // Stops at the first table that fails to load, and shows the loader's own message.
        ASSERT_TRUE(catalog) << error;
        options.atlases.insert_or_assign(std::string("Tavrin/") + atlas, std::move(*catalog));
    }
}

std::filesystem::path LevelFixture::Write(const std::string& name, const std::string& text) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string LevelFixture::Bake(const std::string& descriptionText, const std::string& fileName) {
    // Replaces the list, so each call bakes only its own description. The output folder is kept,
    // and baking the same id again lets a test compare two results.
    options.descriptions = {Write(fileName, descriptionText)};
    std::string error;
    return levels::LevelBaker::BakeAll(options, error) ? std::string() : error;
}

nlohmann::json LevelFixture::ReadTemplate(int id) const {
    std::ifstream in(options.outputDir / "Tavrin/Prefabs/Levels" / ("Level " + std::to_string(id) + ".json"));
    // Parsing with exceptions off turns a missing or broken file into a discarded value, which
    // is_object() then reports as false.
    return nlohmann::json::parse(in, nullptr, false);
}

// The arguments are pasted in as raw JSON. The dirt text holds the array's elements without
// brackets, and extra has to begin with its own comma. Empty dirt gives the default 5 + 3 = 8
// pieces, and the id is 7 throughout.
std::string LevelFixture::Description(const std::string& pane, const std::string& dirt,
                                      const std::string& extra) {
    return R"({"id": 7, "pane": )" + pane + R"(, "view": "view_garden", "dirt": [)" +
           (dirt.empty()
                ? R"({"sprite": "mud_*", "count": 5}, {"sprite": "leaf_1", "count": 3, "area": "edges"})"
                : dirt) +
           "]" + extra + "}";
}
