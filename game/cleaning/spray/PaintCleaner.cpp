/*
 * Turns a held finger into a trail of bubbles and keeps the cost of that trail down. WorkFrame
 * times the bubbles and Paint makes each one, entering its renderer in freshStamps_ and its object
 * in bubbles_. On later frames RetireDrawnStamps switches the renderer off, and TrimBubbles waits
 * for that before destroying the object. The spray sound starts with a stroke and is stopped when
 * the stroke ends, the stage stops or the component is destroyed.
 */
#include "game/cleaning/spray/PaintCleaner.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/Constant.h"
#include "game/core/quality/GraphicsQuality.h"

namespace game {

void PaintCleaner::Awake() {
    Instance = this;
    TavrinGameView* view = TavrinGameView::instance.Get();
    eng::SceneObject* cleaner = view ? view->cleaner.Get() : nullptr;
    if (!cleaner) {
        eng::Log::Warning("PaintCleaner: the game view has no cleaner");
        return;
    }
    tool_.Take(view->cleaner, cleaner->GetTransform().Position());
    // Comes after Take, since it adjusts the rest place of the tool just taken.
    FitRestToLevel();
}

void PaintCleaner::OnDestroy() {
    // Another stage may have put itself in Instance since; only this one's own entry is cleared.
    if (Instance == this) Instance.Reset();
    StageSounds::Stop(SpraySound);
}

void PaintCleaner::StopWork() {
    StageSounds::Stop(SpraySound);
    // The base call cancels a slide-in still under way, so it has to come before the slide-out
    // starts.
    CleaningStage::StopWork();
    tool_.SlideOut();
}

Progress* PaintCleaner::Meter() const {
    const TavrinGameView* view = TavrinGameView::instance.Get();
    return view ? view->cleanerProgress.Get() : nullptr;
}

bool PaintCleaner::PassedThreshold(float progress) const {
    return progress > Tavrin::Constant::CleanerPercent;
}

void PaintCleaner::WorkFrame() {
    // elpasedTime also runs between strokes, so a finger returning after a pause sprays at once,
    // while quick taps still wait out the interval. The gap ends on a whole frame: with 0.03 s
    // frames a bubble comes every seventh, after 0.21 s.
    if (!hasTouch || elpasedTime - lastPaintTime <= PaintInterval) return;
    lastPaintTime = elpasedTime;
    if (eng::SceneObject* tool = tool_.Tool()) Paint(tool->GetTransform().Position());
}

bool PaintCleaner::OnTouchBegan(glm::vec2 touchPosition, int touchId) {
    CleaningStage::OnTouchBegan(touchPosition, touchId);
    // A second finger also lands here; stopping first restarts the loop instead of asking for
    // another on top.
    StageSounds::Stop(SpraySound);
    StageSounds::PlayLooped(SpraySound);
    return true;
}

void PaintCleaner::OnTouchEnd(glm::vec2 touchPosition, int touchId) {
    if (!hasTouch) return;
    StageSounds::Stop(SpraySound);
    // The next stroke therefore starts from the rest place, because HandleScraper reads the tool's
    // position when a finger goes down.
    ResetScraper();
    CleaningStage::OnTouchEnd(touchPosition, touchId);
}

void PaintCleaner::MoveTool(const glm::vec3& step) {
    if (eng::SceneObject* tool = tool_.Tool()) tool_.StepTo(step, tool->GetTransform().Position().z);
}

void PaintCleaner::Paint(glm::vec3 cleanerPos) {
    auto bubbleTemplate = eng::Resources::Load<eng::Template>(AppConstant::GamePrefix() + BubblePath);
    if (!bubbleTemplate) return;  // Resources has named the missing path
    eng::SceneObject* bubble = eng::Instantiate(bubbleTemplate);
    if (!bubble) return;
    eng::Transform& t = bubble->GetTransform();
    t.SetPosition(glm::vec3(0));
    t.SetRotation(glm::quat(1, 0, 0, 0));
    bubble->SetParent(&GetSceneObject(), true);
    // Only x and y follow the sprayer: one at (1, 2) leaves its bubble at (1, 7), at the fixed
    // depth BubbleZ.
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
        // A stamp made in frame 100 stays enabled through that frame's drawing and is switched off
        // in frame 101 at the earliest.
        if (fresh.madeInFrame >= frame) return false;
        stamp->SetEnabled(false);
        return true;
    });
}

void PaintCleaner::TrimBubbles() {
    const GraphicsQuality* quality = GraphicsQuality::Instance();
    const int32_t limit = quality ? quality->Preset().maxFoamBubbles : 0;
    // Dropping dead references first keeps the count true and lets the loop below use each entry
    // without a null check.
    std::erase_if(bubbles_, [](const eng::Ref<eng::SceneObject>& bubble) { return !bubble; });
    // A limit of zero, or no quality service, means no trimming.
    if (limit <= 0 || static_cast<int32_t>(bubbles_.size()) <= limit) return;
    size_t excess = bubbles_.size() - static_cast<size_t>(limit);
    size_t removed = 0;
    for (size_t i = 0; i < bubbles_.size() && removed < excess; ++i) {
        eng::SceneObject* bubble = bubbles_[i].Get();
        const auto* stamp = bubble->GetComponent<eng::Renderer>();
        // A stamp still enabled has not reached the mask yet; it must stay until it has.
        if (stamp && stamp->Enabled()) break;
        if (eng::Scene* scene = bubble->GetScene()) scene->Destroy(bubble);
        // Emptied rather than erased, so the indices hold during the loop and the bubble is not
        // destroyed twice; the next call drops the entry. With 43 bubbles and a limit of 40,
        // entries 0 to 2 go.
        bubbles_[i].Reset(nullptr);
        ++removed;
    }
}

}  // namespace game
