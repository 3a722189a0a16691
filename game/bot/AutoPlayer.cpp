#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/bot/StrokePlanner.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/spray/PaintCleaner.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/GameStep.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/chest/TavrinBoxItemComponent.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/result/WipeResultComponent.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"

namespace game {

namespace {

// Sweeps a little past the pane's edge, so the tool's middle reaches dirt on the rim.
constexpr float PaneMargin = 0.1f;

}  // namespace

void AutoPlayer::Update() {
    if (tapping_) {
        if (eng::Input* input = eng::Services::Require<eng::Input>("the bot's fingers"))
            input->FingerUp(FingerId, tapAt_);
        tapping_ = false;
        return;
    }
    videoUnderWay_ = VideoUnderWay();
    if (PressCloseButton() || PressTopDialog()) return;
    TavrinGameView* view = TavrinGameView::instance.Get();
    if (!view) {
        Lift();
        return;
    }
    if (view->gameStep == GameStep::Win && wonView_.Get() != view) {
        wonView_ = eng::Ref<TavrinGameView>(view);
        ++levelsWon_;
        eng::Log::Info("AutoPlayer: level " + std::to_string(view->levelId) + " won, " +
                       std::to_string(levelsWon_) + " so far");
    }
    if (view->gameStep != GameStep::Start && view->gameStep != GameStep::StageWin) {
        Lift();
        return;
    }
    if (PressNext(*view)) return;
    if (view->gameStep == GameStep::Start) PlayStage(*view);
}

void AutoPlayer::OnDestroy() {
    Lift();
}

bool AutoPlayer::PressCloseButton() {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    eng::SceneObject* shown = nullptr;
    for (const std::string& path : closeButtons) {
        eng::SceneObject* button = scene ? scene->Find(path) : nullptr;
        if (button && button->ActiveInHierarchy()) {
            shown = button;
            break;
        }
    }
    // A video asked for is watched to its reward before it is closed.
    if (shown && videoUnderWay_ && !VideoPlayedOut()) {
        Lift();
        closeTime_ = 0;
        return true;
    }
    return PressOnceSettled(shown, closeTime_);
}

bool AutoPlayer::VideoPlayedOut() const {
    if (videoLabel.empty()) return true;
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    eng::SceneObject* object = scene ? scene->Find(videoLabel) : nullptr;
    const auto* label = object ? object->GetComponent<eng::Label>() : nullptr;
    return !label || label->text == videoEndedText;
}

bool AutoPlayer::PressTopDialog() {
    DialogManager* dialogs = DialogManager::Existing();
    eng::SceneObject* top =
        dialogs && !dialogs->dialogStack.empty() ? dialogs->dialogStack.back().Get() : nullptr;
    if (!top) {
        dialogTime_ = 0;
        return false;
    }
    // Nothing under a dialog is played; while a video asked for plays, its own close button is
    // the way on.
    Lift();
    eng::SceneObject* button = videoUnderWay_ ? nullptr : WayOn(*top);
    if (!button || !button->ActiveInHierarchy()) {
        dialogTime_ = 0;
        return true;
    }
    dialogTime_ += eng::Time::UnscaledDeltaTime();
    if (dialogTime_ < DialogSettleSeconds) return true;
    dialogTime_ = 0;
    if (top->GetComponent<TavrinGetSkinComponent>()) skinVideoAsked_ = eng::Ref<eng::SceneObject>(top);
    eng::Log::Info("AutoPlayer: presses " + top->Name() + "/" + button->Name());
    Tap(*button);
    return true;
}

bool AutoPlayer::VideoUnderWay() {
    const StoreMan* store = StoreMan::Existing();
    if (!store || !store->watchAdsAction) {
        videoWait_ = 0;
        return false;
    }
    // A video that never reports its end is given up on, as a person gives up on a stuck screen.
    videoWait_ += eng::Time::UnscaledDeltaTime();
    return videoWait_ < VideoPatienceSeconds;
}

eng::SceneObject* AutoPlayer::WayOn(eng::SceneObject& dialog) {
    // One template carries the win dialog and the payout face: the face shown tells which opened.
    if (auto* result = dialog.GetComponent<TavrinResultComponent>()) {
        eng::SceneObject* face = result->successView.Get();
        // The payout face pays once; after the claim the view chains on by itself.
        if (face && face->ActiveInHierarchy()) return result->isClaiming ? nullptr : face->FindChild("Claim");
    }
    if (auto* win = dialog.GetComponent<WipeResultComponent>()) return win->btnNext.Get();
    if (dialog.GetComponent<TavrinGetSkinComponent>()) {
        // The video wins the skin; a dialog still up once its video is over got none.
        return dialog.FindChild(skinVideoAsked_.Get() == &dialog ? "Close" : "WatchAds");
    }
    if (dialog.GetComponent<GetItemComponent>()) return dialog.FindChild("Ok");
    // A notice (no video ready, say) is read and let go.
    if (auto* notice = dialog.GetComponent<NoticeComponent>()) {
        eng::SceneObject* single = notice->ndYesParent.Get();
        if (single && single->ActiveInHierarchy()) return single->FindChild("Ok");
        return notice->ndClose.Get();
    }
    if (auto* room = dialog.GetComponent<TavrinBoxComponent>()) {
        if (room->isClaiming) return nullptr;
        if (GameMan::Instance()->currentKeyCount > 0) {
            for (const eng::Ref<eng::SceneObject>& cell : room->cells) {
                eng::SceneObject* chest = cell.Get();
                const auto* box = chest ? chest->GetComponent<TavrinBoxItemComponent>() : nullptr;
                if (box && !box->opened) return chest;
            }
        }
        eng::SceneObject* completed = room->ndAllCompleted.Get();
        return completed && completed->ActiveInHierarchy() ? completed : dialog.FindChild("Close");
    }
    return nullptr;
}

bool AutoPlayer::PressOnceSettled(eng::SceneObject* button, float& shownFor) {
    if (!button || !button->ActiveInHierarchy()) {
        shownFor = 0;
        return false;
    }
    Lift();
    // Unscaled: a button over a paused game still gets pressed.
    shownFor += eng::Time::UnscaledDeltaTime();
    if (shownFor < DialogSettleSeconds) return true;
    // Pressed once; should the button stay, the next press waits as long again.
    shownFor = 0;
    Tap(*button);
    return true;
}

bool AutoPlayer::PressNext(const TavrinGameView& view) {
    eng::SceneObject* next = view.nextButton.Get();
    if (!next || !next->ActiveInHierarchy()) {
        nextShownTime_ = 0;
        return false;
    }
    nextShownTime_ += eng::Time::DeltaTime();
    // A stage still being played is swept a little longer for a perfect pane.
    if (view.gameStep == GameStep::Start && nextShownTime_ < SweepPastNextSeconds) return false;
    nextShownTime_ = 0;
    Lift();
    Tap(*next);
    return true;
}

void AutoPlayer::PlayStage(TavrinGameView& view) {
    if (stageView_.Get() != &view || stage_ != view.cleanStep) {
        Lift();
        stageView_ = eng::Ref<TavrinGameView>(&view);
        stage_ = view.cleanStep;
        stageTime_ = 0;
        strokes_ = 0;
        pause_ = 0;
    }
    stageTime_ += eng::Time::DeltaTime();
    if (stageTime_ < SlideInSeconds) return;
    // Past the threshold the bot keeps sweeping, as a player who wants every speck does, until
    // the Next button shows or the pane is perfect.
    const CleaningStage* played = view.CurrentStage();
    if (!played || played->stopCheck) {
        Lift();
        return;
    }
    if (stroking_) {
        AdvanceStroke();
        return;
    }
    if (pause_ > 0) {
        pause_ -= eng::Time::DeltaTime();
        return;
    }
    const StageTool stage = ToolFor(view);
    if (stage.tool) StartStroke(view, stage);
}

AutoPlayer::StageTool AutoPlayer::ToolFor(const TavrinGameView& view) {
    StageTool stage;
    switch (view.cleanStep) {
        case CleanStep::Step1:
            stage = {view.scraper.Get(), {0, 0}, true, 0.9f, 0.5f};
            break;
        case CleanStep::Step2:
            // A bubble's foam is full only inside an ellipse of about 0.94 x 0.83 world units
            // (half sizes) and soft around it, where the stamps of neighbours meet short of full
            // foam: one bubble a unit along lines a unit apart leaves no such gap anywhere, so the
            // first pass foams the whole pane. The lines run on past the sides by half a bubble
            // step, so that a bubble lands beyond each end of every line and the rim is foamed too.
            stage = {view.cleaner.Get(), {0, PaintCleaner::BubbleHeight}, false, 1.0f, 0.2f, 1.0f, 0.5f};
            break;
        case CleanStep::Step3:
            stage = {view.brush.Get(), {0, 0}, false, 0.9f, 0.45f};
            break;
    }
    return stage;
}

void AutoPlayer::StartStroke(const TavrinGameView& view, const StageTool& stage) {
    TavrinLevelComponent* level = view.levelComp.Get();
    eng::SceneObject* frame = level ? level->frame.Get() : nullptr;
    auto* renderer = frame ? frame->GetComponent<eng::MeshRenderer>() : nullptr;
    eng::Camera* camera = eng::Camera::Main();
    if (!renderer || !renderer->mesh || !camera) return;
    // The frame sits at the level's origin, unscaled, so its mesh bounds are the pane in the world.
    const eng::Bounds& bounds = renderer->mesh->LocalBounds();
    glm::vec2 low = glm::vec2(bounds.min) - PaneMargin;
    glm::vec2 high = glm::vec2(bounds.max) + PaneMargin;

    // Passes alternate between the stage's two sweeps, every other pair between the lines of the last.
    const bool columns = (strokes_ % 2 == 0) == stage.columnsFirst;
    const int along = columns ? 1 : 0;
    low[along] -= stage.overrun;
    high[along] += stage.overrun;
    const float phase = (strokes_ / 2) % 2 == 0 ? 0.0f : 0.5f;
    const std::vector<glm::vec2> toolPath = columns ? StrokePlanner::Columns(low, high, stage.spacing, phase)
                                                    : StrokePlanner::Rows(low, high, stage.spacing, phase);
    ++strokes_;

    // The tool follows the finger by relative steps, so the finger may go down anywhere: the
    // whole stroke is placed around the screen's middle so it stays on screen.
    const glm::vec2 start = glm::vec2(stage.tool->GetTransform().Position()) + stage.offset;
    glm::vec2 pathLow = start;
    glm::vec2 pathHigh = start;
    for (glm::vec2 p : toolPath) {
        pathLow = glm::min(pathLow, p);
        pathHigh = glm::max(pathHigh, p);
    }
    const glm::vec2 pixels(camera->PixelSize());
    const glm::vec2 middle(camera->ScreenToWorldPoint({pixels * 0.5f, 0}));
    const glm::vec2 shift = middle - (pathLow + pathHigh) * 0.5f;
    path_.clear();
    for (glm::vec2 p : toolPath) path_.push_back(p + shift);
    nextGoal_ = 0;
    finger_ = start + shift;
    step_ = stage.markSpacing > 0 ? stage.markSpacing / static_cast<float>(FramesPerBubble()) : stage.step;
    stroking_ = true;
    if (eng::Input* input = eng::Services::Require<eng::Input>("the bot's fingers"))
        input->FingerDown(FingerId, Pixel(finger_));
}

int AutoPlayer::FramesPerBubble() {
    // The sprayer makes a bubble once more than PaintInterval has passed since the last one: on
    // the first frame past it.
    const float dt = eng::Time::DeltaTime();
    if (dt <= 0) return 1;
    return static_cast<int>(std::floor(PaintCleaner::PaintInterval / dt)) + 1;
}

void AutoPlayer::AdvanceStroke() {
    while (nextGoal_ < path_.size() && glm::distance(finger_, path_[nextGoal_]) <= 1e-4f) ++nextGoal_;
    if (nextGoal_ >= path_.size()) {
        Lift();
        pause_ = PauseBetweenStrokes;
        return;
    }
    const glm::vec2 d = path_[nextGoal_] - finger_;
    const float length = glm::length(d);
    finger_ += length > step_ ? d * (step_ / length) : d;
    if (eng::Input* input = eng::Services::Require<eng::Input>("the bot's fingers"))
        input->FingerMove(FingerId, Pixel(finger_));
}

void AutoPlayer::Lift() {
    if (!stroking_) return;
    stroking_ = false;
    if (eng::Input* input = eng::Services::Require<eng::Input>("the bot's fingers"))
        input->FingerUp(FingerId, Pixel(finger_));
}

void AutoPlayer::Tap(const eng::SceneObject& element) {
    const auto* rect = element.GetComponent<eng::RectTransform>();
    if (!rect) return;
    const eng::Rect r = rect->ScreenRect();
    tapAt_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (eng::Input* input = eng::Services::Require<eng::Input>("the bot's fingers"))
        input->FingerDown(FingerId, tapAt_);
    tapping_ = true;
}

glm::vec2 AutoPlayer::Pixel(glm::vec2 world) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return world;
    const glm::vec3 p = camera->WorldToScreenPoint({world, 0});
    return {p.x, p.y};
}

}  // namespace game
