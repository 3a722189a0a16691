#include "tools/levels/LevelTemplate.h"
#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// The height of the mallet as its level item draws it.
constexpr float HammerHeight = 3.3f;

// The hammer's hinge carries the swing; the mallet hangs from it as drawn by its template.
void Build(const MoverPart& part, OJson& parts) {
    const Mover& m = part.mover;
    OJson o = MoverParts::Placed(part.name, m.position, LevelTemplate::BodiesDepth);
    o["components"] = OJson::array({{{"type", "TavrinHammerComponent"},
                                     {"isLeft", m.left},
                                     {"fallSpeed", TemplateJson::Round(m.speed)},
                                     {"upSpeed", TemplateJson::Round(m.upSpeed)},
                                     {"waitTime", TemplateJson::Round(m.wait)}}});
    const float scale = m.size / HammerHeight;
    OJson children =
        OJson::array({MoverParts::Item(LevelTemplate::HammerTemplate, "mallet", {0, 0}, 0, scale)});
    if (m.knocks) {
        // The head where it comes down, back in the movers' plane, from where it reaches the dirt.
        OJson head =
            MoverParts::Knocker(LevelTemplate::HammerHeadCenter * scale,
                                LevelTemplate::HammerHeadSize * scale, LevelTemplate::HammerKnocksFrom);
        head["transform"] = TemplateJson::Transform({0, 0}, -LevelTemplate::BodiesDepth, 0, glm::vec3(1));
        children.push_back(head);
    }
    o["children"] = children;
    parts.push_back(o);
}

}  // namespace

const MoverKind& HammerKind() {
    static const MoverKind kind{
        .name = "hammer",
        .summary =
            "a mallet hinged at `position` that falls flat every cycle (to the right when `left`), "
            "bounces, rests and rises again, waiting `wait` s (0.6) between falls",
        .members = {SharedMembers::Speed("quickens the fall"),
                    MoverMember::Number("upSpeed", &Mover::upSpeed, 1.0f, 0.05f, 10.0f, "quickens the rise"),
                    SharedMembers::Wait(0.6f), SharedMembers::Left()},
        .ownArtSize = HammerHeight,
        .knocksByDefault = true,
        .build = Build,
    };
    return kind;
}

}  // namespace levels
