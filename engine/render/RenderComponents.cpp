/*
 * Hands the camera and the sprite, mesh and line renderers to the shared TypeRegistry instance,
 * each through a Register call of its own.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

void RegisterRenderComponents() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Camera>();
    registry.Register<SpriteRenderer>();
    registry.Register<MeshRenderer>();
    registry.Register<LineRenderer>();
}

}  // namespace eng
