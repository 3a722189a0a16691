#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A wooden door on a wheel's way: the first wheel through its trigger breaks it for good. The
// whole door hides, its pieces show (and fly apart by their own animation) and are cleared away
// a few seconds later.
class TavrinDoor : public eng::Component {
    ENG_COMPONENT("TavrinDoor")
  public:
    static constexpr const char* WheelTag = "Wheel";
    static constexpr const char* BreakSound = "wood_broken";
    // Seconds the pieces lie about before they go.
    static constexpr float PiecesLifetime = 3.0f;

    eng::Ref<eng::SceneObject> ndDoorSegment;
    eng::Ref<eng::SceneObject> ndDoor;
    bool entered = false;

    static void Reflect(auto& t) {
        t.Field("ndDoorSegment", &TavrinDoor::ndDoorSegment);
        t.Field("ndDoor", &TavrinDoor::ndDoor);
    }

    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
