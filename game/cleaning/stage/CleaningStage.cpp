/*
 * Drives one cleaning stage frame by frame, from the tool's arrival to the reported result.
 * StartWork clears stopped only once the tool has slid in; from then on Update grants a travel
 * budget, feeds the touches to the handlers, lets the tool catch up, runs the stage's own work and
 * checks the result. Finger steps add up in wanted_, and FollowFinger turns them into MoveTool
 * calls for the derived stage, spending budget_ as it goes. hasTouch ties these together: without
 * it neither moves nor catching up happen.
 */
#include "game/cleaning/stage/CleaningStage.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/cleaning/FingerRay.h"
#include "game/cleaning/level/PlayArea.h"
#include "game/cleaning/level/TavrinCameraFit.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/meter/Progress.h"
#include "game/cleaning/view/TavrinGameView.h"

namespace game {

void CleaningStage::StartWork() {
    // The slide takes time and the stage may be destroyed meanwhile, so the callback holds a Ref
    // and checks it instead of capturing this.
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
    // Runs before the stopped test so upkeep goes on after the stage ends; the spray stage still
    // retires its last stamps this way.
    EveryFrame();
    if (stopped) return;
    const float dt = eng::Time::DeltaTime();
    elpasedTime += dt;
    // Set before the touches because their handlers already spend it. With a MaxStep of 2 the
    // speed is 120 units a second: 2 units in a 1/60 s frame, 4 in a 1/30 s frame.
    budget_ = MaxSpeed() * dt;
    RouteTouches();
    // A finger that is ahead of the tool, moving or not, still draws it on.
    if (hasTouch) FollowFinger();
    WorkFrame();
    if (ChecksEachFrame()) CheckResult();
}

void CleaningStage::RouteTouches() {
    // Fingers are not told apart: every finger drives the one tool, and any finger lifting ends
    // the stroke. The count is read again before each touch: a handler may change what the
    // frame holds. Under a full-screen ad no stroke starts or moves; one that ends still ends.
    const eng::Input* input = eng::Services::Get<eng::Input>();
    const TavrinGameView* view = TavrinGameView::instance.Get();
    const bool held = view && view->IsHeldByAd();
    for (int i = 0; input && i < input->TouchCount(); ++i) {
        const eng::Touch touch = input->GetTouch(i);
        switch (touch.phase) {
            case eng::TouchPhase::Began:
                // The handler's return value decides whether a stroke begins. A finger put down
                // under an ad starts none, so its later moves stay ignored even once the ad has
                // gone.
                if (!held) hasTouch = OnTouchBegan(touch.position, touch.fingerId);
                break;
            case eng::TouchPhase::Moved:
                if (hasTouch && !held) OnTouchMoved(touch.position, touch.fingerId);
                break;
            case eng::TouchPhase::Stationary:
                break;
            case eng::TouchPhase::Ended:
            case eng::TouchPhase::Canceled:
                if (hasTouch) OnTouchEnd(touch.position, touch.fingerId);
                // Cleared after the handler, since an override may test hasTouch itself, as the
                // spray stage's does before it stops its sound.
                hasTouch = false;
                break;
        }
    }
}

void CleaningStage::CheckResult() {
    if (stopCheck) return;
    const float progress = GetProgressPercent();
    TavrinGameView* view = TavrinGameView::instance.Get();
    // Tested before the threshold: a reading that jumps from below it straight to 1 reports only
    // the perfect result, and ended stays false.
    if (progress >= 1) {
        if (view) view->OnStagePerfect(*this);
        stopCheck = true;
        OnPerfectReached();
    } else if (!ended && PassedThreshold(progress)) {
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
    // A move that is not counted leaves lastTouchPosition as it was, so the next one is compared
    // with the last position acted on.
    if (!FingerRay::MovedFrom(lastTouchPosition, touchPosition)) return;
    HandleScraper(touchPosition, false);
    lastTouchPosition = touchPosition;
}

void CleaningStage::OnTouchEnd(glm::vec2 /*touchPosition*/, int /*touchId*/) {
    hasTouch = false;
}

void CleaningStage::HandleScraper(glm::vec2 touchPositon, bool start) {
    eng::SceneObject* tool = tool_.Tool();
    glm::vec3 hit;
    if (!tool || !FingerRay::Cast(touchPositon, hit)) return;
    if (start) {
        // Anchoring to the tool's present place drops any lead left from an earlier stroke and
        // keeps the tool from jumping to the finger.
        wanted_ = glm::vec2(tool->GetTransform().Position());
        lastHitPosition = hit;
        MoveTool(glm::vec3(0));
        return;
    }
    // Only the change in the hit point counts: with wanted_ at x 10, a finger going from x 1 to 4
    // moves it to 13.
    wanted_ += glm::vec2(hit - lastHitPosition);
    lastHitPosition = hit;
    FollowFinger();
}

void CleaningStage::FollowFinger() {
    eng::SceneObject* tool = tool_.Tool();
    if (!tool) return;
    const glm::vec2 at(tool->GetTransform().Position());
    glm::vec2 goal = wanted_;
    if (const std::optional<eng::Rect> area = PlayArea::World())
        goal = PlayArea::Clamp(goal + WorkOffset(), *area) - WorkOffset();
    const glm::vec2 d = goal - at;
    const float length = glm::length(d);
    // Also guards the division by length below.
    if (length <= 1e-6f || budget_ <= 0) return;
    const float travel = std::min(length, budget_);
    // Every event in a frame draws on the same budget, so several moves cannot exceed the speed
    // limit. With 5 units to go and 2 left, the tool moves 2 now and the other 3 wait for later
    // frames.
    budget_ -= travel;
    MoveTool(glm::vec3(d * (travel / length), 0));
}

glm::vec2 CleaningStage::WorkPoint() const {
    const eng::SceneObject* tool = tool_.Tool();
    // With no tool the result is the bare offset, as if the tool stood at the world origin.
    return tool ? glm::vec2(tool->GetTransform().Position()) + WorkOffset() : WorkOffset();
}

void CleaningStage::FitRestToLevel() {
    const auto* level = GetSceneObject().GetComponentInParent<TavrinLevelComponent>();
    const eng::SceneObject* pane = level ? level->frame.Get() : nullptr;
    const auto* renderer = pane ? pane->GetComponent<eng::MeshRenderer>() : nullptr;
    // If the level, its pane or the mesh is missing, the rest place is left as it was.
    if (!renderer || !renderer->mesh) return;
    tool_.FitRest(TavrinCameraFit::ContentBoxAround(renderer->Bounds()), WorkOffset());
}

}  // namespace game
