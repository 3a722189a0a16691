/*
 * Prepares the glass materials for a level in two steps: Init empties both mask targets and binds
 * them with the camera matrix, then StartWork raises the _Start flag on the same materials. The
 * matrix is computed once in Init, so moving or resizing the glass camera afterwards needs another
 * Init.
 */
#include "game/cleaning/glass/MaterialMan.h"

#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"

namespace game {

void MaterialMan::Init(const eng::Camera* glassCamera, const eng::Camera* cleanerCamera) {
    std::shared_ptr<eng::RenderTarget> cleanerRt = cleanerCamera ? cleanerCamera->targetTexture : nullptr;
    std::shared_ptr<eng::RenderTarget> glassRt = glassCamera ? glassCamera->targetTexture : nullptr;
    // A new level must start without the last level's foam or stamps.
    ClearTexture(cleanerRt.get());
    ClearTexture(glassRt.get());
    // Both clears have already run here. A missing cleaner camera is tolerated and only leaves
    // _CleanerTex null.
    if (!glassCamera) {
        eng::Log::Warning("MaterialMan Init: no glass camera, the glass materials are not bound");
        return;
    }
    const glm::mat4 vp = glassCamera->ProjectionMatrix() * glassCamera->WorldToCameraMatrix();
    for (const auto& material : materials) {
        if (!material) continue;
        material->SetFloat("_Start", 0);
        material->SetTexture("_BlitTex", glassRt ? glassRt->ColorTexture() : nullptr);
        material->SetTexture("_CleanerTex", cleanerRt ? cleanerRt->ColorTexture() : nullptr);
        material->SetMatrix("paintCameraVP", vp);
    }
}

void MaterialMan::StartWork() {
    for (const auto& material : materials) {
        if (material) material->SetFloat("_Start", 1);
    }
}

void MaterialMan::ClearTexture(eng::RenderTarget* curRt) {
    // RenderTarget::Clear puts the active target back itself.
    if (curRt) curRt->Clear({0, 0, 0, 0}, true);
}

}  // namespace game
