#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"

namespace eng {

// What a camera does to its target before it draws. DepthOnly and Nothing keep what earlier
// cameras (or earlier frames, on a render target) left there.
enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
    static const std::vector<std::pair<std::string_view, CameraClearFlags>>& Get();
};

// A view of the world drawn into the screen or into a render target. It looks along its
// object's +z with +y up. Screen points are pixels of its target (the screen's when it has
// none), origin at the bottom left; depths are world units along the view direction from the
// camera.
class Camera : public Component {
    ENG_COMPONENT("Camera")
  public:
    static constexpr const char* MainCameraTag = "MainCamera";

    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Black();
    uint32_t cullingMask = ~0u;                   // bit n draws the objects of layer n
    float depth = 0;                              // cameras draw from the lowest depth up
    std::shared_ptr<RenderTarget> targetTexture;  // none draws to the screen

    static void Reflect(auto& t) {
        t.Field("orthographic", &Camera::orthographic);
        t.Field("orthographicSize", &Camera::orthographicSize);
        t.Field("fieldOfView", &Camera::fieldOfView);
        t.Field("nearClipPlane", &Camera::nearClipPlane);
        t.Field("farClipPlane", &Camera::farClipPlane);
        t.Field("clearFlags", &Camera::clearFlags);
        t.Field("backgroundColor", &Camera::backgroundColor);
        t.Field("cullingMask", &Camera::cullingMask);
        t.Field("depth", &Camera::depth);
        t.Field("targetTexture", &Camera::targetTexture);
        t.Method("Render", &Camera::Render);
    }

    // The first active and enabled camera whose object is tagged "MainCamera", or none.
    // Look it up when needed rather than keeping the pointer.
    static Camera* Main();

    // Draws this camera now, enabled or not, and puts back the target that was active.
    void Render();

    bool DrawsLayer(int layer) const;

    // Pixel size of what it draws into, and its width over its height.
    glm::ivec2 PixelSize() const;
    float Aspect() const;

    // Camera space looks down its −z (GL's convention), so the projections are the usual ones.
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 WorldToCameraMatrix() const;
    // ProjectionMatrix() · WorldToCameraMatrix(): world to clip space.
    glm::mat4 ViewProjection() const;

    // The ray from the near plane through a pixel, along the view for an orthographic camera.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    // x, y in pixels; z is the depth in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // x, y in pixels; z is the depth in front of the camera at which to place the point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // x, y from 0 to 1 across the view; z the depth in front of the camera.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;

  protected:
    void JoinLists(ComponentLists& lists) override;
    void LeaveLists(ComponentLists& lists) override;
};

}  // namespace eng
