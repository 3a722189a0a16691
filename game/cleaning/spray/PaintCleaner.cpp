#include "game/cleaning/spray/PaintCleaner.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/FingerRay.h"
#include "game/cleaning/StageCheck.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/TouchRouter.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/Constant.h"
#include "game/core/quality/GraphicsPreset.h"

namespace game {

void PaintCleaner::Awake() {
    Instance = this;
    if (TavrinGameView* view = TavrinGameView::instance.Get()) cleaner = view->cleaner;
    if (eng::SceneObject* tool = cleaner.Get()) {
        tool->SetActive(false);
        cleanerStartPos = tool->GetTransform().Position();
        tool->GetTransform().SetPosition(cleanerStartPos + glm::vec3(SlideDistance, 0, 0));
    } else {
        eng::Log::Warning("PaintCleaner: the game view has no cleaner");
    }
}

void PaintCleaner::OnDestroy() {
    if (Instance == this) Instance.Reset();
    StageSounds::Stop(SpraySound);
}

void PaintCleaner::StartWork() {
    eng::SceneObject* tool = cleaner.Get();
    if (!tool) return;
    tool->SetActive(true);
    eng::Ref<PaintCleaner> self(this);
    slideIn_ = &eng::Tweens::Move(tool->GetTransform(), cleanerStartPos, SlideSeconds).OnComplete([self] {
        if (!self) return;
        self->stopped = false;
        if (TavrinGameView* view = TavrinGameView::instance.Get()) {
            if (Progress* meter = view->cleanerProgress.Get()) meter->StartWork();
        }
    });
}

void PaintCleaner::StopWork() {
    StageSounds::Stop(SpraySound);
    stopped = true;
    if (eng::Tween* slide = slideIn_.Get()) slide->Kill();
    if (TavrinGameView* view = TavrinGameView::instance.Get()) {
        if (Progress* meter = view->cleanerProgress.Get()) meter->StopWork();
    }
    if (eng::SceneObject* tool = cleaner.Get()) {
        eng::Transform& t = tool->GetTransform();
        eng::Tweens::Move(t, t.Position() + glm::vec3(-SlideDistance, 0, 0), SlideSeconds);
    }
}

float PaintCleaner::GetProgressPercent() const {
    TavrinGameView* view = TavrinGameView::instance.Get();
    Progress* meter = view ? view->cleanerProgress.Get() : nullptr;
    return meter ? meter->currentProgress : 0.0f;
}

void PaintCleaner::Update() {
    RetireDrawnStamps();
    TrimBubbles();
    if (stopped) return;
    elpasedTime += eng::Time::DeltaTime();
    StartTouch();
    if (hasTouch && elpasedTime - lastPaintTime > PaintInterval) {
        lastPaintTime = elpasedTime;
        if (eng::SceneObject* tool = cleaner.Get()) Paint(tool->GetTransform().Position());
    }
    CheckResult();
}

void PaintCleaner::StartTouch() {
    TouchRouter::Route(*this);
}

void PaintCleaner::CheckResult() {
    float progress = GetProgressPercent();
    StageCheck::Run(progress, progress > Tavrin::Constant::CleanerPercent, ended, stopCheck,
                    &TavrinGameView::OnCleanerCleanCompleted);
}

bool PaintCleaner::OnTouchBegan(glm::vec2 touchPosition, int /*touchId*/) {
    lastTouchPosition = touchPosition;
    hasTouch = true;
    HandleScraper(touchPosition, true);
    StageSounds::Stop(SpraySound);
    StageSounds::PlayLooped(SpraySound);
    return true;
}

void PaintCleaner::OnTouchMoved(glm::vec2 touchPosition, int /*touchId*/) {
    if (!hasTouch) return;
    if (!FingerRay::MovedFrom(lastTouchPosition, touchPosition)) return;
    HandleScraper(touchPosition, false);
    lastTouchPosition = touchPosition;
}

void PaintCleaner::OnTouchEnd(glm::vec2 /*touchPosition*/, int /*touchId*/) {
    if (!hasTouch) return;
    StageSounds::Stop(SpraySound);
    ResetScraper();
    hasTouch = false;
}

void PaintCleaner::HandleScraper(glm::vec2 touchPositon, bool start) {
    eng::SceneObject* tool = cleaner.Get();
    glm::vec3 step;
    if (!tool || !FingerRay::Follow(touchPositon, start, MaxStep, lastHitPosition, step)) return;
    eng::Transform& t = tool->GetTransform();
    glm::vec3 p = t.Position();
    t.SetPosition({p.x + step.x, p.y + step.y, p.z});
}

void PaintCleaner::ResetScraper() {
    if (eng::SceneObject* tool = cleaner.Get()) tool->GetTransform().SetPosition(cleanerStartPos);
}

void PaintCleaner::Paint(glm::vec3 cleanerPos) {
    auto bubbleTemplate = eng::Resources::Load<eng::Template>(AppConstant::GamePrefix + BubblePath);
    if (!bubbleTemplate) return;  // Resources has named the missing path
    eng::SceneObject* bubble = eng::Instantiate(bubbleTemplate);
    if (!bubble) return;
    eng::Transform& t = bubble->GetTransform();
    t.SetPosition(glm::vec3(0));
    t.SetRotation(glm::quat(1, 0, 0, 0));
    bubble->SetParent(&GetSceneObject(), true);
    t.SetPosition({cleanerPos.x, cleanerPos.y + BubbleHeight, BubbleZ});
    if (auto* stamp = bubble->GetComponent<eng::Renderer>())
        freshStamps_.push_back({eng::Ref<eng::Renderer>(stamp), eng::Time::FrameCount()});
    bubbles_.emplace_back(bubble);
    StageSounds::VibrateLight();
}

void PaintCleaner::RetireDrawnStamps() {
    if (freshStamps_.empty()) return;
    const TavrinGameView* view = TavrinGameView::instance.Get();
    const eng::Camera* camera = view ? view->cleanerCamera.Get() : nullptr;
    // Until the cleaner camera draws, nothing has reached the mask yet; a camera that clears its
    // target every frame needs every stamp every frame.
    if (!camera || !camera->IsActiveAndEnabled() || camera->clearFlags != eng::CameraClearFlags::Nothing)
        return;
    const int64_t frame = eng::Time::FrameCount();
    std::erase_if(freshStamps_, [frame](FreshStamp& fresh) {
        eng::Renderer* stamp = fresh.stamp.Get();
        if (!stamp) return true;
        if (fresh.madeInFrame >= frame) return false;
        stamp->SetEnabled(false);
        return true;
    });
}

void PaintCleaner::TrimBubbles() {
    const int32_t limit = GraphicsPreset::Current().maxFoamBubbles;
    std::erase_if(bubbles_, [](const eng::Ref<eng::SceneObject>& bubble) { return !bubble; });
    if (limit <= 0 || static_cast<int32_t>(bubbles_.size()) <= limit) return;
    size_t excess = bubbles_.size() - static_cast<size_t>(limit);
    size_t removed = 0;
    for (size_t i = 0; i < bubbles_.size() && removed < excess; ++i) {
        eng::SceneObject* bubble = bubbles_[i].Get();
        const auto* stamp = bubble->GetComponent<eng::Renderer>();
        // A stamp still enabled has not reached the mask yet; it must stay until it has.
        if (stamp && stamp->Enabled()) break;
        if (eng::Scene* scene = bubble->GetScene()) scene->Destroy(bubble);
        bubbles_[i].Reset(nullptr);
        ++removed;
    }
}

}  // namespace game
