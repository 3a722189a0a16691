#pragma once
#include <memory>

#include <glm/mat4x4.hpp>

#include "engine/core/Bounds.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Component.h"

namespace eng {

// Something the cameras draw. A renderer draws with a shared material (an asset that many
// renderers use) until the game asks for its own copy through GetMaterial(); changes to that
// copy touch this renderer only.
//
// Materials that blend (Alpha, Additive, Max) are drawn after the opaque ones, by
// sortingOrder, then far to near.
class Renderer : public Component {
  public:
    int sortingOrder = 0;

    const std::shared_ptr<Material>& SharedMaterial() const { return sharedMaterial_; }
    // Drops this renderer's own copy, if it had one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on the first call.
    const std::shared_ptr<Material>& GetMaterial();
    // Makes `material` this renderer's own (nothing else should change it).
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return static_cast<bool>(ownMaterial_); }

    // What it draws with now: its own copy, else the shared material, else the renderer
    // kind's default (none for meshes).
    std::shared_ptr<Material> DrawMaterial() const;

    // The box it covers in world space.
    virtual ::eng::Bounds Bounds() const = 0;
    // Whether it has something to draw now (a sprite, a mesh with vertices).
    virtual bool HasGeometry() const = 0;
    // Draws itself with `material` into the current target. Sprites never come here: the
    // render system batches them.
    virtual void DrawWith(const Material& /*material*/, const glm::mat4& /*viewProj*/) const {}

  protected:
    static void ReflectRenderer(auto& t) {
        t.Field("sortingOrder", &Renderer::sortingOrder);
        t.Field("material", &Renderer::sharedMaterial_);
    }
    virtual std::shared_ptr<Material> DefaultMaterial() const { return nullptr; }
    // The world box around a local one under this object's transform.
    ::eng::Bounds WorldBoxAround(const ::eng::Bounds& local) const;
    void JoinLists(ComponentLists& lists) override;
    void LeaveLists(ComponentLists& lists) override;

  private:
    std::shared_ptr<Material> sharedMaterial_;
    std::shared_ptr<Material> ownMaterial_;
};

}  // namespace eng
