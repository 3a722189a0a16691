#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

// The scrape stage: the scraper follows the finger and knocks dirt pieces (TavrinObstacle) off
// the pane. Its direct children each carry an ObstacleGroup declaring their piece count.
class DirtyClean : public eng::Component {
    ENG_COMPONENT("DirtyClean")
  public:
    static constexpr float MaxStep = 2;
    static constexpr float SlideDistance = 15;
    static constexpr float SlideSeconds = 0.5f;

    static inline eng::Ref<DirtyClean> Instance;

    int32_t obstacleCount = 0;
    int32_t completedObstacleCount = 0;
    eng::Ref<eng::SceneObject> scraper;
    glm::vec2 lastTouchPosition{0};
    bool hasTouch = false;
    glm::vec3 scraperStartPos{0};
    bool stopped = true;
    glm::vec3 lastHitPosition{0};
    float workZ = -0.8f;
    float nonWorkZ = -3;
    bool ended = false;

    static void Reflect(auto& t) {
        t.Field("workZ", &DirtyClean::workZ);
        t.Field("nonWorkZ", &DirtyClean::nonWorkZ);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void StartWork();
    void StopWork();
    float GetProgressPercent() const;
    void OnSubObstacle();
    bool OnTouchBegan(glm::vec2 touchPosition, int touchId);
    void OnTouchMoved(glm::vec2 touchPosition, int touchId);
    void OnTouchEnd(glm::vec2 touchPosition, int touchId);
    void HandleScraper(glm::vec2 touchPositon, bool start);
    void ResetScraper() {}

  private:
    void StartTouch();

    eng::Ref<eng::Tween> slideIn_;
};

}  // namespace game
