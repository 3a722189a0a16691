/*
 * Checks the ready-made tweens for position, rotation, scale, punch and shake, and the generic To
 * that works through a getter and a setter. Tests build tweens, sometimes change the transform
 * afterwards, then play to a middle or final frame and compare. The middle frame shows which path
 * was taken; the last shows that the target was reached. Start values are read when a tween
 * starts, not when it is built, and several tests depend on that order.
 */
#include <glm/geometric.hpp>

#include "engine/time/Random.h"
#include "tests/engine/tween/TweenFixture.h"

using eng::Ease;
using eng::Tweens;
using namespace test;

namespace {

// Gives the generic tweens something to drive: alpha through a getter and setter pair, or the
// whole tint directly.
class Picture : public eng::Component {
    ENG_COMPONENT("Picture")
  public:
    float Alpha() const { return tint.a; }
    void SetAlpha(float alpha) { tint.a = alpha; }
    eng::Color tint = eng::Color::White();
};

// Euler angles read back from a rotation are one of several spellings; compare rotations.
bool SameRotation(const glm::quat& q, const glm::vec3& degrees) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between the two, so this limit accepts a difference
    // of about half a degree.
    return std::abs(glm::dot(q, eng::Transform::QuatFromEuler(degrees))) > 1 - 1e-5f;
}

}  // namespace

