#include "game/cleaning/feel/NextButtonBounce.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace game {

void NextButtonBounce::Update() {
    eng::SceneObject* next = button.Get();
    const bool shown = next && next->ActiveInHierarchy();
    if (shown && !wasShown) Arrive(*next);
    wasShown = shown;
}

void NextButtonBounce::Arrive(eng::SceneObject& shown) {
    ++arrivals;
    eng::Log::Info("NextButtonBounce: the Next button arrives");
    // Only its size moves, about its middle: a finger already on its way still lands on it.
    eng::Tweens::KillTweensOf(shown, true);
    eng::Transform& t = shown.GetTransform();
    t.SetLocalScale(glm::vec3(StartScale, StartScale, 1));
    eng::Tweens::Scale(t, glm::vec3(1), Seconds).SetEase(eng::Ease::OutElastic);
}

}  // namespace game
