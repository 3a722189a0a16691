/*
 * Records drawing steps as variant entries and replays them on GfxDevice in the order they were
 * added. Each recorded mesh, material and target is shared with the list, so it lives at least
 * until the list is cleared or destroyed. Execute leaves the entries in place, which is what lets
 * one list run many times.
 */
#include "engine/gfx/CommandList.h"

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"

namespace eng {

void CommandList::SetTarget(std::shared_ptr<RenderTarget> target) {
    commands_.emplace_back(SetTargetCommand{std::move(target)});
}

void CommandList::SetViewport(int x, int y, int width, int height) {
    commands_.emplace_back(SetViewportCommand{x, y, width, height});
}

void CommandList::ClearRenderTarget(ClearFlags flags, const glm::vec4& colour, float depth) {
    commands_.emplace_back(ClearCommand{flags, colour, depth});
}

void CommandList::DrawMesh(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                           const glm::mat4& model, const glm::mat4& viewProj) {
    commands_.emplace_back(DrawMeshCommand{std::move(mesh), std::move(material), model, viewProj});
}

int CommandList::Execute() const {
    // A plain pointer that the list does not own: the active target must outlive this run.
    // Commands before the first SetTarget draw into it.
    RenderTarget* previousTarget = GfxDevice::Target();
    const glm::ivec4 previousViewport = GfxDevice::Viewport();
    int drawn = 0;
    for (const Command& command : commands_) {
        if (const auto* set = std::get_if<SetTargetCommand>(&command)) {
            GfxDevice::SetTarget(set->target.get());
        } else if (const auto* viewport = std::get_if<SetViewportCommand>(&command)) {
            GfxDevice::SetViewport(viewport->x, viewport->y, viewport->width, viewport->height);
        } else if (const auto* clear = std::get_if<ClearCommand>(&command)) {
            GfxDevice::Clear(clear->flags, clear->colour, clear->depth);
        } else if (const auto* draw = std::get_if<DrawMeshCommand>(&command)) {
            // An entry without a mesh or material is skipped, and a draw that answers false is not
            // counted: three entries, one lacking a material, give at most 2.
            if (draw->mesh && draw->material &&
                GfxDevice::DrawMesh(*draw->mesh, *draw->material, draw->model, draw->viewProj)) {
                ++drawn;
            }
        }
    }
    GfxDevice::SetTarget(previousTarget);
    GfxDevice::SetViewport(previousViewport.x, previousViewport.y, previousViewport.z, previousViewport.w);
    return drawn;
}

}  // namespace eng
