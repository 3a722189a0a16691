/*
 * Builds tweens by pairing a getter and a setter for one property with an end value, and hands
 * them to the installed TweenManager, which advances them. The transform calls end in MoveIn,
 * AxisMove, RotateIn, Scale or PathTween, which wrap the access in Reader and Writer. Nothing is
 * read at creation: the start value is taken when the tween first renders, so a tween queued
 * behind another starts where that one left off. Callers get a reference to a tween they do not
 * own, good only while that tween exists.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"

namespace eng {
namespace {

// A world tween sets the world position on each render, so its course stays put while a parent
// moves; a local one is carried along by the parent.
enum class Space { World, Local };

// Transform access through the object's Ref. The manager never calls these once the target is
// gone; the check keeps a stray call harmless all the same.
template <class T, class Read>
std::function<T()> Reader(Transform& transform, Read read) {
    // The closure keeps a Ref to the owner rather than the Transform reference, which would dangle
    // once the object is destroyed.
    return [object = Ref<SceneObject>(&transform.Owner()), read]() -> T {
        SceneObject* o = object.Get();
        return o ? read(o->GetTransform()) : T{};
    };
}

// The counterpart of Reader: each write finds the object afresh, and a value meant for an object
// that is gone is dropped.
template <class T, class Write>
std::function<void(T)> Writer(Transform& transform, Write write) {
    return [object = Ref<SceneObject>(&transform.Owner()), write](T value) {
        if (SceneObject* o = object.Get()) write(o->GetTransform(), value);
    };
}

glm::vec3 Position(const Transform& t, Space space) {
    return space == Space::World ? t.Position() : t.LocalPosition();
}

void SetPosition(Transform& t, Space space, const glm::vec3& p) {
    if (space == Space::World) {
        t.SetPosition(p);
    } else {
        t.SetLocalPosition(p);
    }
}

// The short way from one angle to another, in (-180, 180].
float ShortestTurn(float degrees) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90 and -340 becomes 20. Exactly -180 becomes 180, so a half turn goes
    // the positive way.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// A decaying swing from 0 out towards 1 and back, ending at 0.
float PunchWave(float t, int vibrato, float elasticity) {
    // One half swing per vibrato count, with counts below 1 taken as 1. The first goes with the
    // punch, the next against it, and so on.
    float swing = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)));
    // Only the swings against the punch are scaled, so elasticity 0 never crosses the start. With
    // vibrato 2 and elasticity 0.5, t = 0.75 gives a sine of -1, cut to -0.5 here and faded by 1 -
    // 0.75 to -0.125 below.
    if (swing < 0) swing *= std::clamp(elasticity, 0.0f, 1.0f);
    // The fade is exactly 0 at t = 1, so the value lands on the start whatever rounding the sine
    // brings.
    return swing * (1 - t);
}

ValueTween<glm::vec3>& MoveIn(Space space, Transform& transform, const glm::vec3& to, float seconds) {
    return Tweens::Manager().Create<ValueTween<glm::vec3>>(
        transform.Owner(), Reader<glm::vec3>(transform, [space](Transform& t) { return Position(t, space); }),
        Writer<glm::vec3>(transform, [space](Transform& t, glm::vec3 p) { SetPosition(t, space, p); }), to,
        seconds);
}

// axis indexes the vector: 0 is x, 1 is y, 2 is z.
ValueTween<float>& AxisMove(Space space, Transform& transform, int axis, float to, float seconds) {
    auto read = [space, axis](Transform& t) { return Position(t, space)[axis]; };
    auto write = [space, axis](Transform& t, float v) {
        // The whole position is read again on each write and only one component replaced. That
        // lets a MoveX and a MoveY run on the same object together, where a stored position would
        // make each undo the other.
        glm::vec3 p = Position(t, space);
        p[axis] = v;
        SetPosition(t, space, p);
    };
    return Tweens::Manager().Create<ValueTween<float>>(transform.Owner(), Reader<float>(transform, read),
                                                       Writer<float>(transform, write), to, seconds);
}

ValueTween<glm::vec3>& RotateIn(Space space, Transform& transform, const glm::vec3& to, float seconds,
                                RotateMode mode) {
    auto read = [space](Transform& t) {
        return space == Space::World ? t.EulerAngles() : t.LocalEulerAngles();
    };
    auto write = [space](Transform& t, glm::vec3 degrees) {
        if (space == Space::World) {
            t.SetEulerAngles(degrees);
        } else {
            t.SetLocalEulerAngles(degrees);
        }
    };
    auto& tween =
        Tweens::Manager().Create<ValueTween<glm::vec3>>(transform.Owner(), Reader<glm::vec3>(transform, read),
                                                        Writer<glm::vec3>(transform, write), to, seconds);
    // FastBeyond360 sets no rule, so the angles blend straight to the given end and whole turns
    // survive.
    if (mode == RotateMode::Fast) {
        // The rule runs once, when the start is captured. From 350 to 10 the turn is -340,
        // shortened to 20, so the end becomes 370 and the blend passes through 360 instead of
        // going back. A relative tween skips the rule and turns by its full amount, even in Fast
        // mode.
        tween.SetEndRule([](const glm::vec3& start, const glm::vec3& end) {
            glm::vec3 turn = end - start;
            return start + glm::vec3(ShortestTurn(turn.x), ShortestTurn(turn.y), ShortestTurn(turn.z));
        });
    }
    return tween;
}

// A tween of a local vector that follows a path instead of blending start to end.
template <class Read, class Write>
ValueTween<glm::vec3>& PathTween(Transform& transform, float seconds, Read read, Write write,
                                 ValueTween<glm::vec3>::Path path) {
    // The zero end value is only a filler: with a path set, the rendered value comes from the
    // captured start and the progress alone.
    auto& tween = Tweens::Manager().Create<ValueTween<glm::vec3>>(
        transform.Owner(), Reader<glm::vec3>(transform, read), Writer<glm::vec3>(transform, write),
        glm::vec3(0), seconds);
    tween.SetPath(std::move(path));
    // The path shapes the motion over time itself, so it needs progress that runs evenly; another
    // ease would bunch up its swings.
    tween.SetEase(Ease::Linear);
    return tween;
}

template <class Read, class Write>
ValueTween<glm::vec3>& Punch(Transform& transform, const glm::vec3& punch, float seconds, int vibrato,
                             float elasticity, Read read, Write write) {
    // The wave is worked out once per render and scales all three axes alike, so the object swings
    // along the line of the punch vector.
    return PathTween(transform, seconds, read, write,
                     [punch, vibrato, elasticity](const glm::vec3& start, float t) {
                         return start + punch * PunchWave(t, vibrato, elasticity);
                     });
}

}  // namespace

// The manager is looked up on each call, so a tween goes to whichever one is installed at that
// moment.
TweenManager& Tweens::Manager() {
    if (TweenManager* current =
            Services::Require<TweenManager>("tweens: no tween manager is installed; the tween will not play"))
        return *current;
    // Tweens made with no manager installed are kept here, where nothing ever advances them.
    static TweenManager idle;
    // Handing out a real manager lets callers chain settings on the returned tween without a null
    // check.
    return idle;
}

// The sequence starts as a root of the manager, like any tween. The return type needs its eng::
// because inside this class the plain name means this method.
eng::Sequence& Tweens::Sequence(Object& target) {
    return Manager().Create<eng::Sequence>(target);
}

ValueTween<glm::vec3>& Tweens::Move(Transform& t, const glm::vec3& to, float seconds) {
    return MoveIn(Space::World, t, to, seconds);
}
ValueTween<glm::vec3>& Tweens::LocalMove(Transform& t, const glm::vec3& to, float seconds) {
    return MoveIn(Space::Local, t, to, seconds);
}
ValueTween<float>& Tweens::MoveX(Transform& t, float to, float seconds) {
    return AxisMove(Space::World, t, 0, to, seconds);
}
ValueTween<float>& Tweens::MoveY(Transform& t, float to, float seconds) {
    return AxisMove(Space::World, t, 1, to, seconds);
}
ValueTween<float>& Tweens::MoveZ(Transform& t, float to, float seconds) {
    return AxisMove(Space::World, t, 2, to, seconds);
}
ValueTween<float>& Tweens::LocalMoveX(Transform& t, float to, float seconds) {
    return AxisMove(Space::Local, t, 0, to, seconds);
}
ValueTween<float>& Tweens::LocalMoveY(Transform& t, float to, float seconds) {
    return AxisMove(Space::Local, t, 1, to, seconds);
}
ValueTween<float>& Tweens::LocalMoveZ(Transform& t, float to, float seconds) {
    return AxisMove(Space::Local, t, 2, to, seconds);
}

ValueTween<glm::vec3>& Tweens::Rotate(Transform& transform, const glm::vec3& toDegrees, float seconds,
                                      RotateMode mode) {
    return RotateIn(Space::World, transform, toDegrees, seconds, mode);
}

ValueTween<glm::vec3>& Tweens::LocalRotate(Transform& transform, const glm::vec3& toDegrees, float seconds,
                                           RotateMode mode) {
    return RotateIn(Space::Local, transform, toDegrees, seconds, mode);
}

ValueTween<glm::vec3>& Tweens::Scale(Transform& transform, const glm::vec3& to, float seconds) {
    return Manager().Create<ValueTween<glm::vec3>>(
        transform.Owner(), Reader<glm::vec3>(transform, [](Transform& t) { return t.LocalScale(); }),
        Writer<glm::vec3>(transform, [](Transform& t, glm::vec3 s) { t.SetLocalScale(s); }), to, seconds);
}

ValueTween<glm::vec3>& Tweens::Scale(Transform& transform, float to, float seconds) {
    return Scale(transform, glm::vec3(to), seconds);
}

ValueTween<glm::vec3>& Tweens::PunchPosition(Transform& transform, const glm::vec3& punch, float seconds,
                                             int vibrato, float elasticity) {
    return Punch(
        transform, punch, seconds, vibrato, elasticity, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
}

ValueTween<glm::vec3>& Tweens::PunchScale(Transform& transform, const glm::vec3& punch, float seconds,
                                          int vibrato, float elasticity) {
    return Punch(
        transform, punch, seconds, vibrato, elasticity, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

// The swing is added to the angles captured at the start, not to angles read back each frame, so
// differences from converting to Euler angles and back do not build up.
ValueTween<glm::vec3>& Tweens::PunchRotation(Transform& transform, const glm::vec3& punchDegrees,
                                             float seconds, int vibrato, float elasticity) {
    return Punch(
        transform, punchDegrees, seconds, vibrato, elasticity,
        [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
}

ValueTween<glm::vec3>& Tweens::ShakePosition(Transform& transform, const glm::vec3& strength, float seconds,
                                             int vibrato) {
    // The way points: the start, vibrato random offsets, the start again.
    const int count = std::max(1, vibrato);
    // The points are drawn now, not while playing, so each loop repeats the same jitter. They are
    // shared because a std::function may be copied, and the copies then use one list.
    auto points = std::make_shared<std::vector<glm::vec3>>();
    points->push_back(glm::vec3(0));
    for (int i = 0; i < count; ++i) {
        // Each axis is scaled by its own strength, so a strength of 0 on z keeps the object in its
        // plane.
        points->push_back(strength * glm::vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                                               Random::Range(-1.0f, 1.0f)));
    }
    points->push_back(glm::vec3(0));
    return PathTween(
        transform, seconds, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 p) { t.SetLocalPosition(p); },
        [points](const glm::vec3& start, float t) {
            // With vibrato 10 there are 12 points and 11 segments. At t = 0.5, at is 5.5, so the
            // offset lies halfway between points 5 and 6.
            const float segments = static_cast<float>(points->size() - 1);
            float at = std::clamp(t, 0.0f, 1.0f) * segments;
            // At t = 1, at equals the number of segments; capping the index at the last segment
            // keeps index + 1 inside the list, and within becomes 1.
            size_t index = std::min(static_cast<size_t>(at), points->size() - 2);
            float within = at - static_cast<float>(index);
            glm::vec3 offset = (*points)[index] + ((*points)[index + 1] - (*points)[index]) * within;
            // The fade shrinks later offsets, so the 5.5 example above is applied at half its
            // size.
            return start + offset * (1 - t);
        });
}

// The target only sets how long the tween lives: once it is gone, neither function is called.
// Anything else they capture must outlive the tween.
ValueTween<float>& Tweens::To(Object& target, std::function<float()> getter,
                              std::function<void(float)> setter, float end, float seconds) {
    return Manager().Create<ValueTween<float>>(target, std::move(getter), std::move(setter), end, seconds);
}

ValueTween<glm::vec2>& Tweens::To(Object& target, std::function<glm::vec2()> getter,
                                  std::function<void(glm::vec2)> setter, const glm::vec2& end,
                                  float seconds) {
    return Manager().Create<ValueTween<glm::vec2>>(target, std::move(getter), std::move(setter), end,
                                                   seconds);
}

ValueTween<glm::vec3>& Tweens::To(Object& target, std::function<glm::vec3()> getter,
                                  std::function<void(glm::vec3)> setter, const glm::vec3& end,
                                  float seconds) {
    return Manager().Create<ValueTween<glm::vec3>>(target, std::move(getter), std::move(setter), end,
                                                   seconds);
}

// The caller's functions deal in Color while the tween blends a vec4, so each read and write
// converts between the two.
ValueTween<glm::vec4>& Tweens::To(Object& target, std::function<Color()> getter,
                                  std::function<void(Color)> setter, const Color& end, float seconds) {
    return Manager().Create<ValueTween<glm::vec4>>(
        target, [getter = std::move(getter)] { return getter().ToVec4(); },
        [setter = std::move(setter)](glm::vec4 v) { setter(Color::FromVec4(v)); }, end.ToVec4(), seconds);
}

// Asks for the manager without Manager(), so having none installed simply counts as nothing killed
// and the idle manager's tweens are left alone.
int Tweens::KillTweensOf(const Object& target, bool complete) {
    TweenManager* current = Services::Get<TweenManager>();
    return current ? current->KillTweensOf(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* current = Services::Get<TweenManager>();
    return current ? current->KillAll(complete) : 0;
}

}  // namespace eng
