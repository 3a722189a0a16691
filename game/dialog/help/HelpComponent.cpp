/*
 * Alternates a steering hint between two directions. Awake starts the loop; ShowGuide flips the
 * direction flag, sets the arrows and text to match and schedules its own next call. Update turns
 * the wheel by the same flag, which keeps rotation, arrows and text in step.
 */
#include "game/dialog/help/HelpComponent.h"

#include "engine/scene/SetActive.h"
#include "engine/text/Loc.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SetText.h"
#include "game/sdk/AndroidUtils.h"

namespace game {
namespace {

// Divides the current x scale, so repeated calls compound; k must not be zero.
void Thin(const eng::Ref<eng::SceneObject>& trail, float k) {
    eng::SceneObject* o = trail.Get();
    if (!o) return;
    glm::vec3 scale = o->GetTransform().LocalScale();
    scale.x /= k;
    o->GetTransform().SetLocalScale(scale);
}

}  // namespace

HelpComponent* HelpComponent::CreateAndPop() {
    HelpComponent* dialog = InstantiateView<HelpComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->Popup();
    return dialog;
}

void HelpComponent::Awake() {
    const glm::vec2 screen = eng::Canvas::ScreenSize();
    // The width check keeps the ratio below from dividing by zero.
    if (AndroidUtils::Instance()->IsNotchScreen() && screen.x > 0) {
        // A 1080 x 2400 screen gives 2.222 / 1.778 = 1.25, so the trails shrink to 80% of their
        // width. A k below 1 would widen them.
        const float k = (screen.y / screen.x) / DesignAspect;
        if (k > 0) {
            Thin(redTail, k);
            Thin(blueTail, k);
        }
    }
    ShowGuide();
}

void HelpComponent::ShowGuide() {
    // The flag starts false, so the first guide shown is the leftRotation one.
    leftRotation = !leftRotation;
    // The up-left and down-right arrows go with the "right" text.
    if (leftRotation) {
        eng::SetActive(ndLeftUp, true);
        eng::SetActive(ndRightDown, true);
        eng::SetActive(ndLeftDown, false);
        eng::SetActive(ndRightUp, false);
    } else {
        eng::SetActive(ndLeftUp, false);
        eng::SetActive(ndRightDown, false);
        eng::SetActive(ndLeftDown, true);
        eng::SetActive(ndRightUp, true);
    }
    eng::SetText(lblTips, eng::Loc::Text(leftRotation ? "right_help" : "left_help"));
    // Each round makes a new one-shot sequence, and the stored Ref moves to it, so OnDestroy finds
    // the one still pending.
    eng::Sequence& next = eng::Tweens::Sequence(*this);
    next.AppendInterval(SwitchSeconds).AppendCallback([this] { ShowGuide(); });
    sequence.Reset(&next);
}

void HelpComponent::Update() {
    eng::SceneObject* control = ndControl.Get();
    if (!control) return;
    // Scaled by frame time, so the speed does not depend on frame rate: about 600 degrees per
    // three-second guide.
    const float degrees = eng::Time::DeltaTime() * DegreesPerSecond;
    // Counter-clockwise is a positive turn about z.
    control->GetTransform().Rotate({0.0f, 0.0f, leftRotation ? degrees : -degrees});
}

void HelpComponent::OnDestroy() {
    // The pending callback captures this and would otherwise call ShowGuide on a destroyed
    // component.
    if (eng::Tween* pending = sequence.Get()) pending->Kill();
    sequence.Reset();
}

void HelpComponent::CloseClicked() {
    PlayButtonSound();
    Close();
}

}  // namespace game
