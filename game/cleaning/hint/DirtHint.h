#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/CoverageGrid.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/effects/frames/FrameAnimator.h"

namespace game {

class CleaningStage;
class TavrinGameView;

// Shows where dirt is left. Once the stage being played reads past Constant::DirtHintFrom and
// no finger has moved for Constant::DirtHintStillSeconds, a soft glow pulses over each of the
// largest patches still dirty, until a finger moves again. The measured stages' patches come
// from their meter's masks as a 16x16 grid counted on the GPU and read back without a stall;
// the scrape stage's are the pieces still on the pane. The run's tuning (showDirtHint) turns it off.
// The game view adds it to itself.
class DirtHint : public eng::Component {
    ENG_COMPONENT("DirtHint")
  public:
    static constexpr size_t MaxSpots = 5;
    // Seconds between fresh looks at the dirt while the hint shows.
    static constexpr float RefreshSeconds = 1.0f;
    static constexpr float PulseSeconds = 1.2f;
    static constexpr float FadeInSeconds = 0.4f;
    // Glows sit just in front of the dirt pieces, behind the frame.
    static constexpr float GlowZ = -0.09f;
    // A glow is at least this wide (world units), so a speck still catches the eye.
    static constexpr float MinGlowSize = 0.9f;
    // ...and at most this wide: a long stripe left between two strokes gets a glow on its
    // middle, not one over the whole pane.
    static constexpr float MaxGlowSize = 1.6f;

    // The twinkle at the heart of each glow: a looping sprite sequence of the game atlas, at
    // this share of the glow's width.
    static constexpr const char* SparklePrefix = "Tavrin/Game/hint_sparkle_";
    static constexpr int SparkleFrames = 8;
    static constexpr float SparkleFramerate = 12.0f;
    static constexpr float SparkleScale = 0.8f;

    static void Reflect(auto& /*t*/) {}

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The spots shown now (world centres); empty while the hint is off.
    const std::vector<glm::vec2>& Spots() const { return spots_; }
    float StillSeconds() const { return still_; }
    // The twinkle of the i-th glow, none when its frames are missing.
    const FrameAnimator* Sparkle(size_t i) const {
        return i < sparkles_.size() ? sparkles_[i].Get() : nullptr;
    }

  private:
    // Whether the stage may be hinted at now.
    static bool Wanted(const TavrinGameView& view, const CleaningStage& stage);
    void LookAtDirt(const TavrinGameView& view, CleaningStage& stage);
    void ShowSpots(const std::vector<glm::vec2>& centres, const std::vector<float>& sizes);
    void Hide();
    void Pulse();
    bool FingerMoved() const;
    static FrameAnimator* AddSparkle(eng::SceneObject& glow,
                                     const std::vector<std::shared_ptr<eng::Sprite>>& frames, size_t index);

    std::unique_ptr<eng::CoverageGrid> grid_;
    eng::CoverageGrid::Cells cells_;
    // What a pending grid read spans: the mask cameras' square.
    glm::vec2 gridCentre_{0};
    float gridHalf_ = 0;
    std::shared_ptr<eng::Texture> glowTexture_;
    std::vector<eng::Ref<eng::MeshRenderer>> glows_;
    std::vector<eng::Ref<FrameAnimator>> sparkles_;
    std::vector<glm::vec2> spots_;
    std::vector<float> sizes_;
    float still_ = 0;
    float sinceLook_ = 0;
    float shownFor_ = 0;
    bool showing_ = false;
};

}  // namespace game
