/*
 * Supplies a mesh's world bounds and draws it at the object's transform; without a mesh the box is
 * built around default bounds.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/scene/Transform.h"

namespace eng {

::eng::Bounds MeshRenderer::Bounds() const {
    if (!mesh) return WorldBoxAround({});
    return WorldBoxAround(mesh->LocalBounds());
}

void MeshRenderer::DrawWith(const Material& material, const glm::mat4& viewProj) const {
    if (mesh) GfxDevice::DrawMesh(*mesh, material, GetTransform().LocalToWorld(), viewProj);
}

}  // namespace eng
