#pragma once
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace eng {

// How a rotation tween reads its target angles: Fast turns each axis the short way (never more
// than 180 degrees), FastBeyond360 turns exactly by the difference, so 0 to 720 spins twice.
enum class RotateMode { Fast, FastBeyond360 };

// Makes tweens on the installed TweenManager. A transform's tweens are bound to its scene
// object. Without an installed manager the tweens are made but never play (and a line says so).
class Tweens {
  public:
    static TweenManager& Manager();

    static eng::Sequence& Sequence(Object& target);

    // Positions: world or local, all axes or one.
    static ValueTween<glm::vec3>& Move(Transform& transform, const glm::vec3& to, float seconds);
    static ValueTween<glm::vec3>& LocalMove(Transform& transform, const glm::vec3& to, float seconds);
    static ValueTween<float>& MoveX(Transform& transform, float to, float seconds);
    static ValueTween<float>& MoveY(Transform& transform, float to, float seconds);
    static ValueTween<float>& MoveZ(Transform& transform, float to, float seconds);
    static ValueTween<float>& LocalMoveX(Transform& transform, float to, float seconds);
    static ValueTween<float>& LocalMoveY(Transform& transform, float to, float seconds);
    static ValueTween<float>& LocalMoveZ(Transform& transform, float to, float seconds);

    // Euler degrees.
    static ValueTween<glm::vec3>& Rotate(Transform& transform, const glm::vec3& toDegrees, float seconds,
                                         RotateMode mode = RotateMode::Fast);
    static ValueTween<glm::vec3>& LocalRotate(Transform& transform, const glm::vec3& toDegrees, float seconds,
                                              RotateMode mode = RotateMode::Fast);

    // Local scale.
    static ValueTween<glm::vec3>& Scale(Transform& transform, const glm::vec3& to, float seconds);
    static ValueTween<glm::vec3>& Scale(Transform& transform, float to, float seconds);

    // Local offsets that swing out and settle back where they started. vibrato counts the half
    // swings; elasticity (0..1) is how far the swings back go past the start.
    static ValueTween<glm::vec3>& PunchPosition(Transform& transform, const glm::vec3& punch, float seconds,
                                                int vibrato = 10, float elasticity = 1);
    static ValueTween<glm::vec3>& PunchScale(Transform& transform, const glm::vec3& punch, float seconds,
                                             int vibrato = 10, float elasticity = 1);
    static ValueTween<glm::vec3>& PunchRotation(Transform& transform, const glm::vec3& punchDegrees,
                                                float seconds, int vibrato = 10, float elasticity = 1);
    // Jitters the local position through vibrato random points within strength, fading out and
    // ending where it began. The points come from the shared Random.
    static ValueTween<glm::vec3>& ShakePosition(Transform& transform, const glm::vec3& strength,
                                                float seconds, int vibrato = 10);

    // Any value of any object: fades, fill amounts, colours, counters.
    static ValueTween<float>& To(Object& target, std::function<float()> getter,
                                 std::function<void(float)> setter, float end, float seconds);
    static ValueTween<glm::vec2>& To(Object& target, std::function<glm::vec2()> getter,
                                     std::function<void(glm::vec2)> setter, const glm::vec2& end,
                                     float seconds);
    static ValueTween<glm::vec3>& To(Object& target, std::function<glm::vec3()> getter,
                                     std::function<void(glm::vec3)> setter, const glm::vec3& end,
                                     float seconds);
    // Colours blend channel by channel as a vec4 (r, g, b, a).
    static ValueTween<glm::vec4>& To(Object& target, std::function<Color()> getter,
                                     std::function<void(Color)> setter, const Color& end, float seconds);

    static int KillTweensOf(const Object& target, bool complete = false);
    static int KillAll(bool complete = false);
};

}  // namespace eng
