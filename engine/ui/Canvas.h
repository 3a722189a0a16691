#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace eng {

class RectTransform;

// The root of a screen-space interface. Canvas units are laid out for a 720 × 1280 reference
// phone: the scale factor is the smaller of the screen's width over 720 and its height over 1280,
// so the reference always fits. A taller phone gets more units of height, a tablet more units of
// width; nothing grows beyond what fits the short side. A canvas at the root of the scene is placed
// over the screen (its transform maps canvas units to screen pixels, so every element's world
// position is in pixels); a canvas inside another one only sorts its subtree by sortingOrder.
// Canvases draw after the cameras, lowest sortingOrder first; equal orders draw in tree order.
class Canvas : public Component {
    ENG_COMPONENT("Canvas")
  public:
    static constexpr float ReferenceWidth = 720.0f;
    static constexpr float ReferenceHeight = 1280.0f;
    // Sprite pixels per canvas unit are sprite.pixelsPerUnit / this.
    static constexpr float ReferencePixelsPerUnit = 100.0f;

    int sortingOrder = 0;

    static void Reflect(auto& t) { t.Field("sortingOrder", &Canvas::sortingOrder); }

    // The screen in pixels, as read at the start of this frame's layout (kept by the engine run).
    static glm::vec2 ScreenSize();
    // Pixels per canvas unit.
    static float ScaleFactor();
    // The screen in canvas units: at least 720 × 1280.
    static glm::vec2 Size();
    // Reads the screen size again (the layout pass does it every frame).
    static void RefreshScreen();

    // No canvas above it: it is placed over the screen.
    bool IsRoot() const;
    // Every active and enabled canvas of the current scene, in drawing order.
    static std::vector<Canvas*> InDrawOrder();
    // Refreshes the screen size, places every root canvas over the screen and brings every rect
    // transform below a canvas up to date, parents first; the event system and the
    // renderer run it before they look at rectangles.
    static void UpdateAllLayouts();

  protected:
    void JoinLists(ComponentLists& lists) override;
    void LeaveLists(ComponentLists& lists) override;

  private:
    void PlaceOverScreen();
};

}  // namespace eng
