#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// A sprite turning about its centre a fixed angle every physics step.
void Build(const MoverPart& part, OJson& parts) {
    const Mover& m = part.mover;
    OJson o = TemplateJson::SizedSprite(part.name, *part.sprite, m.size, 0);
    o["transform"]["position"] = TemplateJson::Vec(m.position[0], m.position[1], 0);
    // Seen from the front, turning about the view's axis the negative way is clockwise.
    o["components"].push_back({{"type", "TavrinRotateVelocityComponent"},
                               {"rotateAxis", TemplateJson::Vec(0, 0, m.left ? 1.0f : -1.0f)},
                               {"rotateSpeed", TemplateJson::Round(m.speed)}});
    if (m.knocks) o["children"] = OJson::array({MoverParts::SpriteKnocker(*part.sprite)});
    parts.push_back(o);
}

}  // namespace

const MoverKind& SpinnerKind() {
    static const MoverKind kind{
        .name = "spinner",
        .summary =
            "a sprite turning about `position` at `speed` × 60 degrees a second, clockwise "
            "(anticlockwise when `left`)",
        .members = {SharedMembers::Speed(), SharedMembers::Left()},
        .build = Build,
    };
    return kind;
}

}  // namespace levels
