/*
 * Scrolls a content rectangle inside a view by changing its anchored position. OnBeginDrag records
 * where pointer and content started, OnDrag places the content from those two starts, and
 * LateUpdate measures the speed while the drag lasts and spends it as a glide or spring
 * afterwards. CalculateOffset tells both of them how far the content must move back to respect its
 * bounds. The normalized position setters bypass all this and shift the content directly, leaving
 * the velocity as it was.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace eng {

const std::vector<std::pair<std::string_view, MovementType>>& EnumNames<MovementType>::Get() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::pair<std::string_view, MovementType>> names = {
        {"Unrestricted", MovementType::Unrestricted},
        {"Elastic", MovementType::Elastic},
        {"Clamped", MovementType::Clamped}};
    return names;
}

namespace {

// How far content pulled `overStretching` past its end shows: less and less as it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
    // The result approaches viewSize but does not reach it: with a view of 100, a pull of 100
    // shows as (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// A critically damped spring towards target, which never overshoots it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive dt, so a long frame cannot
    // make the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result has reached or passed the target: going from 0 to 10, a result of 11 is
    // cut to 10 and the spring stops.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    // Without a viewport the result can still be null, when this object has no RectTransform, so
    // callers check it.
    if (viewport) return viewport.Get();
    return GetSceneObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = ViewRect();
    const RectTransform* moving = content.Get();
    if (!view || !moving) return {};
    const glm::mat4 toView = view->GetTransform().WorldToLocal() * moving->GetTransform().LocalToWorld();
    const Rect r = moving->LocalRect();
    // Each corner is transformed on its own because rotation or a negative scale can change which
    // one is lowest; the result is the upright box around all four.
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    // Starting from inverted infinities lets the first corner set both limits.
    glm::vec2 min(INFINITY), max(-INFINITY);
    for (const glm::vec2& c : corners) {
        const glm::vec2 p(toView * glm::vec4(c, 0.0f, 1.0f));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

glm::vec2 ScrollRect::CalculateOffset(const glm::vec2& delta) const {
    glm::vec2 offset(0.0f);
    const RectTransform* view = ViewRect();
    // A zero offset means nothing to correct, which is how Unrestricted avoids both the clamp and
    // the spring.
    if (movementType == MovementType::Unrestricted || !view || !content) return offset;
    const Rect bounds = ContentBounds();
    const Rect viewBounds = view->LocalRect();
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        float min = (axis == 0 ? bounds.x : bounds.y) + delta[axis];
        float max = (axis == 0 ? bounds.XMax() : bounds.YMax()) + delta[axis];
        const float viewMin = axis == 0 ? viewBounds.x : viewBounds.y;
        const float viewMax = axis == 0 ? viewBounds.XMax() : viewBounds.YMax();
        // Content smaller than the view rests where its pivot puts it.
        const float excess = (viewMax - viewMin) - (max - min);
        // Pads the content to the view's size, split by its pivot. With a view of 0 to 100,
        // content at 20 to 60 and pivot 0.5, the excess of 60 gives -10 to 90; the offset is then
        // 10 and the content rests centred at 30 to 70.
        if (excess > 0.0f) {
            min -= excess * content->Pivot()[axis];
            max += excess * (1.0f - content->Pivot()[axis]);
        }
        // A gap at the low edge gives a negative offset, a gap at the high edge a positive one.
        // After the padding the content is at least as large as the view, so both gaps cannot be
        // open together.
        if (min > viewMin) {
            offset[axis] = viewMin - min;
        } else if (max < viewMax) {
            offset[axis] = viewMax - max;
        }
    }
    return offset;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!view || !content) return glm::vec2(0.0f);
    const Rect bounds = ContentBounds();
    const Rect viewBounds = view->LocalRect();
    glm::vec2 out(0.0f);
    // The hidden length is the distance the content can travel: content 300 wide starting at -50
    // under a view 100 wide starting at 0 gives 50 / 200 = 0.25. The value is not clamped, so
    // content pulled past an end reads below 0 or above 1.
    const float hiddenX = bounds.width - viewBounds.width;
    const float hiddenY = bounds.height - viewBounds.height;
    out.x = hiddenX > 0.0f ? (viewBounds.x - bounds.x) / hiddenX : (viewBounds.x > bounds.x ? 1.0f : 0.0f);
    out.y = hiddenY > 0.0f ? (viewBounds.y - bounds.y) / hiddenY : (viewBounds.y > bounds.y ? 1.0f : 0.0f);
    return out;
}

void ScrollRect::SetNormalizedPosition(const glm::vec2& position) {
    SetAxis(0, position.x);
    SetAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetAxis(0, position);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetAxis(1, position);
}

void ScrollRect::SetAxis(int axis, float position) {
    const RectTransform* view = ViewRect();
    if (!view || !content) return;
    const Rect bounds = ContentBounds();
    const Rect viewBounds = view->LocalRect();
    const float contentMin = axis == 0 ? bounds.x : bounds.y;
    const float hidden = (axis == 0 ? bounds.width - viewBounds.width : bounds.height - viewBounds.height);
    const float viewMin = axis == 0 ? viewBounds.x : viewBounds.y;
    // Solves the NormalizedPosition formula for the content's low edge. With 200 hidden, the view
    // at 0 and the content at -50, position 0.5 wants the edge at -100, a shift of -50.
    const float shift = viewMin - position * hidden - contentMin;
    if (std::abs(shift) < 1e-4f) return;
    glm::vec2 anchored = content->AnchoredPosition();
    anchored[axis] += shift;
    content->SetAnchoredPosition(anchored);
}

bool ScrollRect::PointInContentParent(const glm::vec2& screenPoint, glm::vec2& out) const {
    // The parent's space is used because the content's own space moves along with the drag.
    // Without a parent, out is left untouched and the drag is ignored.
    const SceneObject* parent = content ? content->GetSceneObject().Parent() : nullptr;
    if (!parent) return false;
    out = glm::vec2(parent->GetTransform().WorldToLocal() * glm::vec4(screenPoint, 0.0f, 1.0f));
    return true;
}

bool ScrollRect::AcceptsDrag(const PointerEventData& data) const {
    if (!content || (!horizontal && !vertical)) return false;
    const glm::vec2 moved = data.position - data.pressPosition;
    // Compares total travel since the press; an exact diagonal is accepted.
    if (horizontal && !vertical) return std::abs(moved.x) >= std::abs(moved.y);
    if (vertical && !horizontal) return std::abs(moved.y) >= std::abs(moved.x);
    return true;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content || !IsActiveAndEnabled()) return;
    // From where the finger went down, so the content keeps up with it over the drag threshold.
    if (!PointInContentParent(data.pressPosition, pointerStart_)) return;
    dragging_ = true;
    // Touching gliding content stops it, and the speed is measured afresh from this drag.
    velocity_ = glm::vec2(0.0f);
    contentStart_ = content->AnchoredPosition();
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    glm::vec2 pointer;
    if (!dragging_ || !content || !PointInContentParent(data.position, pointer)) return;
    const glm::vec2 current = content->AnchoredPosition();
    // Computed from the drag's start rather than the last event, so rounding and rubber banding do
    // not build up and the content returns exactly with the finger.
    glm::vec2 position = contentStart_ + (pointer - pointerStart_);
    // An axis that is off stays where it is, even if it was switched off mid-drag.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // ContentBounds measures the content where it stands now, so the proposed move is passed
    // relative to the current position.
    const glm::vec2 offset = CalculateOffset(position - current);
    position += offset;
    // The line above has put the content at its end; Elastic now gives part of the pull back.
    // Pulled 100 past the low edge of a view of 100, the offset is -100 and the content ends about
    // 35.5 beyond the edge.
    if (movementType == MovementType::Elastic) {
        const RectTransform* view = ViewRect();
        const Rect viewBounds = view ? view->LocalRect() : Rect{};
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {
    if (!dragging_) return;
    // The velocity is kept, and the next LateUpdate turns it into the glide.
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
    // Drops the drag without invoking onEndDrag; an OnEndDrag arriving later returns early.
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    // Callers must have checked content first. Disabled axes keep their present value, and an
    // unchanged position is not written.
    const glm::vec2 current = content->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an end the spring takes over from inertia and starts with the glide's speed, so
            // a fast glide runs on a little before it turns back.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                velocity_[axis] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The power makes the decay independent of the frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second, however many frames that took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // Exponential decay would not reach zero by itself, so speeds under one unit per
                // second are cut off.
                if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // Runs after both axes have moved and trims the result to the bounds; it also brings
        // content back when the bounds changed while it was at rest.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    const glm::vec2 now = content->AnchoredPosition();
    if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
        const glm::vec2 measured = (now - previousPosition_) / dt;
        // Blends towards the measured speed instead of taking it outright, which smooths jitter
        // and lets a finger held still before release bleed the speed away. A frame of 0.02 s
        // moves it by a fifth; from 0.1 s on the measurement replaces it.
        velocity_ += (measured - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Stored with or without a drag, so the first measurement of a new drag spans one update, not
    // the time since the last drag.
    previousPosition_ = now;
    hasPrevious_ = true;
}

}  // namespace eng
