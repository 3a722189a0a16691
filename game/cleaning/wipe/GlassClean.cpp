#include "game/cleaning/wipe/GlassClean.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/FingerRay.h"
#include "game/cleaning/StageCheck.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/TouchRouter.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/Constant.h"

namespace game {

void GlassClean::Awake() {
    Instance = this;
    if (TavrinGameView* view = TavrinGameView::instance.Get()) {
        glassCamera = view->glassCamera;
        brush = view->brush;
        brushMask = view->brushMask;
    }
    if (eng::SceneObject* mask = brushMask.Get()) mask->SetActive(false);
    if (eng::SceneObject* tool = brush.Get()) {
        tool->SetActive(false);
        brushStartPos = tool->GetTransform().Position();
        tool->GetTransform().SetPosition(brushStartPos + glm::vec3(SlideDistance, 0, 0));
    } else {
        eng::Log::Warning("GlassClean: the game view has no brush");
    }
}

void GlassClean::OnDestroy() {
    if (Instance == this) Instance.Reset();
    StopSound();
}

void GlassClean::StartWork() {
    eng::SceneObject* tool = brush.Get();
    if (!tool) return;
    tool->SetActive(true);
    eng::Ref<GlassClean> self(this);
    slideIn_ = &eng::Tweens::Move(tool->GetTransform(), brushStartPos, SlideSeconds).OnComplete([self] {
        if (!self) return;
        self->stopped = false;
        if (TavrinGameView* view = TavrinGameView::instance.Get()) {
            if (MaterialMan* manager = view->manager.Get()) manager->StartWork();
            if (Progress* meter = view->glassProgress.Get()) meter->StartWork();
        }
    });
}

void GlassClean::StopWork() {
    StopSound();
    if (eng::Tween* slide = slideIn_.Get()) slide->Kill();
    if (TavrinGameView* view = TavrinGameView::instance.Get()) {
        if (Progress* meter = view->glassProgress.Get()) meter->StopWork();
    }
    stopped = true;
}

float GlassClean::GetProgressPercent() const {
    TavrinGameView* view = TavrinGameView::instance.Get();
    Progress* meter = view ? view->glassProgress.Get() : nullptr;
    return meter ? meter->currentProgress : 0.0f;
}

void GlassClean::Update() {
    if (stopped) return;
    elpasedTime += eng::Time::DeltaTime();
    StartTouch();
    CheckResult();
    UpdateVibrate();
}

void GlassClean::StartTouch() {
    TouchRouter::Route(*this);
}

void GlassClean::CheckResult() {
    float progress = GetProgressPercent();
    StageCheck::Run(progress, progress >= Tavrin::Constant::GlassPercent, ended, stopCheck,
                    &TavrinGameView::OnGlassCleanCompleted);
}

void GlassClean::UpdateVibrate() {
    if (!hasTouch || elpasedTime - lastVibrateTime < VibrateInterval) return;
    lastVibrateTime = elpasedTime;
    StageSounds::VibrateLight();
}

void GlassClean::StopSound() {
    StageSounds::Stop(SoundPrefix + std::to_string(audioId));
}

bool GlassClean::OnTouchBegan(glm::vec2 touchPosition, int /*touchId*/) {
    lastTouchPosition = touchPosition;
    hasTouch = true;
    // Placed and rendered before the mask shows: the stroke's first stamp comes with its first move.
    HandleScraper(touchPosition, true);
    StageSounds::VibrateLight();
    lastVibrateTime = elpasedTime;
    StopSound();
    audioId = eng::Random::Range(1, 4);
    StageSounds::Play(SoundPrefix + std::to_string(audioId));
    if (eng::SceneObject* mask = brushMask.Get()) mask->SetActive(true);
    return true;
}

void GlassClean::OnTouchMoved(glm::vec2 touchPosition, int /*touchId*/) {
    if (!hasTouch) return;
    if (!FingerRay::MovedFrom(lastTouchPosition, touchPosition)) return;
    HandleScraper(touchPosition, false);
    lastTouchPosition = touchPosition;
}

void GlassClean::OnTouchEnd(glm::vec2 /*touchPosition*/, int /*touchId*/) {
    if (!hasTouch) return;
    StopSound();
    brushPosCache.clear();
    if (eng::SceneObject* mask = brushMask.Get()) mask->SetActive(false);
    hasTouch = false;
}

void GlassClean::HandleScraper(glm::vec2 touchPositon, bool start) {
    eng::SceneObject* tool = brush.Get();
    glm::vec3 step;
    if (!tool || !FingerRay::Follow(touchPositon, start, MaxStep, lastHitPosition, step)) return;
    eng::Transform& t = tool->GetTransform();
    glm::vec3 c = t.Position();
    glm::vec3 target(c.x + step.x, c.y + step.y, c.z);
    if (brushPosCache.empty() || brushPosCache.back() != target) {
        brushPosCache.push_back(target);
        if (brushPosCache.size() > BrushCacheSize) brushPosCache.erase(brushPosCache.begin());
    }
    t.SetPosition(target);
    if (eng::Camera* camera = glassCamera.Get()) camera->Render();
    glm::vec3 motion = target - brushPosCache.front();
    glm::vec3 d = glm::dot(motion, motion) > 0 ? glm::normalize(motion) : glm::vec3(0);
    float a = AngleSigned(d, {0, 1, 0}, {0, 0, 1});
    t.SetLocalEulerAngles({0, 0, -a});
}

float GlassClean::AngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n) {
    return std::atan2(glm::dot(n, glm::cross(v1, v2)), glm::dot(v1, v2)) * 57.29578f;
}

}  // namespace game
