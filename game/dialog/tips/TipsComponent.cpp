/*
 * Shows a passing message: the factories make a view, set its text and pop it, and one tween
 * sequence then runs its whole life. Popping places the view first and animates it second, because
 * the drift starts from the placed position. The sequence ends in OnAnimEnd, which removes the
 * view, so no caller has to close it.
 */
#include "game/dialog/tips/TipsComponent.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SetText.h"
#include "game/dialog/DialogManager.h"

namespace game {

TipsComponent* TipsComponent::CreateAndPop(const std::string& tips) {
    TipsComponent* view = InstantiateView<TipsComponent>(ViewPath);
    if (!view) return nullptr;
    view->InitWith(tips);
    view->Popup();
    return view;
}

TipsComponent* TipsComponent::CreateAndPopBounce(const std::string& tips) {
    TipsComponent* view = InstantiateView<TipsComponent>(ViewPath);
    if (!view) return nullptr;
    view->InitWith(tips);
    view->PopupBounce();
    return view;
}

TipsComponent* TipsComponent::CreateAndPopNoPlace(const std::string& tips) {
    TipsComponent* view = InstantiateView<TipsComponent>(NoPlaceViewPath);
    if (!view) return nullptr;
    view->InitWith(tips);
    view->Popup();
    return view;
}

void TipsComponent::InitWith(const std::string& tips) {
    eng::SetText(lbTips, tips);
}

void TipsComponent::Place() {
    // The interface root is a screen-space canvas, so the screen's centre is its anchored centre.
    DialogManager::AttachScene(GetSceneObject());
    // Last among its siblings, the tip draws over whatever the root already holds.
    GetSceneObject().SetAsLastSibling();
}

void TipsComponent::Popup() {
    Place();
    PlayAnimation(false);
}

void TipsComponent::PopupBounce() {
    Place();
    PlayAnimation(true);
}

// Appended steps follow one another and joined ones run beside the step before: 0.25 s in, 1.3 s
// at rest and 0.45 s out, 2.0 s in all, matching LifeSeconds. A view without a canvas group still
// scales and drifts but does not fade.
void TipsComponent::PlayAnimation(bool bounce) {
    eng::SceneObject& self = GetSceneObject();
    eng::Transform& transform = self.GetTransform();
    eng::RectTransform* rect = self.GetComponent<eng::RectTransform>();
    eng::CanvasGroup* group = self.GetComponent<eng::CanvasGroup>();
    if (group) group->alpha = 0.0f;
    transform.SetLocalScale({0.6f, 0.6f, 1.0f});

    eng::Sequence& sequence = eng::Tweens::Sequence(*this);
    sequence.Append(eng::Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, InSeconds)
                        .SetEase(bounce ? eng::Ease::OutElastic : eng::Ease::OutBack));
    if (group) {
        sequence.Join(eng::Tweens::To(
            *this, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
            InSeconds));
    }
    sequence.AppendInterval(HoldSeconds);
    if (rect) {
        // Read while the sequence is being built, so the drift ends 90 units above where Place
        // left the view.
        const glm::vec2 from = rect->AnchoredPosition();
        sequence.Append(eng::Tweens::To(
            *this, [rect] { return rect->AnchoredPosition(); },
            [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, from + glm::vec2(0.0f, Rise), OutSeconds));
    } else {
        // Nothing to move, but the time is kept so that the view still lives for LifeSeconds.
        sequence.AppendInterval(OutSeconds);
    }
    if (group) {
        sequence.Join(eng::Tweens::To(
            *this, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f,
            OutSeconds));
    }
    sequence.AppendCallback([this] { OnAnimEnd(); });
    // Unscaled: a tip shown over a paused game still goes.
    sequence.SetUpdate(true);
}

void TipsComponent::OnAnimEnd() {
    // The action is moved to a local first, so it can run after the view is given up for
    // destruction without touching this component. It is also emptied, so it runs at most once.
    const std::function<void()> then = std::exchange(closeAction, nullptr);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->Destroy(&GetSceneObject());
    if (then) then();
}

}  // namespace game
