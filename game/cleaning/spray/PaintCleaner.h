#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

// The spray stage: while a finger is down the sprayer leaves a foam bubble above itself every
// 0.2 s; the cleaner camera collects the bubbles into the cleaner mask, which the view's
// `cleanerProgress` meter measures. The bubbles are children of this component's object.
class PaintCleaner : public eng::Component {
    ENG_COMPONENT("PaintCleaner")
  public:
    static constexpr const char* BubblePath = "Prefabs/LevelItems/Bubble";  // under the game prefix
    static constexpr const char* SpraySound = "Spray1";
    static constexpr float PaintInterval = 0.2f;
    static constexpr float BubbleHeight = 5;
    static constexpr float BubbleZ = -0.05f;
    static constexpr float MaxStep = 2;
    static constexpr float SlideDistance = 15;
    static constexpr float SlideSeconds = 0.5f;

    static inline eng::Ref<PaintCleaner> Instance;

    eng::Ref<eng::SceneObject> cleaner;
    glm::vec2 lastTouchPosition{0};
    bool hasTouch = false;
    glm::vec3 cleanerStartPos{0};
    bool stopped = true;
    float elpasedTime = 0;
    float lastPaintTime = 0;
    glm::vec3 lastHitPosition{0};
    bool stopCheck = false;
    bool ended = false;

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
    void ResetScraper();
    void Paint(glm::vec3 cleanerPos);

  private:
    void StartTouch();

    eng::Ref<eng::Tween> slideIn_;
    void CheckResult();
    // A bubble's foam stamp needs drawing into the cleaner mask only once: the mask keeps what
    // was drawn (the game's cleaner camera never clears it during a level) and the stamps blend
    // by maximum, so drawing one again changes nothing. After the frame that drew it, the stamp is switched
    // off; otherwise a minute of spraying would redraw hundreds of stamps every frame.
    void RetireDrawnStamps();

    struct FreshStamp {
        eng::Ref<eng::Renderer> stamp;
        int64_t madeInFrame = 0;
    };
    std::vector<FreshStamp> freshStamps_;

    // The bubbles made, oldest first. Past the graphics preset's limit the oldest ones whose
    // foam is already in the mask are removed: the mask keeps their foam, the scene sheds them.
    void TrimBubbles();
    std::vector<eng::Ref<eng::SceneObject>> bubbles_;
};

}  // namespace game
