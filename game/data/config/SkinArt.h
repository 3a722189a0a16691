#pragma once
#include <cstdint>
#include <string>

namespace game {

// Where a tool skin's pictures are, by resource path under the game's prefix. The classic skin
// (1) is the game's own art; every other skin has an atlas page of its tools ("SkinTools7"), so
// a player pays only for the skin worn, and its card of the three tools, small, on the
// "SkinIcons" page.
struct SkinArt {
    static constexpr int32_t ClassicSkin = 1;

    // A tool's picture in the skin: "Game/scraper" for the classic one, "SkinTools7/scraper_7" for
    // skin 7. tool is the picture's name in the game atlas ("scraper", "spray_bottle", "brush").
    static std::string ToolSprite(const std::string& tool, int32_t skinId);
    // The skin's three tools in one small card, as the skin store's button shows the skin worn:
    // "UI/icon_skins" for the classic one, "SkinIcons/skin_1_7" for skin 7.
    static std::string Card(int32_t skinId);
};

}  // namespace game
