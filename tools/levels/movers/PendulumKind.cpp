/*
 * Builds a pendulum as two entries in the parts, a fixed anchor and a node at the weight's
 * position that carries the swing, the rope, the weight and the optional knocker. The pendulum
 * component finds the anchor by its path. The rope sprite is looked up before anything is added,
 * so a missing one leaves no lone anchor behind.
 */
#include <cmath>

#include "tools/levels/LevelTemplate.h"
#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// The anchor may stand off to one side, but it has to be higher than the weight. This also keeps
// the rope's length above zero.
std::optional<MoverFault> Check(const Mover& m) {
    if (m.anchor[1] <= m.position[1]) return MoverFault{"anchor", "a pendulum hangs below its anchor"};
    return std::nullopt;
}

// The anchor and the swinging weight, siblings; the rope is the weight's child, so it turns with it.
void Build(const MoverPart& part, OJson& parts) {
    const SpriteCatalog::Frame* rope = part.game.Find(LevelTemplate::RopeSprite);
    if (!rope) return;
    const Mover& m = part.mover;
    // The suffix is repeated in the `m_anchor` path below; the two have to match.
    parts.push_back(MoverParts::Placed(part.name + "_anchor", m.anchor));

    const glm::vec2 up = glm::vec2(m.anchor[0], m.anchor[1]) - glm::vec2(m.position[0], m.position[1]);
    const float length = std::sqrt(up.x * up.x + up.y * up.y);
    OJson ropeNode{{"name", "rope"}};
    // The rope's sprite stands up; turned to point from the weight at the anchor.
    const float degrees = std::atan2(-up.x, up.y) * 180.0f / 3.14159265f;
    // The rope is centred halfway to the anchor and stretched along its height. With the anchor 3
    // right of the weight and 4 above it, the length is 5, the middle lies at (1.5, 2), the turn
    // is about -36.87 degrees, and a sprite 2 units tall is scaled by 2.5.
    ropeNode["transform"] = TemplateJson::Transform(up * 0.5f, 0.01f, TemplateJson::Round(degrees),
                                                    {1, length / rope->size.y, 1});
    ropeNode["components"] = OJson::array({TemplateJson::Sprite(rope->resourcePath)});

    OJson o = MoverParts::Placed(part.name, m.position);
    o["components"] = OJson::array({{{"type", "TavrinPendulum"},
                                     {"m_anchor", "movers/" + part.name + "_anchor"},
                                     {"speed", TemplateJson::Round(m.speed)}}});
    OJson children = OJson::array({ropeNode, TemplateJson::SizedSprite("weight", *part.sprite, m.size, 0)});
    if (m.knocks) {
        // The knocker is the weight's sibling, not its child, so its box is measured at the
        // mover's size.
        const TemplateJson::SpriteBox box = TemplateJson::BoxOf(*part.sprite, m.size);
        children.push_back(MoverParts::Knocker(box.Center(), box.Size() * 0.8f));
    }
    o["children"] = children;
    parts.push_back(o);
}

}  // namespace

const MoverKind& PendulumKind() {
    static const MoverKind kind{
        .name = "pendulum",
        .summary = "a weight at `position` hung by a rope from `anchor`, swinging as far to the other side",
        .members = {SharedMembers::Speed(),
                    MoverMember::Point("anchor", &Mover::anchor, {0, 3}, 8.0f, "above the weight")},
        .knocksByDefault = true,
        .frames = {LevelTemplate::RopeSprite},
        .check = Check,
        .build = Build,
    };
    return kind;
}

}  // namespace levels
