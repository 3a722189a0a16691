/*
 * Builds a lift as a rig at the mover's position with two siblings, the shaft picture and the car.
 * The car's component finds the shaft by its path, so the shaft's name, the rig's name and that
 * path have to change together. Without the shaft sprite Build adds nothing to the parts.
 */
#include "tools/levels/LevelTemplate.h"
#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// A lift as long as its shaft is refused as well, since it would have no room to travel.
std::optional<MoverFault> Check(const Mover& m) {
    if (m.length <= m.size) return MoverFault{"length", "a lift's shaft must be longer than the lift"};
    return std::nullopt;
}

// A sprite going up and down a vertical shaft of `length`: the shaft's picture is the lift's
// container.
void Build(const MoverPart& part, OJson& parts) {
    const SpriteCatalog::Frame* rail = part.game.Find(LevelTemplate::ShaftSprite);
    if (!rail) return;
    const Mover& m = part.mover;
    OJson shaft{{"name", "shaft"}};
    // The picture is turned by 90 degrees, so its x scale stretches it vertically: a rail 2 units
    // wide becomes a shaft of 6 with a scale of 3. The depth of 0.01 keeps it behind the car at
    // -0.02.
    shaft["transform"] = TemplateJson::Transform({0, 0}, 0.01f, 90, {m.length / rail->size.x, 1, 1});
    shaft["components"] = OJson::array({TemplateJson::Sprite(rail->resourcePath)});
    OJson car = TemplateJson::SizedSprite("car", *part.sprite, m.size, -0.02f);
    // Appended, not assigned, so the components SizedSprite has set stay. A speed of 3 gives 1.5
    // up and 6 down.
    car["components"].push_back({{"type", "TavrinMoveUpDown"},
                                 {"container", "movers/" + part.name + "/shaft"},
                                 {"moveUpSpeed", TemplateJson::Round(0.5f * m.speed)},
                                 {"moveDownSpeed", TemplateJson::Round(2.0f * m.speed)}});
    if (m.knocks) car["children"] = OJson::array({MoverParts::SpriteKnocker(*part.sprite)});
    OJson rig = MoverParts::Placed(part.name, m.position);
    rig["children"] = OJson::array({shaft, car});
    parts.push_back(rig);
}

}  // namespace

const MoverKind& LiftKind() {
    static const MoverKind kind{
        .name = "lift",
        .summary =
            "a sprite running up a vertical shaft of `length` centred on `position` at `speed` × 0.5 "
            "units a second and dropping back four times as fast",
        .members = {SharedMembers::Speed(), SharedMembers::Length()},
        .frames = {LevelTemplate::ShaftSprite},
        .check = Check,
        .build = Build,
    };
    return kind;
}

}  // namespace levels
