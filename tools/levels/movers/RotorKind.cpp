/*
 * Builds a desk fan as a rig with up to two children: a stand, and a head that carries the turning
 * component. The fan sprite and its knocker hang from the head and turn with it, while the rig and
 * the stand keep still. Putting the component on the rig would turn the stand too.
 */
#include <algorithm>

#include "tools/levels/LevelTemplate.h"
#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// A fan turning about the vertical, its head on a stand that stays put (when the atlas has one).
void Build(const MoverPart& part, OJson& parts) {
    const Mover& m = part.mover;
    OJson head{{"name", "head"}};
    head["components"] = OJson::array({{{"type", "TavrinRotateAroundComponent"},
                                        {"rotateSpeed", TemplateJson::Round(m.speed)},
                                        {"maxAngle", m.maxAngle},
                                        {"waitTime", TemplateJson::Round(m.wait)}}});
    OJson headChildren = OJson::array({TemplateJson::SizedSprite("fan", *part.sprite, m.size, 0)});
    if (m.knocks) {
        const TemplateJson::SpriteBox box = TemplateJson::BoxOf(*part.sprite, m.size);
        headChildren.push_back(MoverParts::Knocker(box.Center(), box.Size() * 0.8f));
    }
    head["children"] = headChildren;
    OJson rig = MoverParts::Placed(part.name, m.position);
    OJson children = OJson::array();
    // The stand is optional: without its sprite the fan is still built, and the kind does not list
    // it among its `frames`.
    if (const SpriteCatalog::Frame* stand = part.game.Find(LevelTemplate::FanStandSprite)) {
        // Behind the head, standing under its centre, as tall as the head is wide.
        const float scale = m.size * 0.9f / std::max(stand->size.x, stand->size.y);
        // The stand's larger side comes to 0.9 of the fan's size: for a fan of 2 and a stand of
        // 1.5 by 3 the scale is 0.6, which draws it 0.9 by 1.8.
        OJson post{{"name", "stand"}};
        post["transform"] = TemplateJson::Transform({0, 0}, 0.02f, 0, {scale, scale, 1});
        post["components"] = OJson::array({TemplateJson::Sprite(stand->resourcePath)});
        children.push_back(post);
    }
    children.push_back(head);
    rig["children"] = children;
    parts.push_back(rig);
}

}  // namespace

// Speed is declared here and not taken from SharedMembers because it is in degrees a second: 60 by
// default, from 5 to 720, far outside the shared limit of 10.
const MoverKind& RotorKind() {
    static const MoverKind kind{
        .name = "rotor",
        .summary =
            "a desk fan on its stand, its head turning about the upright between −`maxAngle` and "
            "`maxAngle` (at most 85) at `speed` degrees a second, pausing `wait` s at each end",
        .members = {MoverMember::Number("speed", &Mover::speed, 60.0f, 5.0f, 720.0f),
                    MoverMember::Whole("maxAngle", &Mover::maxAngle, 45, 1, 85), SharedMembers::Wait(0.5f)},
        .build = Build,
    };
    return kind;
}

}  // namespace levels
