/*
 * Chooses the material a renderer draws with and computes its world box. An own material wins over
 * the shared one, which wins over the kind's default.
 */
#include "engine/render/Renderer.h"

#include <glm/common.hpp>

#include "engine/scene/ComponentLists.h"
#include "engine/scene/Transform.h"

namespace eng {

void Renderer::JoinLists(ComponentLists& lists) {
    lists.Of<Renderer>().Add(*this);
}

void Renderer::LeaveLists(ComponentLists& lists) {
    lists.Of<Renderer>().Remove(*this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial_ = std::move(material);
    ownMaterial_.reset();
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (!ownMaterial_) {
        std::shared_ptr<Material> source = sharedMaterial_ ? sharedMaterial_ : DefaultMaterial();
        // With no source there is nothing to clone: the answer is null and the next call tries
        // again.
        if (source) ownMaterial_ = source->Clone();
    }
    return ownMaterial_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    ownMaterial_ = std::move(material);
}

std::shared_ptr<Material> Renderer::DrawMaterial() const {
    if (ownMaterial_) return ownMaterial_;
    if (sharedMaterial_) return sharedMaterial_;
    return DefaultMaterial();
}

::eng::Bounds Renderer::WorldBoxAround(const ::eng::Bounds& local) const {
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    ::eng::Bounds world;
    // Each bit of corner picks max over min on one axis: 5 (binary 101) is max x, min y, max z.
    // All eight are needed because a rotation can make any of them the extreme; corner 0 seeds the
    // box.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{(corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                          (corner & 4) ? local.max.z : local.min.z};
        const glm::vec3 w = glm::vec3(toWorld * glm::vec4(p, 1.0f));
        world.min = corner == 0 ? w : glm::min(world.min, w);
        world.max = corner == 0 ? w : glm::max(world.max, w);
    }
    return world;
}

}  // namespace eng
