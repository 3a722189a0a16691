/*
 * Builds a wiper as a single node: the flip component sits on the node at the hub, and the blade
 * and its optional knocker box are its children, so both swing with it. Check turns down a swing
 * with no width, and Build then writes the angles as given without testing them again.
 */
#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// Equal angles fail too: 30 and 30 leave nothing to swing through, while -90 and 90 pass.
std::optional<MoverFault> Check(const Mover& m) {
    if (m.minAngle >= m.maxAngle) return MoverFault{"maxAngle", "must be above minAngle"};
    return std::nullopt;
}

void Build(const MoverPart& part, OJson& parts) {
    const Mover& m = part.mover;
    OJson o = MoverParts::Placed(part.name, m.position);
    o["components"] = OJson::array({{{"type", "TavrinFlipComponent"},
                                     {"speed", TemplateJson::Round(m.speed)},
                                     {"minAngle", m.minAngle},
                                     {"maxAngle", m.maxAngle},
                                     {"offsetAngle", m.offset}}});
    OJson children = OJson::array({TemplateJson::SizedSprite("blade", *part.sprite, m.size, 0)});
    if (m.knocks) {
        // The arm's width, the blade's length from just above the hub.
        const TemplateJson::SpriteBox box = TemplateJson::BoxOf(*part.sprite, m.size);
        // Both boxes share a centre, so the trimming is even: a blade box of 0.4 by 2 gives a
        // knocker of 0.2 by 1.8, 0.1 short at either end.
        children.push_back(MoverParts::Knocker(box.Center(), box.Size() * glm::vec2(0.5f, 0.9f)));
    }
    // Assigning copies the array, so the knocker has to be in it by now.
    o["children"] = children;
    parts.push_back(o);
}

}  // namespace

const MoverKind& FlipKind() {
    static const MoverKind kind{
        .name = "flip",
        .summary =
            "a windscreen wiper swinging about its hub at `position` from `minAngle` to `maxAngle` "
            "(degrees, 0 upright) and back, one way in 1/`speed` s",
        .members = {SharedMembers::Speed(), MoverMember::Whole("minAngle", &Mover::minAngle, -90, -180, 180),
                    MoverMember::Whole("maxAngle", &Mover::maxAngle, 90, -180, 180),
                    MoverMember::Whole("offset", &Mover::offset, 0, 0, 1, "0 or 1: starts at the other end")},
        .knocksByDefault = true,
        .check = Check,
        .build = Build,
    };
    return kind;
}

}  // namespace levels
