#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "tools/levels/DirtLayout.h"
#include "tools/levels/LevelDescription.h"
#include "tools/levels/SpriteCatalog.h"

namespace levels {

// The level template the game loads as "Tavrin/Prefabs/Levels/Level <id>":
//   Level <id>            TavrinLevelComponent (layers, frame = ndStep3/glass, startStep)
//     wall                the room around the window
//     view                what lies behind the window (its picture cut to the pane's proportions),
//                         filling the pane's box
//     ndStep3             GlassClean; "glass" draws the pane (its mesh frames the mask cameras)
//                         and takes the touch rays, "touchArea" catches them around it
//     ndStep2             PaintCleaner (the bubbles gather here)
//     ndStep1             DirtyClean; one ObstacleGroup child per dirt group, its pieces below
//     movers              the moving parts in front of the glass, each laid out by its kind
//                         (tools/levels/movers); those that knock dirt off have a "knock" child
//     foreground          the window frame
class LevelTemplate {
  public:
    // Resource paths of what a level's template refers to.
    static std::string TemplatePath(int id) { return "Tavrin/Prefabs/Levels/Level " + std::to_string(id); }
    static std::string MaskPath(int id) { return "Tavrin/Textures/mask_" + std::to_string(id); }
    static std::string FramePath(int id) { return "Tavrin/Textures/frame_" + std::to_string(id); }
    static std::string PaneMeshPath(int id) { return "Tavrin/Meshes/pane_" + std::to_string(id); }
    static std::string ViewPath(int id) { return "Tavrin/Textures/view_" + std::to_string(id); }
    static std::string GlassMaterialPath(const std::string& grime);
    static constexpr const char* WallSprite = "Tavrin/UI/white";
    static constexpr const char* ViewAtlas = "Tavrin/Views";

    // Thickness of a dirt piece's collider along the view, world units: thin enough to stay
    // clear of the glass behind it, deep enough for the scraper's box to meet.
    static constexpr float PieceDepth = 0.05f;
    // Share of a piece's sprite its collider covers: the scraper must touch the dirt itself,
    // not the transparent corners around it.
    static constexpr float PieceColliderShare = 0.8f;

    static nlohmann::ordered_json Build(const LevelDescription& level,
                                        const std::vector<DirtGroupLayout>& dirt, glm::vec2 viewPixels,
                                        const SpriteCatalog::Frame& wall,
                                        const SpriteCatalog* game = nullptr);

    // The frame a mover draws, and the rope a pendulum hangs by.
    static constexpr const char* RopeSprite = "rope";
    // How far in front of the glass and its dirt the moving parts pass, world units.
    static constexpr float MoversDepth = -0.3f;
    // The stand a rotor's fan turns on, when the atlas has it.
    static constexpr const char* FanStandSprite = "fan_stand";
    // A moving part that knocks dirt off does it with a child carrying the scraper's tag and a
    // trigger box on the game's contact layer (which the finger's ray passes through), as deep
    // as this along the view: from the movers through the dirt behind them.
    // The bodies of hammers, doors, wheels and planks lie on that layer too.
    static constexpr const char* KnockerTag = "Scraper";
    static constexpr int MoverContactLayer = 10;
    static constexpr float KnockReach = 0.6f;
    // The shaft a lift runs in, the slider's rail stood on end.
    static constexpr const char* ShaftSprite = "rail";
    // The plank a wheel rolls on, and the block across its lower end that keeps the wheel on it.
    static constexpr const char* TrackSprite = "track";
    static constexpr const char* TrackStopSprite = "track_stop";
    // The level items with bodies (hammers, doors, wheels and their planks) meet in a plane of
    // their own, this far in front of the other movers, where they touch neither the glass nor
    // its dirt.
    static constexpr float BodiesDepth = -0.7f;
    static constexpr float TrackThickness = 0.28f;
    // Their templates, and the radius of the wheel's body in its template.
    static constexpr const char* HammerTemplate = "Tavrin/Prefabs/LevelItems/Hammer";
    static constexpr const char* DoorTemplate = "Tavrin/Prefabs/LevelItems/Door";
    static constexpr const char* WheelTemplate = "Tavrin/Prefabs/LevelItems/Wheel";
    static constexpr float WheelRadius = 0.48f;
    // The head of the hammer in its template (its body's box): where it knocks dirt off.
    static constexpr glm::vec2 HammerHeadCenter{0.0f, 2.62f};
    static constexpr glm::vec2 HammerHeadSize{1.54f, 0.76f};
    // Degrees from upright past which the falling hammer's head knocks dirt: where it lands.
    static constexpr float HammerKnocksFrom = 60.0f;

    // The pane's outline as a mesh of triangles whose bounds are the pane's box, uv 0..1 across
    // the box.
    static nlohmann::ordered_json PaneMesh(const PaneShape& pane);
};

}  // namespace levels
