#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The level screen's Next button does not just appear: it springs open from small and overshoots a
// little, so the eye goes to it. The button is live the moment it shows, as before; only its
// look moves.
class NextButtonBounce : public eng::Component {
    ENG_COMPONENT("NextButtonBounce")
  public:
    static constexpr float Seconds = 0.6f;
    static constexpr float StartScale = 0.5f;

    // The level screen's Next button.
    eng::Ref<eng::SceneObject> button;

    static void Reflect(auto& t) { t.Field("button", &NextButtonBounce::button); }

    void Update() override;

    // How many arrivals have played in this scene.
    int Arrivals() const { return arrivals; }

  private:
    void Arrive(eng::SceneObject& shown);

    bool wasShown = false;
    int arrivals = 0;
};

}  // namespace game
