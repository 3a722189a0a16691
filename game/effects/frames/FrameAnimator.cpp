/*
 * Advances an index through the sprites against a clock: Update turns curve and rate into a
 * waiting time, Step moves the index or ends the run, and Show hands the sprite to the image, or
 * to the sprite renderer when there is no image. Awake has to run first, since it looks up both
 * targets.
 */
#include "game/effects/frames/FrameAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void FrameAnimator::Awake() {
    image.Reset(GetSceneObject().GetComponent<eng::UiImage>());
    spriteRenderer.Reset(GetSceneObject().GetComponent<eng::SpriteRenderer>());
    // The direction follows the rate the template or the caller chose.
    currentFramerate = framerate;
}

void FrameAnimator::SetFramerate(float rate) {
    framerate = rate;
    currentFramerate = rate;
}

void FrameAnimator::Stop() {
    SetEnabled(false);
    Reset();
}

void FrameAnimator::Reset() {
    currentFramerate = framerate;
    currentFrameIndex = framerate < 0 && !frames.empty() ? static_cast<int32_t>(frames.size()) - 1 : 0;
}

float FrameAnimator::Now() const {
    return ignoreTimeScale ? eng::Time::UnscaledTime() : eng::Time::TimeSinceStart();
}

void FrameAnimator::Update() {
    if (frames.empty()) {
        SetEnabled(false);
        return;
    }
    const float position = static_cast<float>(currentFrameIndex) / static_cast<float>(frames.size());
    const float speed = curve.Evaluate(position) * framerate;
    // A speed of 0 holds the frame and keeps the division below valid. The curve is read at the
    // index, not at the time, so the hold lasts until the index, rate or curve changes.
    if (speed == 0.0f) return;
    const float now = Now();
    // The very first update always steps, whatever the clock reads.
    if (!hasStepped_ || now - timer > std::fabs(1.0f / speed)) Step(now);
}

void FrameAnimator::Step(float now) {
    const auto count = static_cast<int32_t>(frames.size());
    const int32_t next = currentFrameIndex + (currentFramerate < 0 ? -1 : 1);
    hasStepped_ = true;
    if (next < 0 || next >= count) {
        const eng::Ref<FrameAnimator> self(this);
        FinishEvent.Invoke();
        if (!self) return;  // a listener destroyed the animation
        if (!loop) {
            currentFrameIndex = std::clamp(currentFrameIndex, 0, count - 1);
            SetEnabled(false);
            return;
        }
    }
    // The second remainder brings a negative index back into range: with 5 frames, -1 becomes 4
    // and 5 becomes 0.
    currentFrameIndex = ((next % count) + count) % count;
    Show(frames[static_cast<size_t>(currentFrameIndex)]);
    timer = now;
}

void FrameAnimator::Show(const std::shared_ptr<eng::Sprite>& sprite) {
    shown_ = sprite;
    if (eng::UiImage* picture = image.Get()) {
        picture->sprite = sprite;
    } else if (eng::SpriteRenderer* renderer = spriteRenderer.Get()) {
        renderer->sprite = sprite;
    }
}

}  // namespace game
