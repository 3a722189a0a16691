/*
 * Runs the life of a cleaning stage: the tool slides in, touches move it, progress is checked and
 * the view is told of the results. Derived stages supply the tool's movement, the per-frame work
 * and the threshold. Input and work wait for `stopped` to clear, which happens when the tool
 * arrives and not when StartWork is called.
 */
#include "game/cleaning/stage/CleaningStage.h"

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/cleaning/FingerRay.h"
#include "game/cleaning/meter/Progress.h"
#include "game/cleaning/view/TavrinGameView.h"

namespace game {

void CleaningStage::StartWork() {
    // The callback runs later and the stage may be gone by then, so it holds a reference it can
    // test, not a bare `this`.
    const eng::Ref<CleaningStage> self(this);
    tool_.SlideIn([self] {
        CleaningStage* stage = self.Get();
        if (!stage) return;
        stage->stopped = false;
        if (Progress* meter = stage->Meter()) meter->StartWork();
        stage->OnArrived();
    });
}

void CleaningStage::StopWork() {
    stopped = true;
    // A stage left while its tool is still sliding in must not come back to life when it arrives.
    tool_.CancelSlideIn();
    if (Progress* meter = Meter()) meter->StopWork();
}

float CleaningStage::GetProgressPercent() const {
    const Progress* meter = Meter();
    return meter ? meter->currentProgress : 0.0f;
}

void CleaningStage::Update() {
    // This runs even while stopped, so a derived stage can finish its upkeep after the work ends.
    EveryFrame();
    if (stopped) return;
    elpasedTime += eng::Time::DeltaTime();
    // Touches come before the work, so WorkFrame sees the tool where this frame's input put it.
    RouteTouches();
    WorkFrame();
    if (ChecksEachFrame()) CheckResult();
}

void CleaningStage::RouteTouches() {
    // Fingers are not told apart: every finger drives the one tool, and any finger lifting ends
    // the stroke. The count is read again before each touch: a handler may change what the
    // frame holds.
    const eng::Input* input = eng::Services::Get<eng::Input>();
    for (int i = 0; input && i < input->TouchCount(); ++i) {
        const eng::Touch touch = input->GetTouch(i);
        switch (touch.phase) {
            case eng::TouchPhase::Began:
                hasTouch = OnTouchBegan(touch.position, touch.fingerId);
                break;
            case eng::TouchPhase::Moved:
                if (hasTouch) OnTouchMoved(touch.position, touch.fingerId);
                break;
            case eng::TouchPhase::Stationary:
                break;
            case eng::TouchPhase::Ended:
            case eng::TouchPhase::Canceled:
                if (hasTouch) OnTouchEnd(touch.position, touch.fingerId);
                // Cleared after the handler, because overrides of OnTouchEnd may test `hasTouch`
                // themselves.
                hasTouch = false;
                break;
        }
    }
}

void CleaningStage::CheckResult() {
    if (stopCheck) return;
    const float progress = GetProgressPercent();
    TavrinGameView* view = TavrinGameView::instance.Get();
    // Progress that jumps from below the threshold straight to 1 reports only the perfect result,
    // and `stopCheck` then ends all checking.
    if (progress >= 1) {
        if (view) view->OnStagePerfect(*this);
        // Set before OnPerfectReached, so a check made from within that call does nothing.
        stopCheck = true;
        OnPerfectReached();
    } else if (!ended && PassedThreshold(progress)) {
        // The threshold is reported once, but checks go on so that a perfect result can still
        // follow.
        ended = true;
        if (view) view->OnStageThreshold(*this);
    }
}

bool CleaningStage::OnTouchBegan(glm::vec2 touchPosition, int /*touchId*/) {
    lastTouchPosition = touchPosition;
    hasTouch = true;
    HandleScraper(touchPosition, true);
    return true;
}

void CleaningStage::OnTouchMoved(glm::vec2 touchPosition, int /*touchId*/) {
    if (!hasTouch) return;
    // Small moves are measured from the last position acted on, since `lastTouchPosition` is left
    // unchanged when this returns.
    if (!FingerRay::MovedFrom(lastTouchPosition, touchPosition)) return;
    HandleScraper(touchPosition, false);
    lastTouchPosition = touchPosition;
}

void CleaningStage::OnTouchEnd(glm::vec2 /*touchPosition*/, int /*touchId*/) {
    hasTouch = false;
}

void CleaningStage::HandleScraper(glm::vec2 touchPositon, bool start) {
    glm::vec3 step;
    // `step` has no initial value and is used only when Follow succeeds.
    if (!tool_.Tool() || !FingerRay::Follow(touchPositon, start, MaxStep(), lastHitPosition, step)) return;
    MoveTool(step);
}

}  // namespace game
