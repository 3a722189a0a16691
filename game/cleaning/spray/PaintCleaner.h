#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "game/cleaning/stage/CleaningStage.h"

namespace game {

// The spray stage: while a finger is down the sprayer leaves a foam bubble above itself every
// 0.2 s; the cleaner camera collects the bubbles into the cleaner mask, which the view's
// `cleanerProgress` meter measures. The bubbles are children of this component's object.
class PaintCleaner : public CleaningStage {
    ENG_COMPONENT("PaintCleaner")
  public:
    static constexpr const char* BubblePath = "Prefabs/LevelItems/Bubble";  // under the game prefix
    static constexpr const char* SpraySound = "Spray1";
    static constexpr float PaintInterval = 0.2f;
    static constexpr float BubbleHeight = 5;
    static constexpr float BubbleZ = -0.05f;
    static constexpr float ToolMaxStep = 2;

    static inline eng::Ref<PaintCleaner> Instance;

    float lastPaintTime = 0;

    static void Reflect(auto& /*t*/) {}

    void Awake() override;
    void OnDestroy() override;

    CleanStep Step() const override { return CleanStep::Step2; }
    void StopWork() override;
    bool OnTouchBegan(glm::vec2 touchPosition, int touchId) override;
    void OnTouchEnd(glm::vec2 touchPosition, int touchId) override;
    // Puts the sprayer back at its rest place at once.
    void ResetScraper() { tool_.ReturnToRest(); }
    // Makes one bubble for the sprayer at world position cleanerPos.
    void Paint(glm::vec3 cleanerPos);

    Progress* Meter() const override;

  protected:
    bool PassedThreshold(float progress) const override;
    float MaxStep() const override { return ToolMaxStep; }
    // Where its bubbles land: BubbleHeight above its origin.
    glm::vec2 WorkOffset() const override { return {0, BubbleHeight}; }
    // The sprayer keeps its depth.
    void MoveTool(const glm::vec3& step) override;
    void EveryFrame() override {
        RetireDrawnStamps();
        TrimBubbles();
    }
    // A bubble every PaintInterval while a finger is down.
    void WorkFrame() override;

  private:
    // A bubble's foam stamp needs drawing into the cleaner mask only once: the mask keeps what
    // was drawn (the game's cleaner camera never clears it during a level) and the stamps blend
    // by maximum, so drawing one again changes nothing. After the frame that drew it, the stamp
    // is switched off; otherwise a minute of spraying would redraw hundreds of stamps every frame.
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
