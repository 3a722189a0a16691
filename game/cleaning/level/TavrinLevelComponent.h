#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The root of a level template: which stage the level starts with, the depth order of its
// layers, and the framing of the two mask cameras on the pane outlined by `frame`'s mesh
// (a MeshRenderer on `frame`).
class TavrinLevelComponent : public eng::Component {
    ENG_COMPONENT("TavrinLevelComponent")
  public:
    // World z of each layer; smaller is nearer the viewer.
    static constexpr float ForegroundZ = -0.1f;
    static constexpr float Step1Z = -0.08f;
    static constexpr float Step2Z = -0.05f;
    static constexpr float Step3Z = -0.02f;

    eng::Ref<eng::SceneObject> ndStep1;
    eng::Ref<eng::SceneObject> ndStep2;
    eng::Ref<eng::SceneObject> ndStep3;
    eng::Ref<eng::SceneObject> foreground;
    eng::Ref<eng::SceneObject> frame;
    int32_t startStep = 1;

    static void Reflect(auto& t) {
        t.Field("ndStep1", &TavrinLevelComponent::ndStep1);
        t.Field("ndStep2", &TavrinLevelComponent::ndStep2);
        t.Field("ndStep3", &TavrinLevelComponent::ndStep3);
        t.Field("foreground", &TavrinLevelComponent::foreground);
        t.Field("frame", &TavrinLevelComponent::frame);
        t.Field("startStep", &TavrinLevelComponent::startStep);
    }

    // The square both mask cameras frame: centred on the pane, `half` from its centre to each
    // side, half the pane's larger side. None without the frame's mesh.
    struct Square {
        glm::vec2 centre{0};
        float half = 0;
    };
    std::optional<Square> MaskSquare() const;

    void Start() override;
    // Frames the view's glass and cleaner cameras on `frame`: both show MaskSquare().
    void InitCamera(eng::Camera* glassCamera, eng::Camera* cleanerCamera);

  private:
    static void InitOneCamera(eng::Camera* c, float size, glm::vec2 center);
    static void SetNodeZ(eng::SceneObject* node, float z);
};

}  // namespace game
