#pragma once
#include <array>

#include <glm/vec2.hpp>

#include "engine/gfx/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

// Where an interface element sits inside its parent's rectangle, in canvas units.
//  anchorMin, anchorMax: corners of the anchor box as fractions of the parent's rectangle (equal
//    anchors pin a point, different ones stretch with the parent);
//  pivot: the element's own origin as a fraction of its rectangle (rotation and scale of the
//    object's Transform turn and grow it about this point);
//  anchoredPosition: the pivot's offset from the anchor point (the anchor box interpolated by the
//    pivot);
//  sizeDelta: the size beyond the anchor box (equal anchors: the size itself).
// The object's Transform position is the same placement seen from the parent: the layout pass
// writes it from the anchored position, and a move of the Transform (a tween, a world position)
// becomes the new anchored position, so both ways of moving an element agree.
class RectTransform : public Component {
    ENG_COMPONENT("RectTransform")
  public:
    static void Reflect(auto& t) {
        t.Field("anchorMin", &RectTransform::anchorMin_);
        t.Field("anchorMax", &RectTransform::anchorMax_);
        t.Field("pivot", &RectTransform::pivot_);
        t.Field("anchoredPosition", &RectTransform::anchoredPosition_);
        t.Field("sizeDelta", &RectTransform::sizeDelta_);
    }

    const glm::vec2& AnchorMin() const { return anchorMin_; }
    const glm::vec2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(const glm::vec2& anchor);
    void SetAnchorMax(const glm::vec2& anchor);
    void SetAnchors(const glm::vec2& min, const glm::vec2& max);
    const glm::vec2& Pivot() const { return pivot_; }
    void SetPivot(const glm::vec2& pivot);
    // Picks up a move of the Transform since the last layout.
    glm::vec2 AnchoredPosition();
    void SetAnchoredPosition(const glm::vec2& position);
    const glm::vec2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const glm::vec2& sizeDelta);

    // The element's size in canvas units.
    glm::vec2 Size() const;
    // Changes sizeDelta so that the element gets this size with its current anchors.
    void SetSize(const glm::vec2& size);
    // The rectangle in the element's own space (canvas units, origin at the pivot).
    Rect LocalRect() const;
    // The four corners on screen in pixels: bottom left, bottom right, top right, top left.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The box around the corners, in pixels and in canvas units from the screen's bottom left.
    Rect ScreenRect() const;
    Rect CanvasRect() const;
    // A screen point in the element's own space.
    glm::vec2 ScreenToLocal(const glm::vec2& screenPoint) const;
    bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

    // The parent's rect transform, or none.
    RectTransform* ParentRect() const;

    // The layout step: brings the Transform's position and the anchored position into agreement.
    void Sync();
    void Awake() override { Sync(); }

  protected:
    void JoinLists(ComponentLists& lists) override;
    void LeaveLists(ComponentLists& lists) override;

  private:
    // The anchor point in the parent's space: where the pivot sits at anchored position zero.
    glm::vec2 AnchorReference() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0.0f, 0.0f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // The position the layout last wrote into the Transform, to tell a move from outside.
    glm::vec2 written_{0.0f, 0.0f};
    bool synced_ = false;
};

}  // namespace eng
