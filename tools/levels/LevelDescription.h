#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/FrameStyle.h"
#include "tools/levels/Mover.h"
#include "tools/levels/PaneShape.h"

namespace levels {

// Where on the pane a group of dirt pieces lies.
// The edge areas are the outer fifth of the pane's height: a strip of leaves under the top,
// snow or mud on the sill.
enum class DirtArea {
    All,
    Top,
    Bottom,
    Left,
    Right,
    Center,
    Edges,
    Corners,
    TopCorners,
    TopEdge,
    BottomEdge
};

struct DirtGroup {
    std::string name;    // the group's node; defaults to the sprite pattern's stem
    std::string sprite;  // a frame of the game atlas, or a pattern with one '*' ("mud_*")
    int count = 0;
    DirtArea area = DirtArea::All;
    std::array<float, 2> size = {0.6f, 1.0f};  // larger side of a piece, world units
    float rotation = 30;                       // pieces turn by up to this many degrees either way
};

// One level as its author writes it, e.g.
//   {"id": 1, "pane": {"shape": "rect", "width": 6, "height": 8, "corner": 0.3},
//    "frame": "frame_wood", "view": "view_garden", "startStep": 1,
//    "dirt": [{"sprite": "mud_*", "count": 12, "area": "all", "size": [0.6, 1.0]}],
//    "grime": "grime_streaks"}
// Optional: "seed" (the layout's random seed, the id by default), "frameWidth" (0.5),
// "frameOutline" ("board" or "ring"; the style's own by default), "wall" (the room's colour,
// "#RRGGBB"), "grime" ("grime_streaks"), "startStep" (1), "viewFocus" ([x, y] from 0 to 1:
// where in the view picture the pane looks, [0.5, 0.5] by default), "movers" (a list of Mover,
// each of one of the kinds MoverKind::All() lists).
struct LevelDescription {
    int id = 0;
    uint32_t seed = 0;
    int startStep = 1;
    PaneShape pane;
    std::string frameStyle = "frame_wood";
    float frameWidth = 0.5f;
    std::optional<FrameOutline> frameOutline;
    std::string view;
    std::array<float, 2> viewFocus = {0.5f, 0.5f};
    std::string wall = "#E9D8BC";
    std::string grime = "grime_streaks";
    std::vector<DirtGroup> dirt;
    std::vector<Mover> movers;

    int PieceCount() const;
    // The frame's outline: the description's, else its style's.
    FrameOutline Outline() const;

    // Reads one description; on a fault answers none and sets `error` to
    // "<file>: <member>: <problem>".
    static std::optional<LevelDescription> Parse(const std::string& text, const std::string& file,
                                                 std::string& error);
    static std::optional<LevelDescription> Load(const std::string& path, std::string& error);

    // The frame styles and grime kinds the baker can draw.
    static const std::vector<std::string>& FrameStyles();
    static const std::vector<std::string>& GrimeKinds();
};

}  // namespace levels
