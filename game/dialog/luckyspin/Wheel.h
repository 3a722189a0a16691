#pragma once
#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Turns a wheel picture clockwise to an angle it is given, on an eased curve that dips back a
// little at the start and overshoots a little at the end, and reports once when it stops. The
// outcome is the caller's: the wheel draws nothing.
class Wheel : public eng::Component {
    ENG_COMPONENT("Wheel")
  public:
    using Action = std::function<void()>;

    // The inner control points of the easing Bezier; its ends are (0, 0) and (1, 1).
    static constexpr std::array<float, 4> DefaultCurve{0.42f, -0.08f, 0.58f, 1.10f};

    eng::Ref<eng::SceneObject> target;
    std::array<float, 4> bCurve = DefaultCurve;
    float elapsedTime = 0;
    float totalRotationTime = 0;
    float startRotation = 0;
    float movement = 0;
    float targetRotation = 0;
    float wheelItemAngle = 0;
    float lastRotation = 0;
    float speed = 0;
    Action endCallback;

    static void Reflect(auto& t) { t.Field("target", &Wheel::target); }

    // The wheel's picture; the second argument is accepted for the callers' symmetry and unused.
    void InitWith(eng::SceneObject* t, float f = 0);
    // Starts a turn to t degrees (an angle of the wheel, 0 to 360 for one lap) lasting about
    // rotationTime seconds; w is the angle of one wheel item. Ignored while a turn is under way.
    void Rotate(float rotationTime, float t, float w, Action rollEndCallback);
    bool IsRotating() const { return _startUpdate; }
    float GetTargetRotation() const { return targetRotation; }
    float GetSpeed() const { return speed; }

    // The y of the easing Bezier at parameter u.
    float Eased(float u) const;

    void Update() override;

  private:
    bool _startUpdate = false;
    bool _lotteryReseting = false;
    bool _isHighRotating = false;
};

}  // namespace game
