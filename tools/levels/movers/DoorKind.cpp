#include "tools/levels/LevelTemplate.h"
#include "tools/levels/movers/MoverKinds.h"
#include "tools/levels/movers/MoverParts.h"

namespace levels {
namespace {

// The height of the door as its level item draws it.
constexpr float DoorHeight = 2.3f;

void Build(const MoverPart& part, nlohmann::ordered_json& parts) {
    const Mover& m = part.mover;
    parts.push_back(MoverParts::Item(LevelTemplate::DoorTemplate, part.name, {m.position[0], m.position[1]},
                                     LevelTemplate::BodiesDepth, m.size / DoorHeight));
}

}  // namespace

// A door has its own business: it knocks no dirt off.
const MoverKind& DoorKind() {
    static const MoverKind kind{
        .name = "door",
        .summary =
            "a wooden door standing with its foot on `position`, broken for good by the first wheel "
            "through it",
        .ownArtSize = DoorHeight,
        .mayKnock = false,
        .build = Build,
    };
    return kind;
}

}  // namespace levels
