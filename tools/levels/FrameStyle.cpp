/*
 * Holds the fixed table of frame looks and finds them by name. All builds the table on first use,
 * and Find and Names read that same table, so what they return follows its order. Two local
 * helpers fill in what a family shares, flat boards on one side and glossy rings on the other, and
 * single entries then switch on their own details.
 */
#include "tools/levels/FrameStyle.h"

namespace levels {

const std::vector<FrameStyle>& FrameStyle::All() {
    // Built once, on the first call, and constant afterwards, so the pointers handed out by Find
    // stay valid until the program shuts down.
    static const std::vector<FrameStyle> styles = [] {
        std::vector<FrameStyle> s;
        // Leaves outline and gloss at their defaults, a board with zero gloss, which is what makes
        // FrameShader use its bevelled shading.
        auto joinery = [&](const char* styleName, glm::vec3 lightTone, glm::vec3 darkTone,
                           float grainAmount) {
            FrameStyle f;
            f.name = styleName;
            f.light = lightTone;
            f.dark = darkTone;
            f.grain = grainAmount;
            f.moulding = true;
            s.push_back(f);
        };
        joinery("frame_wood", {0.72f, 0.49f, 0.28f}, {0.47f, 0.29f, 0.15f}, 1.0f);
        joinery("frame_white", {0.97f, 0.95f, 0.91f}, {0.86f, 0.83f, 0.78f}, 0.25f);
        joinery("frame_blue", {0.42f, 0.62f, 0.80f}, {0.30f, 0.47f, 0.64f}, 0.3f);
        joinery("frame_dark", {0.36f, 0.38f, 0.43f}, {0.22f, 0.23f, 0.27f}, 0.15f);
        joinery("frame_green", {0.40f, 0.66f, 0.46f}, {0.24f, 0.45f, 0.30f}, 0.2f);

        // Grain stays at zero on purpose of the shader's order: any grain would win over masonry
        // and hide the stone.
        FrameStyle stone;
        stone.name = "frame_stone";
        stone.light = {0.93f, 0.86f, 0.71f};
        stone.dark = {0.74f, 0.64f, 0.49f};
        stone.masonry = true;
        s.push_back(stone);

        // Returns the entry just added so a detail can be set in the same statement. The reference
        // is good only until the next push_back, which may move the vector's storage, so it must
        // not be kept.
        auto rounded = [&](const char* styleName, glm::vec3 lightTone, glm::vec3 darkTone,
                           float glossAmount) -> FrameStyle& {
            FrameStyle f;
            f.name = styleName;
            f.light = lightTone;
            f.dark = darkTone;
            f.gloss = glossAmount;
            f.outline = FrameOutline::Ring;
            s.push_back(f);
            return s.back();
        };
        rounded("frame_brass", {0.98f, 0.82f, 0.42f}, {0.55f, 0.36f, 0.12f}, 0.55f).rivets = true;
        // Reaches the entry added one line above, so it has to stay ahead of the next rounded
        // call. The gasket lines below work the same way.
        s.back().gasket = 0.1f;
        rounded("frame_chrome", {0.93f, 0.95f, 0.97f}, {0.42f, 0.45f, 0.50f}, 0.7f).brushed = true;
        s.back().gasket = 0.12f;
        rounded("frame_car", {0.95f, 0.22f, 0.18f}, {0.52f, 0.05f, 0.05f}, 0.8f).wipers = true;
        s.back().gasket = 0.22f;
        rounded("frame_phone", {0.25f, 0.26f, 0.30f}, {0.04f, 0.04f, 0.06f}, 0.45f).camera = true;
        rounded("frame_plastic", {0.30f, 0.31f, 0.34f}, {0.10f, 0.10f, 0.12f}, 0.25f);
        rounded("frame_red", {0.92f, 0.32f, 0.36f}, {0.55f, 0.10f, 0.16f}, 0.45f);
        rounded("frame_tortoise", {0.78f, 0.50f, 0.22f}, {0.25f, 0.12f, 0.05f}, 0.5f).shell = true;
        rounded("frame_gold", {1.0f, 0.88f, 0.52f}, {0.62f, 0.44f, 0.16f}, 0.6f);
        return s;
    }();
    return styles;
}

// Compares the whole name, case included, and answers null when nothing matches, so callers must
// check before use.
const FrameStyle* FrameStyle::Find(std::string_view name) {
    for (const FrameStyle& s : All()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::vector<std::string> FrameStyle::Names() {
    std::vector<std::string> names;
    for (const FrameStyle& s : All()) names.push_back(s.name);
    return names;
}

// Unknown names, the empty one included, give no value instead of falling back to a board.
std::optional<FrameOutline> FrameStyle::OutlineFromName(std::string_view name) {
    if (name == "board") return FrameOutline::Board;
    if (name == "ring") return FrameOutline::Ring;
    return std::nullopt;
}

}  // namespace levels
