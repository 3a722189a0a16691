/*
 * Swings a body about an anchor by building up an angular speed step by step. Start and OnBendEnd
 * choose the axis of the swing, and Advance turns the body's position and rotation about it.
 * `stopped` holds the motion during a bend but leaves `w` alone, so the swing resumes with the
 * speed it had.
 */
#include "game/cleaning/obstacles/TavrinPendulum.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {
namespace {

constexpr glm::vec3 Down{0, -1, 0};
constexpr float Pi = 3.14159265358979f;

std::string Format(const glm::vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

void TavrinPendulum::Start() {
    const eng::SceneObject* anchor = m_anchor.Get();
    if (!anchor) {
        eng::Log::Error("TavrinPendulum on " + GetSceneObject().Name() + " has no anchor");
        stopped = true;
        return;
    }
    // The cross product is at right angles to both the arm and gravity, so a positive turn about
    // it carries the body downwards. A body straight below the anchor gives a zero axis, and
    // Advance then does nothing.
    m_rotateAxis = glm::cross(GetTransform().Position() - anchor->GetTransform().Position(), Down);
    eng::Log::Info("start axis:" + Format(m_rotateAxis));
}

void TavrinPendulum::OnBendEnd() {
    const eng::SceneObject* anchor = m_anchor.Get();
    const eng::SceneObject* from = m_start.Get();
    if (anchor && from) {
        // The new plane comes from m_start, not from where the body is; without both objects the
        // old axis stays.
        m_rotateAxis = glm::cross(from->GetTransform().Position() - anchor->GetTransform().Position(), Down);
    }
    eng::Log::Info("bend axis:" + Format(m_rotateAxis));
    stopped = false;
}

void TavrinPendulum::FixedUpdate() {
    if (!stopped && LevelIsRunning()) Advance(eng::Time::FixedDeltaTime);
}

void TavrinPendulum::Advance(float step) {
    const eng::SceneObject* anchorObject = m_anchor.Get();
    if (!anchorObject) return;
    eng::Transform& transform = GetTransform();
    const glm::vec3 anchor = anchorObject->GetTransform().Position();
    const glm::vec3 body = transform.Position();
    const float length = glm::length(body - anchor);
    const float axisLength = glm::length(m_rotateAxis);
    // Hanging straight from the anchor, or no plane to swing in: nothing pulls it sideways.
    if (length <= 0 || axisLength <= 0) return;
    // Horizontal distance from the anchor, so h / length is the sine of the arm's angle to the
    // vertical.
    const float h = glm::length(body - glm::vec3(anchor.x, body.y, anchor.z));
    // Positive on the side the axis was taken from and negative past the lowest point, where
    // gravity slows the swing.
    const float s = glm::dot(glm::cross(body - anchor, Down), m_rotateAxis) < 0 ? -1.0f : 1.0f;
    // With g 9.8, length 2, h 1 and a step of 0.02, `w` gains 0.02 x 9.8 x 0.5 / 2 = 0.049. The
    // turn below uses the updated value; using the old one would make the swing grow over time.
    w += step * g * (s * h / length) / length;
    const float degrees = speed * (step * w * 180.0f / Pi * 0.5f);
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), m_rotateAxis / axisLength);
    // Turning the arm keeps its length, and the same turn on the rotation keeps the body's side to
    // the anchor.
    transform.SetPosition(anchor + turn * (body - anchor));
    transform.SetRotation(turn * transform.Rotation());
}

}  // namespace game
