#include "game/cleaning/view/TapToStart.h"

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

void TapToStart::Start() {
    eng::Tweens::Scale(GetSceneObject().GetTransform(), {PulseScale, PulseScale, 1.0f}, PulseSeconds)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(eng::Tween::InfiniteLoops, eng::LoopType::Yoyo);
}

void TapToStart::Update() {
    // Input leaves out the fingers that went down on the interface: these are touches of the level.
    const eng::Input* input = eng::Services::Get<eng::Input>();
    if (!input || !input->AnyBegan()) return;
    eng::SceneObject& prompt = GetSceneObject();
    prompt.SetActive(false);
    if (auto* button = prompt.GetComponent<eng::Button>()) button->onClick.Invoke();
}

}  // namespace game
