#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace game {

// On the main camera: frames the level's pane, with its frame border and the tools resting
// below it, in the part of the screen the interface leaves free: under the header, above the
// bottom banner. It follows the screen's shape, so a tall phone, a tablet or a resized window
// shows the whole pane; the mask cameras frame the pane on their own and are not touched.
class TavrinCameraFit : public eng::Component {
    ENG_COMPONENT("TavrinCameraFit")
  public:
    // Around the pane's glass, in world units: the frame's border on three sides, and below it
    // the room the scraper, the bottle and the brush rest and slide in.
    static constexpr float BorderReach = 0.35f;
    static constexpr float ToolsReach = 2.0f;
    // Canvas units kept for the bottom banner, and the gap left to the header and the sides.
    static constexpr float BannerReserve = 104.0f;
    static constexpr float Gap = 12.0f;
    // The densest the level is drawn, in pixels per world unit on the 720 × 1280 reference: a
    // small pane is not blown up beyond what its art was drawn for.
    static constexpr float ReferencePixelsPerUnit = 1280.0f / 14.4f;

    // The header of the level screen's interface, found once by path.
    std::string headerPath = "Canvas/GameUI/Header";

    static void Reflect(auto& t) { t.Field("headerPath", &TavrinCameraFit::headerPath); }

    void LateUpdate() override;

    // The screen rectangle (pixels) the level may use, and the world box that must show in it.
    eng::Rect FreeRect() const;
    eng::Rect ContentBox() const;
    // The world box that shows for a pane of these bounds: the pane, its frame's border, and
    // below it the strip where the tools rest.
    static eng::Rect ContentBoxAround(const eng::Bounds& pane);

  private:
    bool Refit();

    eng::Ref<eng::RectTransform> header_;
    bool lookedForHeader_ = false;
    glm::vec2 lastScreen_{0.0f};
    eng::Rect lastFree_;
    eng::Rect lastContent_;
};

}  // namespace game
