/*
 * Turns a camera's fields and its object's transform into matrices, and uses them to convert
 * points between world, viewport and screen. World points go through the view matrix, the
 * projection and the divide by w; the way back inverts the same product, so the two directions
 * agree. The matrices are computed anew on each call, so a changed field or transform takes effect
 * at once. Drawing is handed to the RenderSystem, and Main() finds its camera through the scene's
 * component lists.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace eng {

const std::vector<std::pair<std::string_view, CameraClearFlags>>& EnumNames<CameraClearFlags>::Get() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::pair<std::string_view, CameraClearFlags>> names = {
        {"SolidColor", CameraClearFlags::SolidColor},
        {"DepthOnly", CameraClearFlags::DepthOnly},
        {"Nothing", CameraClearFlags::Nothing},
    };
    return names;
}

void Camera::JoinLists(ComponentLists& lists) {
    lists.Of<Camera>().Add(*this);
}

void Camera::LeaveLists(ComponentLists& lists) {
    lists.Of<Camera>().Remove(*this);
}

Camera* Camera::Main() {
    Scene* scene = Services::Get<Scene>();
    if (!scene) return nullptr;
    // The enabled cameras are listed in tree order, as the tagged objects would be found.
    Camera* main = nullptr;
    scene->Lists().Of<Camera>().ForEach<Camera>([&](Camera& camera) {
        // ForEach has no early exit here, so the test on main is what keeps a later match from
        // replacing the first.
        if (!main && camera.GetSceneObject().Tag() == MainCameraTag && camera.IsActiveAndEnabled())
            main = &camera;
    });
    return main;
}

void Camera::Render() {
    RenderSystem* system = Services::Require<RenderSystem>("Camera " + GetSceneObject().Name() +
                                                           ": no render system to draw with");
    if (!system) return;
    system->RenderCamera(*this);
}

bool Camera::DrawsLayer(int layer) const {
    // The range is tested first because shifting by a negative count, or by 32 or more, is
    // undefined. With a mask of 5 (binary 101) layers 0 and 2 are drawn and layer 1 is not.
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0;
}

glm::ivec2 Camera::PixelSize() const {
    if (targetTexture) return {targetTexture->Width(), targetTexture->Height()};
    return GfxDevice::ScreenSize();
}

float Camera::Aspect() const {
    const glm::ivec2 size = PixelSize();
    // A target without area has no ratio, so it counts as square instead of dividing by zero.
    return size.x > 0 && size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        // With a size of 5 and an aspect of 2 the view spans -10 to 10 across and -5 to 5 up.
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * aspect;
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

glm::mat4 Camera::WorldToCameraMatrix() const {
    // The view ignores the object's scale: a scaled camera still sees the world at its size.
    const Transform& transform = GetTransform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The flip turns the object's +z into the −z the projections look down: an unrotated camera at
    // the origin sees world (0, 0, 5) at view (0, 0, -5).
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ViewProjection() const {
    return ProjectionMatrix() * WorldToCameraMatrix();
}

Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint(glm::vec3(pixel, nearClipPlane));
    if (orthographic) {
        ray.direction = glm::normalize(GetTransform().Forward());
    } else {
        const glm::vec3 through = ray.origin - GetTransform().Position();
        const float length = glm::length(through);
        // A near plane distance of zero puts the point on the camera itself, which leaves no
        // direction to normalize.
        ray.direction = length > 0.0f ? through / length : glm::normalize(GetTransform().Forward());
    }
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    const glm::vec2 size = PixelSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = PixelSize();
    const glm::vec2 viewport{size.x > 0 ? screen.x / size.x : 0.0f, size.y > 0 ? screen.y / size.y : 0.0f};
    return ViewportToWorldPoint(glm::vec3(viewport, screen.z));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::mat4 projection = ProjectionMatrix();
    // The clip-space depth of a point that far down the view.
    const glm::vec4 clipDepth = projection * glm::vec4(0.0f, 0.0f, -viewport.z, 1.0f);
    const float ndcZ = clipDepth.w != 0.0f ? clipDepth.z / clipDepth.w : 0.0f;
    // Spreads 0 to 1 over the -1 to 1 of normalized device space, so 0.5 becomes 0, the middle of
    // the view.
    const glm::vec4 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, ndcZ, 1.0f};
    const glm::vec4 world = glm::inverse(projection * WorldToCameraMatrix()) * ndc;
    return world.w != 0.0f ? glm::vec3(world) / world.w : glm::vec3(world);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 view = WorldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Depth is taken from view space, not from clip space, so it stays linear in world units; it
    // is negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

}  // namespace eng
