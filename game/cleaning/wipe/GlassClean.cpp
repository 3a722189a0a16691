/*
 * Runs the glass-wiping stage on top of the shared stage base, taking its camera, mask, brush and
 * meter from the live game view. A touch shows the brush mask and starts a wiping sound. Movement
 * is cut into short stamps, each rendered through the glass camera and used to turn the tool along
 * its path. Lifting the finger hides the mask, stops the sound and forgets the path.
 */
#include "game/cleaning/wipe/GlassClean.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/Constant.h"

namespace game {

void GlassClean::Awake() {
    Instance = this;
    TavrinGameView* view = TavrinGameView::instance.Get();
    if (view) {
        glassCamera = view->glassCamera;
        brushMask = view->brushMask;
    }
    if (eng::SceneObject* mask = brushMask.Get()) mask->SetActive(false);
    eng::SceneObject* brush = view ? view->brush.Get() : nullptr;
    if (!brush) {
        eng::Log::Warning("GlassClean: the game view has no brush");
        return;
    }
    tool_.Take(view->brush, brush->GetTransform().Position());
    FitRestToLevel();
}

void GlassClean::OnDestroy() {
    // A newer stage may already have put itself here, so only its own entry is cleared.
    if (Instance == this) Instance.Reset();
    StopSound();
}

void GlassClean::StopWork() {
    StopSound();
    CleaningStage::StopWork();
}

Progress* GlassClean::Meter() const {
    const TavrinGameView* view = TavrinGameView::instance.Get();
    return view ? view->glassProgress.Get() : nullptr;
}

bool GlassClean::PassedThreshold(float progress) const {
    return progress >= Tavrin::Constant::GlassPercent;
}

void GlassClean::OnArrived() {
    if (TavrinGameView* view = TavrinGameView::instance.Get()) {
        if (MaterialMan* manager = view->manager.Get()) manager->StartWork();
    }
}

void GlassClean::WorkFrame() {
    if (!hasTouch || elpasedTime - lastVibrateTime < VibrateInterval) return;
    lastVibrateTime = elpasedTime;
    StageSounds::VibrateLight();
}

void GlassClean::StopSound() {
    StageSounds::Stop(SoundPrefix + std::to_string(audioId));
}

bool GlassClean::OnTouchBegan(glm::vec2 touchPosition, int touchId) {
    // Placed and rendered before the mask shows: the stroke's first stamp comes with its first move.
    CleaningStage::OnTouchBegan(touchPosition, touchId);
    StageSounds::VibrateLight();
    lastVibrateTime = elpasedTime;
    // Must come before the new draw: the sound's name is built from audioId, so the old one could
    // no longer be stopped.
    StopSound();
    audioId = eng::Random::Range(1, 4);
    StageSounds::Play(SoundPrefix + std::to_string(audioId));
    if (eng::SceneObject* mask = brushMask.Get()) mask->SetActive(true);
    return true;
}

void GlassClean::OnTouchEnd(glm::vec2 touchPosition, int touchId) {
    if (!hasTouch) return;
    StopSound();
    // Otherwise the next stroke's first heading would be measured from this stroke's path.
    brushPosCache.clear();
    if (eng::SceneObject* mask = brushMask.Get()) mask->SetActive(false);
    CleaningStage::OnTouchEnd(touchPosition, touchId);
}

void GlassClean::MoveTool(const glm::vec3& step) {
    // A step of 2.5 spacings gives three equal stamps, so a fast stroke leaves no wide gaps; a
    // zero step still gives one.
    const int stamps = std::max(1, static_cast<int>(std::ceil(glm::length(step) / StampSpacing)));
    for (int i = 0; i < stamps; ++i) StampStep(step / static_cast<float>(stamps));
}

void GlassClean::StampStep(const glm::vec3& step) {
    eng::SceneObject* tool = tool_.Tool();
    if (!tool) return;
    eng::Transform& t = tool->GetTransform();
    const glm::vec3 c = t.Position();
    const glm::vec3 target(c.x + step.x, c.y + step.y, c.z);
    // Repeated positions are not stored, so a resting tool keeps its older points and its heading.
    if (brushPosCache.empty() || brushPosCache.back() != target) {
        brushPosCache.push_back(target);
        if (brushPosCache.size() > BrushCacheSize) brushPosCache.erase(brushPosCache.begin());
    }
    t.SetPosition(target);
    if (eng::Camera* camera = glassCamera.Get()) camera->Render();
    const glm::vec3 motion = target - brushPosCache.front();
    // A stroke's first stamp has no motion, and normalizing zero would give NaN; the zero vector
    // yields angle 0.
    const glm::vec3 d = glm::dot(motion, motion) > 0 ? glm::normalize(motion) : glm::vec3(0);
    const float a = AngleSigned(d, {0, 1, 0}, {0, 0, 1});
    t.SetLocalEulerAngles({0, 0, -a});
}

// Signed degrees from v1 to v2 around n: motion along +x against +y gives 90, so the tool is set
// to -90.
float GlassClean::AngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n) {
    return std::atan2(glm::dot(n, glm::cross(v1, v2)), glm::dot(v1, v2)) * 57.29578f;
}

}  // namespace game
