#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// Elastic: the content can be pulled past its ends and springs back; Clamped: it stops at them;
// Unrestricted: it goes anywhere.
enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
    static const std::vector<std::pair<std::string_view, MovementType>>& Get();
};

// A scroll view: dragging moves content inside viewport (this object's rect when not set), on
// the axes that are enabled; a drag mostly along a disabled axis is left to whatever lies further
// up, and with both axes off dragging does nothing. After a drag the content glides on (inertia)
// and springs back inside its bounds (elastic). The normalized position runs from 0 (content's
// left or bottom edge at the viewport's) to 1 (its right or top edge at the viewport's).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENG_COMPONENT("ScrollRect")
  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = false;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to pull the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the glide's speed left after one second.
    float decelerationRate = 0.135f;
    UiEvent<> onBeginDrag;
    UiEvent<> onEndDrag;

    template <class T>
    static void Reflect(T& t) {
        t.Field("content", &ScrollRect::content);
        t.Field("viewport", &ScrollRect::viewport);
        t.Field("horizontal", &ScrollRect::horizontal);
        t.Field("vertical", &ScrollRect::vertical);
        t.Field("movementType", &ScrollRect::movementType);
        t.Field("elasticity", &ScrollRect::elasticity);
        t.Field("inertia", &ScrollRect::inertia);
        t.Field("decelerationRate", &ScrollRect::decelerationRate);
        t.Field("onBeginDrag", &ScrollRect::onBeginDrag);
        t.Field("onEndDrag", &ScrollRect::onEndDrag);
    }

    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const glm::vec2& position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    const glm::vec2& Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    bool AcceptsDrag(const PointerEventData& data) const override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* ViewRect() const;
    // In the viewport's space.
    Rect ContentBounds() const;
    // How far the content, moved by delta, must move back to sit inside its bounds.
    glm::vec2 CalculateOffset(const glm::vec2& delta) const;
    // The finger in the space of the content's parent, where anchored positions live.
    bool PointInContentParent(const glm::vec2& screenPoint, glm::vec2& out) const;
    void SetContentPosition(glm::vec2 position);
    void SetAxis(int axis, float position);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
};

}  // namespace eng
