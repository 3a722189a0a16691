#include <cmath>

#include "tools/levels/LevelTemplate.h"
#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// The wheel's diameter as its level item draws it.
constexpr float WheelDiameter = 1.0f;

// A flat plank leaves the wheel standing where it starts.
std::optional<MoverFault> Check(const Mover& m) {
    if (std::fabs(m.tilt) < 2.0f)
        return MoverFault{"tilt", "a wheel rolls only down a plank tilted by 2 degrees or more"};
    return std::nullopt;
}

// The wheel at its start and the plank under it, running downhill from there to a block across
// its lower end, against which the wheel comes to rest: it never leaves its plank.
void Build(const MoverPart& part, OJson& parts) {
    const SpriteCatalog::Frame* track = part.game.Find(LevelTemplate::TrackSprite);
    const SpriteCatalog::Frame* stop = part.game.Find(LevelTemplate::TrackStopSprite);
    if (!track || !stop) return;
    const Mover& m = part.mover;
    const float radians = m.tilt * 3.14159265f / 180.0f;
    const glm::vec2 along(std::cos(radians), std::sin(radians));
    const glm::vec2 downhill = m.tilt < 0 ? along : -along;
    const glm::vec2 up(-along.y, along.x);
    const float radius = LevelTemplate::WheelRadius * m.size / WheelDiameter;
    // The wheel starts a hair above the plank, one radius in from its upper end.
    const glm::vec2 centre =
        downhill * (m.length * 0.5f - radius) - up * (radius + LevelTemplate::TrackThickness * 0.5f + 0.02f);
    OJson plank{{"name", "track"}, {"layer", LevelTemplate::MoverContactLayer}};
    plank["transform"] =
        TemplateJson::Transform(centre, 0, TemplateJson::Round(m.tilt), {m.length / track->size.x, 1, 1});
    plank["components"] = OJson::array({
        TemplateJson::Sprite(track->resourcePath),
        {{"type", "BoxCollider"},
         {"size", TemplateJson::Vec(track->size.x, LevelTemplate::TrackThickness, 1)}},
    });
    // Standing on the plank's top at its lower end, leaning with it.
    const glm::vec2 stopCentre = centre + downhill * (m.length * 0.5f - stop->size.x * 0.5f) +
                                 up * (LevelTemplate::TrackThickness * 0.5f + stop->size.y * 0.5f);
    OJson block{{"name", "stop"}, {"layer", LevelTemplate::MoverContactLayer}};
    block["transform"] = TemplateJson::Transform(stopCentre, 0, TemplateJson::Round(m.tilt), glm::vec3(1));
    block["components"] = OJson::array({
        TemplateJson::Sprite(stop->resourcePath),
        {{"type", "BoxCollider"}, {"size", TemplateJson::Vec(stop->size.x, stop->size.y, 1)}},
    });
    OJson rig = MoverParts::Placed(part.name, m.position, LevelTemplate::BodiesDepth);
    rig["children"] = OJson::array(
        {plank, block,
         MoverParts::Item(LevelTemplate::WheelTemplate, "wheel", {0, 0}, 0, m.size / WheelDiameter)});
    parts.push_back(rig);
}

}  // namespace

const MoverKind& WheelKind() {
    static const MoverKind kind{
        .name = "wheel",
        .summary =
            "a wheel starting at `position` on a plank of `length` tilted by `tilt` degrees (2 or more "
            "either way), rolling down it (to the right when the tilt is negative) to the block across "
            "its lower end, where it rests; a door meant to break stands on the plank",
        .members = {SharedMembers::Length(),
                    MoverMember::Number("tilt", &Mover::tilt, -10.0f, -45.0f, 45.0f)},
        .ownArtSize = WheelDiameter,
        .mayKnock = false,
        .frames = {LevelTemplate::TrackSprite, LevelTemplate::TrackStopSprite},
        .check = Check,
        .build = Build,
    };
    return kind;
}

}  // namespace levels
