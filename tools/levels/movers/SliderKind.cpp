/*
 * Builds a sign on a rail as a rig with four siblings: three hint nodes marking the ends and the
 * middle, and the slider that moves between them. The slider's component refers to the hints by
 * path, and each hint carries its own pause.
 */
#include "tools/levels/TemplateJson.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"
#include "tools/levels/movers/SharedMembers.h"

namespace levels {
namespace {

using OJson = nlohmann::ordered_json;

// The slider's rig: three hints with their pauses and the slider between them; the slider lays
// its rail across the rig when it starts.
void Build(const MoverPart& part, OJson& parts) {
    const Mover& m = part.mover;
    auto hint = [&](const char* hintName, float x, float wait) {
        OJson h{{"name", hintName}};
        h["transform"] = TemplateJson::Transform({x, 0}, 0, 0, glm::vec3(1));
        h["components"] = OJson::array({{{"type", "WaitTime"}, {"time", TemplateJson::Round(wait)}}});
        return h;
    };
    // The paths below end in the names given to the hints, so renaming a hint means changing both.
    // The middle node is spelled `centre`, although the component's key is `centerHint`.
    const std::string rig = "movers/" + part.name;
    OJson slider{{"name", "slider"}};
    slider["components"] = OJson::array({{{"type", "TavrinMoveLeftRight"},
                                          {"moveSpeed", TemplateJson::Round(m.speed)},
                                          {"leftHint", rig + "/left"},
                                          {"centerHint", rig + "/centre"},
                                          {"rightHint", rig + "/right"}}});
    slider["children"] = OJson::array({TemplateJson::SizedSprite("board", *part.sprite, m.size, -0.02f)});
    OJson o = MoverParts::Placed(part.name, m.position);
    // The hints lie about the rig's origin: a length of 4 and a wait of 0.5 put them at -2, 0 and
    // 2 with pauses of 0.5, 0 and 0.5, so the slider is not held up in the middle.
    o["children"] = OJson::array({hint("left", -m.length * 0.5f, m.wait), hint("centre", 0, 0),
                                  hint("right", m.length * 0.5f, m.wait), slider});
    parts.push_back(o);
}

}  // namespace

const MoverKind& SliderKind() {
    static const MoverKind kind{
        .name = "slider",
        .summary =
            "a sign running along a rail of `length` centred on `position`, pausing `wait` s at each end",
        .members = {SharedMembers::Speed("units a second"), SharedMembers::Length(),
                    SharedMembers::Wait(0.5f)},
        .build = Build,
    };
    return kind;
}

}  // namespace levels
