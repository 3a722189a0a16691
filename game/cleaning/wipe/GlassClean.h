#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

// The wipe stage: the brush follows the finger by relative steps and turns along its motion;
// after every move the glass camera is rendered once, adding the brush's stamp (the view's
// `brushMask`, on the glass mask layer) to the glass mask that `glassProgress` measures.
class GlassClean : public eng::Component {
    ENG_COMPONENT("GlassClean")
  public:
    static constexpr const char* SoundPrefix = "CleanGlass";
    static constexpr float MaxStep = 0.5f;
    static constexpr size_t BrushCacheSize = 15;
    static constexpr float VibrateInterval = 0.2f;
    static constexpr float SlideDistance = 15;
    static constexpr float SlideSeconds = 0.5f;

    static inline eng::Ref<GlassClean> Instance;

    eng::Ref<eng::SceneObject> brush;
    eng::Ref<eng::SceneObject> brushMask;
    eng::Ref<eng::Camera> glassCamera;
    glm::vec2 lastTouchPosition{0};
    glm::vec3 lastHitPosition{0};
    bool hasTouch = false;
    bool stopped = true;
    std::vector<glm::vec3> brushPosCache;
    bool ended = false;
    float elpasedTime = 0;
    bool stopCheck = false;
    float lastVibrateTime = 0;
    glm::vec3 brushStartPos{0};
    int32_t audioId = 0;

    static void Reflect(auto& /*t*/) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartWork();
    void StopWork();
    float GetProgressPercent() const;
    bool OnTouchBegan(glm::vec2 touchPosition, int touchId);
    void OnTouchMoved(glm::vec2 touchPosition, int touchId);
    void OnTouchEnd(glm::vec2 touchPosition, int touchId);
    void HandleScraper(glm::vec2 touchPositon, bool start);
    // Degrees from v1 to v2 about n, signed by the turn's sense.
    static float AngleSigned(const glm::vec3& v1, const glm::vec3& v2, const glm::vec3& n);

  private:
    void StartTouch();

    eng::Ref<eng::Tween> slideIn_;
    void CheckResult();
    void UpdateVibrate();
    void StopSound();
};

}  // namespace game
