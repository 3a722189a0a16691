#include "game/cleaning/scrape/DirtyClean.h"

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/FingerRay.h"
#include "game/cleaning/TouchRouter.h"
#include "game/cleaning/scrape/ObstacleGroup.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/Constant.h"

namespace game {

void DirtyClean::Awake() {
    Instance = this;
    if (TavrinGameView* view = TavrinGameView::instance.Get()) scraper = view->scraper;
    obstacleCount = 0;
    for (const auto& child : GetSceneObject().Children()) {
        if (auto* group = child->GetComponent<ObstacleGroup>()) obstacleCount += group->count;
    }
    if (obstacleCount <= 0) eng::Log::Warning("DirtyClean: the scrape stage declares no pieces");
    if (eng::SceneObject* tool = scraper.Get()) {
        tool->SetActive(false);
        glm::vec3 p = tool->GetTransform().Position();
        scraperStartPos = {p.x, p.y, nonWorkZ};
        tool->GetTransform().SetPosition(scraperStartPos + glm::vec3(SlideDistance, 0, 0));
    } else {
        eng::Log::Warning("DirtyClean: the game view has no scraper");
    }
}

void DirtyClean::OnDestroy() {
    if (Instance == this) Instance.Reset();
}

void DirtyClean::StartWork() {
    eng::SceneObject* tool = scraper.Get();
    if (!tool) return;
    tool->SetActive(true);
    eng::Ref<DirtyClean> self(this);
    slideIn_ = &eng::Tweens::Move(tool->GetTransform(), scraperStartPos, SlideSeconds).OnComplete([self] {
        if (self) self->stopped = false;
    });
}

void DirtyClean::StopWork() {
    stopped = true;
    // A stage left while its scraper is still sliding in must not come back to life when the
    // slide ends.
    if (eng::Tween* slide = slideIn_.Get()) slide->Kill();
    if (eng::SceneObject* tool = scraper.Get()) {
        eng::Transform& t = tool->GetTransform();
        eng::Tweens::Move(t, t.Position() + glm::vec3(-SlideDistance, 0, 0), SlideSeconds);
    }
}

float DirtyClean::GetProgressPercent() const {
    if (obstacleCount <= 0) return 0;
    return static_cast<float>(completedObstacleCount) / static_cast<float>(obstacleCount);
}

void DirtyClean::OnSubObstacle() {
    completedObstacleCount += 1;
    float r = GetProgressPercent();
    TavrinGameView* view = TavrinGameView::instance.Get();
    if (r >= 1) {
        if (view) view->OnPerfect();
        StopWork();
    } else if (!ended && r > Tavrin::Constant::DirtyPercent) {
        ended = true;
        if (view) view->OnDirtyCleanCompleted();
    }
}

void DirtyClean::Update() {
    if (stopped) return;
    StartTouch();
}

void DirtyClean::StartTouch() {
    TouchRouter::Route(*this);
}

bool DirtyClean::OnTouchBegan(glm::vec2 touchPosition, int /*touchId*/) {
    lastTouchPosition = touchPosition;
    hasTouch = true;
    HandleScraper(touchPosition, true);
    return true;
}

void DirtyClean::OnTouchMoved(glm::vec2 touchPosition, int /*touchId*/) {
    if (!hasTouch) return;
    if (!FingerRay::MovedFrom(lastTouchPosition, touchPosition)) return;
    HandleScraper(touchPosition, false);
    lastTouchPosition = touchPosition;
}

void DirtyClean::OnTouchEnd(glm::vec2 /*touchPosition*/, int /*touchId*/) {
    hasTouch = false;
}

void DirtyClean::HandleScraper(glm::vec2 touchPositon, bool start) {
    eng::SceneObject* tool = scraper.Get();
    glm::vec3 step;
    if (!tool || !FingerRay::Follow(touchPositon, start, MaxStep, lastHitPosition, step)) return;
    eng::Transform& t = tool->GetTransform();
    glm::vec3 p = t.Position();
    t.SetPosition({p.x + step.x, p.y + step.y, workZ});
}

}  // namespace game
