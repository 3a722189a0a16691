/*
 * Fits the main camera to the level's pane. Each LateUpdate looks for the header if that has not
 * been tried yet, then calls Refit, which gathers the screen size, the free rectangle and the
 * content box, and passes them to ScreenFit::Solve only when one of them has changed. The result
 * sets the camera's orthographic size and its x and y.
 */
#include "game/cleaning/level/TavrinCameraFit.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/cleaning/level/ScreenFit.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/view/TavrinGameView.h"

namespace game {

eng::Rect TavrinCameraFit::FreeRect() const {
    const glm::vec2 screen = eng::Canvas::ScreenSize();
    const float scale = eng::Canvas::ScaleFactor();
    const float gap = Gap * scale;
    const float bottom = BannerReserve * scale + gap;
    float top = screen.y - gap;
    // Screen y grows upwards here, so the header's y is its lower edge; without a header the area
    // reaches to one gap below the screen's top.
    if (eng::RectTransform* header = header_.Get()) top = std::min(top, header->ScreenRect().y - gap);
    // At scale 2 the gap is 24 pixels and bottom is 2 * 104 + 24 = 232. The floor of 1 keeps both
    // sides positive on a tiny screen.
    return {gap, bottom, std::max(1.0f, screen.x - 2.0f * gap), std::max(1.0f, top - bottom)};
}

eng::Rect TavrinCameraFit::ContentBox() const {
    TavrinGameView* view = TavrinGameView::instance.Get();
    TavrinLevelComponent* level = view ? view->levelComp.Get() : nullptr;
    eng::SceneObject* pane = level ? level->frame.Get() : nullptr;
    auto* renderer = pane ? pane->GetComponent<eng::MeshRenderer>() : nullptr;
    // The empty rectangle has no width, which Refit takes as nothing to frame yet.
    if (!renderer || !renderer->mesh) return {};
    return ContentBoxAround(renderer->Bounds());
}

eng::Rect TavrinCameraFit::ContentBoxAround(const eng::Bounds& pane) {
    const glm::vec3 min = pane.min;
    // A pane from (-2, -3) to (2, 3) gives x -2.35, y -5.35, width 4.7 and height 8.7, so the top
    // ends at 3.35.
    const glm::vec3 max = pane.max;
    return {min.x - BorderReach, min.y - BorderReach - ToolsReach, (max.x - min.x) + 2.0f * BorderReach,
            (max.y - min.y) + 2.0f * BorderReach + ToolsReach};
}

void TavrinCameraFit::LateUpdate() {
    if (!lookedForHeader_) {
        // Set before the search, so a failed lookup is not repeated every frame.
        lookedForHeader_ = true;
        eng::SceneObject* object =
            eng::Services::Get<eng::Scene>() ? eng::Services::Get<eng::Scene>()->Find(headerPath) : nullptr;
        if (auto* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr)
            header_ = eng::Ref<eng::RectTransform>(rect);
    }
    Refit();
}

bool TavrinCameraFit::Refit() {
    auto* camera = GetSceneObject().GetComponent<eng::Camera>();
    if (!camera) return false;
    const glm::vec2 screen = eng::Canvas::ScreenSize();
    const eng::Rect free = FreeRect();
    const eng::Rect content = ContentBox();
    if (content.width <= 0.0f) return false;
    // The last values are stored only past this check and the width check, so a pane that appears
    // later still triggers a fit.
    if (screen == lastScreen_ && free == lastFree_ && content == lastContent_) return false;
    lastScreen_ = screen;
    lastFree_ = free;
    lastContent_ = content;
    const float maxDensity = ReferencePixelsPerUnit * eng::Canvas::ScaleFactor();
    const ScreenFit fit = ScreenFit::Solve(content, screen, free, maxDensity);
    camera->orthographicSize = fit.orthographicSize;
    eng::Transform& t = camera->GetTransform();
    t.SetPosition({fit.cameraPosition.x, fit.cameraPosition.y, t.Position().z});
    eng::Log::Info("TavrinCameraFit " + std::to_string(static_cast<int>(screen.x)) + "x" +
                   std::to_string(static_cast<int>(screen.y)) +
                   " size:" + std::to_string(fit.orthographicSize));
    return true;
}

}  // namespace game
