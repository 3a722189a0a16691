#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "game/effects/frames/SpeedCurve.h"

namespace game {

// Plays a sequence of sprites on the picture or the sprite renderer of its own object, at a
// frame rate shaped by a speed curve over the position in the sequence, looping or once.
// FinishEvent runs each time the sequence runs past its end. It steps before it shows: from
// frame 0 the first sprite shown is the second, and the first comes back when a loop wraps.
// A negative frame rate plays the sequence backwards from its last frame.
class FrameAnimator : public eng::Component {
    ENG_COMPONENT("FrameAnimator")
  public:
    static constexpr float DefaultFramerate = 20.0f;

    std::vector<std::shared_ptr<eng::Sprite>> frames;
    float framerate = DefaultFramerate;
    // On the unscaled clock the animation runs on while the game's time is stopped.
    bool ignoreTimeScale = true;
    bool loop = true;
    SpeedCurve curve;
    eng::Signal<> FinishEvent;

    eng::Ref<eng::UiImage> image;
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    int32_t currentFrameIndex = 0;
    // Clock time of the last frame change.
    float timer = 0;
    // Its sign gives the stepping direction.
    float currentFramerate = DefaultFramerate;

    static void Reflect(auto& t) {
        t.Field("frames", &FrameAnimator::frames);
        t.Field("framerate", &FrameAnimator::framerate);
        t.Field("ignoreTimeScale", &FrameAnimator::ignoreTimeScale);
        t.Field("loop", &FrameAnimator::loop);
    }

    const std::vector<std::shared_ptr<eng::Sprite>>& Frames() const { return frames; }
    void SetFrames(std::vector<std::shared_ptr<eng::Sprite>> sprites) { frames = std::move(sprites); }
    float Framerate() const { return framerate; }
    void SetFramerate(float rate);
    bool IgnoreTimeScale() const { return ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { ignoreTimeScale = ignore; }
    bool Loop() const { return loop; }
    void SetLoop(bool loops) { loop = loops; }

    void Play() { SetEnabled(true); }
    void Pause() { SetEnabled(false); }
    void Stop();
    void Reset();
    // The sprite shown now, or none before the first step.
    const eng::Sprite* Shown() const { return shown_.get(); }

    void Awake() override;
    void Update() override;

  private:
    float Now() const;
    void Step(float now);
    void Show(const std::shared_ptr<eng::Sprite>& sprite);

    bool hasStepped_ = false;
    std::shared_ptr<eng::Sprite> shown_;
};

}  // namespace game
