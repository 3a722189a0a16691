#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/effects/frames/FrameAnimator.h"

namespace game {

// The fireworks over a perfectly clean pane. Each time its object is shown a volley goes off:
// bursts one after another, each a copy of `burst` whose FrameAnimator plays the burst sequence
// once, in a colour, size and place of its own. A burst that has played out hides itself; the
// view hides the whole show when it moves on.
class FireworksShow : public eng::Component {
    ENG_COMPONENT("FireworksShow")
  public:
    struct Shot {
        glm::vec2 position;  // from the show's own position, in world units
        float scale;
        eng::Color color;
        float delay;  // seconds after the show is shown
    };
    // Spread over the pane and kept inside it, warm and cold colours taking turns so no two neighbours match,
    // and deep enough to read on a bright sky.
    static constexpr std::array<Shot, 6> Volley{{
        {{-1.3f, 1.6f}, 1.6f, {1.0f, 0.82f, 0.3f, 1}, 0.0f},
        {{1.5f, 1.0f}, 1.45f, {1.0f, 0.38f, 0.68f, 1}, 0.22f},
        {{-1.3f, -1.0f}, 1.35f, {0.45f, 0.95f, 0.35f, 1}, 0.45f},
        {{1.3f, -2.4f}, 1.6f, {0.7f, 0.45f, 1.0f, 1}, 0.7f},
        {{0.4f, 2.4f}, 1.1f, {1.0f, 0.55f, 0.2f, 1}, 0.9f},
        {{0.0f, 0.1f}, 1.9f, {0.3f, 0.85f, 1.0f, 1}, 1.1f},
    }};
    // The burst races out and then hangs while its sparks fade: the frame rate starts at this
    // share of the animator's rate and slows to the second.
    static constexpr float BurstStartSpeed = 1.6f;
    static constexpr float BurstEndSpeed = 0.65f;

    // The view sounds the first burst; a few later ones add a softer crack of their own, at a
    // pitch of their own, so the volley sounds like more than one rocket.
    static constexpr const char* CrackKey = "firework";
    static constexpr float CrackVolume = 0.45f;
    static constexpr std::array<float, 6> CrackPitches{0, 0, 1.2f, 0, 0.85f, 0};
    static_assert(CrackPitches.size() == Volley.size());

    // One burst: a sprite renderer with a FrameAnimator that plays once.
    std::shared_ptr<eng::Template> burst;

    static void Reflect(auto& t) { t.Field("burst", &FireworksShow::burst); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The bursts of the volley, in the order they go off.
    const std::vector<eng::Ref<FrameAnimator>>& Bursts() const { return bursts_; }
    // How many bursts have gone off, and how many have played to their end, since shown.
    size_t Launched() const { return launched_; }
    size_t Finished() const { return finished_; }

  private:
    void Launch(size_t index);
    void HideBursts();

    std::vector<eng::Ref<FrameAnimator>> bursts_;
    float shownFor_ = 0;
    size_t launched_ = 0;
    size_t finished_ = 0;
};

}  // namespace game
