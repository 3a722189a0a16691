#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/FrameStyle.h"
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

// A moving part in front of the glass. Kinds: "flip" (a wiper swinging between minAngle and
// maxAngle about `position`), "pendulum" (a weight at `position` hung from `anchor`), "slider"
// (a sign running along a rail of `length` centred on `position`, pausing `wait` s at each end),
// "rotor" (a fan at `position` turning about the vertical between -maxAngle and maxAngle at
// `speed` degrees a second, pausing `wait` s at each end), "spinner" (a sprite turning about
// `position`, `speed` x 60 degrees a second, clockwise unless `left`), "lift" (a sprite in a
// vertical shaft of `length` centred on `position`, rising at `speed` x 0.5 units a second and
// dropping four times as fast), "hammer" (a mallet hinged at `position` that falls flat, to the
// right when `left`, bounces, rests and rises again after `wait` s; `speed` and `upSpeed`
// quicken the fall and the rise), "door" (a wooden door standing on `position` that the first
// wheel through it breaks) and "wheel" (a wheel starting at `position` on a plank of `length`
// tilted by `tilt` degrees, which rolls down it: to the right for a negative tilt). Hammers,
// doors and wheels bring their own art, and their `size` is the hammer's height, the door's or
// the wheel's diameter (their own size when left out); the others draw `sprite`. The parts that
// sweep the pane (flip, pendulum, hammer, unless "knocks" says otherwise) knock off the dirt
// they pass over, as the scraper does.
struct Mover {
    std::string kind;
    std::string sprite;                      // a frame of the game atlas
    std::array<float, 2> position = {0, 0};  // on the pane, world units from its centre
    float size = 1.0f;                       // larger side of the sprite, world units
    float speed = 1.0f;                      // rotor: degrees a second (60 unless given)
    int minAngle = -90;
    int maxAngle = 90;                     // rotor: 45 unless given
    int offset = 0;                        // flip: where in the swing it starts
    std::array<float, 2> anchor = {0, 3};  // pendulum
    float length = 4.0f;                   // slider, wheel, lift
    float wait = 0.5f;                     // slider, rotor, hammer (0.6 unless given)
    bool left = false;                     // hammer, spinner
    float upSpeed = 1.0f;                  // hammer
    float tilt = -10.0f;                   // wheel
    bool knocks = false;                   // by default the sweeping kinds do

    // The sizes the level item templates draw them at.
    static constexpr float HammerHeight = 3.3f;
    static constexpr float DoorHeight = 2.3f;
    static constexpr float WheelDiameter = 1.0f;

    // The kinds that bring their own art from a level item template.
    bool HasOwnArt() const { return kind == "hammer" || kind == "door" || kind == "wheel"; }
};

// One level as its author writes it, e.g.
//   {"id": 1, "pane": {"shape": "rect", "width": 6, "height": 8, "corner": 0.3},
//    "frame": "frame_wood", "view": "view_garden", "startStep": 1,
//    "dirt": [{"sprite": "mud_*", "count": 12, "area": "all", "size": [0.6, 1.0]}],
//    "grime": "grime_streaks"}
// Optional: "seed" (the layout's random seed, the id by default), "frameWidth" (0.5),
// "frameOutline" ("board" or "ring"; the style's own by default), "wall" (the room's colour,
// "#RRGGBB"), "grime" ("grime_streaks"), "startStep" (1), "viewFocus" ([x, y] from 0 to 1:
// where in the view picture the pane looks, [0.5, 0.5] by default), "movers" (a list of Mover).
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
