#pragma once
#include <array>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "game/cleaning/feel/CosmeticRandom.h"
#include "game/core/constants/CleanStep.h"

namespace game {

class CleaningStage;
class StageInPlay;

// The small rewards of a stage's progress: each time the reading passes half way, and again
// when it passes the stage's threshold, twinkles pop over the glass the tool has just cleaned,
// a soft chime sounds and the progress bar glows. It only watches the stage in play (StageInPlay),
// its reading and its own threshold test; nothing of the stage's own timing depends on it.
class MilestoneFeel : public eng::Component {
    ENG_COMPONENT("MilestoneFeel")
  public:
    static constexpr float HalfWay = 0.5f;
    static constexpr const char* ChimeKey = "twinkle";
    // The threshold's chime is a fifth above the half-way one.
    static constexpr float ThresholdPitch = 1.5f;
    static constexpr float ChimeVolume = 0.6f;
    static constexpr int TwinkleCount = 7;
    // Seconds between two samples of where the tool has been, and how many are kept.
    static constexpr float TrailInterval = 0.1f;
    static constexpr size_t TrailLength = 24;
    static constexpr float TwinkleZ = -3.5f;

    std::shared_ptr<eng::Sprite> twinkleSprite;
    std::shared_ptr<eng::Sprite> glowSprite;
    // The fill of the bar that shows the stage's reading; the bar around it glows.
    eng::Ref<eng::UiImage> bar;

    static void Reflect(auto& t) {
        t.Field("twinkleSprite", &MilestoneFeel::twinkleSprite);
        t.Field("glowSprite", &MilestoneFeel::glowSprite);
        t.Field("bar", &MilestoneFeel::bar);
    }

    void Start() override;
    void Update() override;

    // How many rewards have played in this scene: half-way and threshold crossings together.
    int Rewards() const { return rewards; }

  private:
    void Reward(bool threshold, const CleaningStage& stage);
    void Twinkle(const CleaningStage& stage);
    void GlowBar();

    eng::Ref<StageInPlay> play;
    std::optional<CleanStep> watchedStep;
    bool passedHalf = false;
    bool passedThreshold = false;
    std::array<glm::vec3, TrailLength> toolTrail{};
    size_t trailCount = 0;
    size_t trailNext = 0;
    float sinceSample = 0;
    int rewards = 0;
    eng::Ref<eng::UiImage> glow;
    CosmeticRandom random{0x7417};
};

}  // namespace game