TEST_F(TweenTest, MovesAreWorldOrLocalAndCanBeRelative) {
    eng::SceneObject* parent = scene.CreateObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    eng::SceneObject* child = scene.CreateObject("Child", parent);
    // The target is in world space: with the parent at x 10, world 12 must come out as local 2.
    Tweens::Move(child->GetTransform(), {12, 1, 0}, 0.5f);
    Tweens::LocalMove(T(), {1, 2, 3}, 0.5f);
    // Moving the object after building the tween changes only where it starts; the target is
    // absolute, so it still ends on (1, 2, 3).
    T().SetPosition({3, 0, 0});
    StepTo(30);
    EXPECT_NEAR(child->GetTransform().Position().x, 12, Tolerance);
    EXPECT_NEAR(child->GetTransform().LocalPosition().x, 2, Tolerance);
    EXPECT_NEAR(glm::distance(T().LocalPosition(), glm::vec3(1, 2, 3)), 0, Tolerance);

    // The scraper leaves by 15 units to the left of wherever it stands.
    Tweens::Move(T(), {-15, 0, 0}, 0.5f).SetRelative();
    // The offset is added to this position: 4 - 15 = -11, with y kept at 1. Had the start been
    // read at build time, the object would end at (-14, 2, 3).
    T().SetPosition({4, 1, 0});  // the start is read when the tween starts
    StepTo(60);
    EXPECT_NEAR(glm::distance(P(), glm::vec3(-11, 1, 0)), 0, Tolerance);
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessToldOtherwise) {
    eng::SceneObject* spinner = scene.CreateObject("Spinner");
    T().SetLocalEulerAngles({0, 0, 170});
    Tweens::LocalRotate(T(), {0, 0, -170}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(spinner->GetTransform(), {0, 0, 270}, 1.0f, eng::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    StepTo(30);
    // Through 180 (20 degrees of turn), not back through 0; the other spins three quarters.
    EXPECT_TRUE(SameRotation(T().LocalRotation(), {0, 0, 180}));
    // Only the middle tells the modes apart: the short way to 270 would pass through -45 here, yet
    // both ways end on the same rotation.
    EXPECT_TRUE(SameRotation(spinner->GetTransform().LocalRotation(), {0, 0, 135}));
    StepTo(60);
    EXPECT_TRUE(SameRotation(T().LocalRotation(), {0, 0, -170}));
    EXPECT_TRUE(SameRotation(spinner->GetTransform().LocalRotation(), {0, 0, 270}));
}

// The dialog pop-in: three elastic scale steps from 0.8 that settle on exactly 1.
TEST_F(TweenTest, PopInScaleSequenceOvershootsAndSettles) {
    T().SetLocalScale({0.8f, 0.8f, 1});
    eng::Sequence& pop = Tweens::Sequence(*object);
    pop.Append(Tweens::Scale(T(), {1.05f, 1.05f, 1}, 0.066f).SetEase(Ease::OutElastic))
        .Append(Tweens::Scale(T(), {0.98f, 0.98f, 1}, 0.05f).SetEase(Ease::OutElastic))
        .Append(Tweens::Scale(T(), 1.0f, 0.084f).SetEase(Ease::OutElastic));
    eng::Ref<eng::Tween> handle(&pop);
    float highest = 0;
    // The steps last 0.066 + 0.05 + 0.084 = 0.2 s, which is exactly these 12 frames.
    for (int i = 0; i < 12; ++i) {
        Step();
        highest = std::max(highest, T().LocalScale().x);
    }
    EXPECT_GT(highest, 1.0f);
    // An exact comparison: the last step must land on its target, with no remainder of the elastic
    // curve.
    EXPECT_EQ(T().LocalScale(), glm::vec3(1));
    EXPECT_FALSE(handle);
}

TEST_F(TweenTest, PunchAndShakeSwingAwayAndComeBackToTheStart) {
    // A fixed seed makes the shake's random path the same on each run.
    eng::Random::Seed(7);
    eng::SceneObject* shaken = scene.CreateObject("Shaken");
    T().SetLocalPosition({1, 1, 1});
    shaken->GetTransform().SetLocalPosition({5, 0, 0});
    Tweens::PunchPosition(T(), {0, 2, 0}, 0.5f, 1);
    Tweens::ShakePosition(shaken->GetTransform(), {1, 1, 0}, 0.5f, 10);
    StepTo(15);  // the single half swing is at its height less the decay: 2 * sin(pi/2) * 0.5
    // The offset works out at 1 and is added to the starting y of 1.
    EXPECT_NEAR(T().LocalPosition().y, 2, Tolerance);
    float furthest = 0;
    for (int i = 0; i < 15; ++i) {
        Step();
        glm::vec3 offset = shaken->GetTransform().LocalPosition() - glm::vec3(5, 0, 0);
        // The strength given per axis bounds the swing, and an axis of strength 0 must not move at
        // all.
        EXPECT_LE(std::abs(offset.x), 1.0f);
        EXPECT_EQ(offset.z, 0);
        furthest = std::max(furthest, glm::length(offset));
    }
    // Without this, a shake that never moved would pass the bounds above.
    EXPECT_GT(furthest, 0.05f);
    StepTo(30);
    EXPECT_EQ(T().LocalPosition(), glm::vec3(1, 1, 1));
    EXPECT_NEAR(glm::distance(shaken->GetTransform().LocalPosition(), glm::vec3(5, 0, 0)), 0, 1e-6f);
}

TEST_F(TweenTest, GenericValuesFadeAndBlendColours) {
    auto* image = object->AddComponent<Picture>();
    auto& fade = Tweens::To(
        *image, [&] { return image->Alpha(); }, [&](float a) { image->SetAlpha(a); }, 0, 0.5f);
    fade.SetEase(Ease::Linear);
    eng::SceneObject* other = scene.CreateObject("Other");
    auto* label = other->AddComponent<Picture>();
    // Channels blend separately: from white, halfway to (0, 0, 1, 0.5), red is 0.5, blue stays 1
    // and alpha is 0.75.
    Tweens::To(
        *label, [&] { return label->tint; }, [&](eng::Color c) { label->tint = c; },
        eng::Color(0, 0, 1, 0.5f), 0.5f)
        .SetEase(Ease::Linear);
    // The tween's lambdas hold references to this local, so it has to outlive the tween, which
    // ends at frame 30.
    glm::vec2 size{0, 0};
    Tweens::To(
        *image, [&] { return size; }, [&](glm::vec2 v) { size = v; }, glm::vec2(100, 50), 0.5f)
        .SetEase(Ease::InQuad);
    StepTo(15);
    EXPECT_NEAR(image->Alpha(), 0.5f, Tolerance);
    EXPECT_NEAR(label->tint.r, 0.5f, Tolerance);
    EXPECT_NEAR(label->tint.b, 1, Tolerance);
    EXPECT_NEAR(label->tint.a, 0.75f, Tolerance);
    // InQuad squares the progress: 100 * 0.5^2 = 25.
    EXPECT_NEAR(size.x, 25, Tolerance);
    StepTo(30);
    EXPECT_EQ(image->Alpha(), 0);
    EXPECT_EQ(label->tint, eng::Color(0, 0, 1, 0.5f));
    EXPECT_EQ(size, glm::vec2(100, 50));
}
