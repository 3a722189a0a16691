#include "game/cleaning/feel/NextButtonBounce.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/view/TavrinGameView.h"

namespace game {

void NextButtonBounce::Update() {
    const TavrinGameView* view = TavrinGameView::instance.Get();
    eng::SceneObject* button = view ? view->nextButton.Get() : nullptr;
    const bool shown = button && button->ActiveInHierarchy();
    if (shown && !wasShown) Arrive(*button);
    wasShown = shown;
}

void NextButtonBounce::Arrive(eng::SceneObject& button) {
    ++arrivals;
    eng::Log::Info("NextButtonBounce: the Next button arrives");
    // Only its size moves, about its middle: a finger already on its way still lands on it.
    eng::Tweens::KillTweensOf(button, true);
    eng::Transform& t = button.GetTransform();
    t.SetLocalScale(glm::vec3(StartScale, StartScale, 1));
    eng::Tweens::Scale(t, glm::vec3(1), Seconds).SetEase(eng::Ease::OutElastic);
}

}  // namespace game
