#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace levels {

// How the frame's outer edge runs: a rectangular board around the pane's box (a window frame),
// or a band of even width that follows the pane's outline (a porthole ring, a phone's bezel).
enum class FrameOutline { Board, Ring };

// The look of one frame style: its material between a lit and a shaded colour, and the details
// that make the object read at a glance.
struct FrameStyle {
    std::string name;
    glm::vec3 light{1.0f};
    glm::vec3 dark{0.5f};
    FrameOutline outline = FrameOutline::Board;
    float grain = 0;        // wood grain along the opening
    float gloss = 0;        // highlight of lacquer, paint or metal on a rounded profile (0: bevelled board)
    float gasket = 0;       // share of the width a dark rubber seal takes along the opening
    bool moulding = false;  // the groove and moulding line of a joiner's frame
    bool rivets = false;    // bolts around the band
    bool masonry = false;   // stone blocks with mortar joints
    bool brushed = false;   // fine streaks of brushed metal along the band
    bool shell = false;     // tortoiseshell mottling
    bool camera = false;    // a phone's camera and earpiece in the top bezel
    bool wipers = false;    // two wiper blades resting on the bottom of the glass

    static const std::vector<FrameStyle>& All();
    static const FrameStyle* Find(std::string_view name);
    static std::vector<std::string> Names();

    static std::optional<FrameOutline> OutlineFromName(std::string_view name);
};

}  // namespace levels
