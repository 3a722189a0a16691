#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

// A cup that fills when a scene event pours into it: the juice starts empty (flat along its up
// axis) and grows to the share asked for. The pour is the cup's own and holds while the level
// does not run.
class TavrinCup : public eng::Component {
    ENG_COMPONENT("TavrinCup")
  public:
    eng::Ref<eng::SceneObject> ndJuice;
    eng::Ref<eng::SceneObject> ndCup;
    eng::Ref<eng::Tween> pour;

    static void Reflect(auto& t) {
        t.Field("ndJuice", &TavrinCup::ndJuice);
        t.Field("ndCup", &TavrinCup::ndCup);
        t.Method("StartPour", &TavrinCup::StartPourEvent);
    }

    // Fills the juice to `toPercent` of its height (1 is full) over `time` seconds, from where it
    // stands; a pour under way gives way to the new one.
    void StartPour(float toPercent, float time);
    // The same from a scene event whose argument holds both numbers: "0.8 1.5". An argument that
    // is not two numbers is logged and pours nothing.
    void StartPourEvent(const std::string& arguments);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
