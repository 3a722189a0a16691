/*
 * Computes an element's rectangle from its parent's and keeps the anchored position and the
 * Transform's position in step. Size walks up the parents on each call, with nothing cached. Sync
 * places the element at the anchor reference plus the anchored position and notes the result in
 * written_; a Transform position that differs from it later counts as a move from outside.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/ComponentLists.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void RectTransform::JoinLists(ComponentLists& lists) {
    lists.Of<RectTransform>().Add(*this);
}

void RectTransform::LeaveLists(ComponentLists& lists) {
    lists.Of<RectTransform>().Remove(*this);
}

void RectTransform::SetAnchorMin(const glm::vec2& anchor) {
    // Takes in an outside move while the old anchors still stand; measured against the new ones it
    // would give another offset. The other setters that call this first do so for the same reason.
    AnchoredPosition();
    anchorMin_ = anchor;
    Sync();
}

void RectTransform::SetAnchorMax(const glm::vec2& anchor) {
    AnchoredPosition();
    anchorMax_ = anchor;
    Sync();
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
    AnchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void RectTransform::SetPivot(const glm::vec2& pivot) {
    if (pivot == pivot_) return;
    AnchoredPosition();
    pivot_ = pivot;
    Sync();
}

glm::vec2 RectTransform::AnchoredPosition() {
    // Before the first Sync written_ holds no real placement, so the stored value is answered
    // untouched.
    if (synced_ && ParentRect()) {
        const glm::vec2 local(GetTransform().LocalPosition());
        if (local != written_) {
            // With the reference at 50, a move from 60 to 80 turns an anchored position of 10 into
            // 30.
            anchoredPosition_ = local - AnchorReference();
            written_ = local;
        }
    }
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    anchoredPosition_ = position;
    // A pending outside move is overridden, not merged.
    written_ = glm::vec2(GetTransform().LocalPosition());
    Sync();
}

void RectTransform::SetSizeDelta(const glm::vec2& sizeDelta) {
    AnchoredPosition();
    sizeDelta_ = sizeDelta;
    Sync();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        // A root canvas is the screen; any other free-standing element is just its size.
        const Canvas* canvas = GetSceneObject().GetComponent<Canvas>();
        return canvas && canvas->IsRoot() ? Canvas::Size() : sizeDelta_;
    }
    // In a parent 800 wide, anchors 0.25 and 0.75 with a sizeDelta of -20 give 400 - 20 = 380.
    return parent->Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetSize(const glm::vec2& size) {
    const RectTransform* parent = ParentRect();
    const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0.0f);
    // The inverse of Size: 300 wide between those same anchors needs a sizeDelta of -100.
    SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

Rect RectTransform::LocalRect() const {
    const glm::vec2 size = Size();
    // A width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return glm::vec2(0.0f);
    const Rect box = parent->LocalRect();
    const glm::vec2 min = glm::vec2(box.x, box.y) + glm::vec2(box.width, box.height) * anchorMin_;
    const glm::vec2 max = glm::vec2(box.x, box.y) + glm::vec2(box.width, box.height) * anchorMax_;
    // In a parent rectangle from -400 to 400, anchors 0.25 and 0.75 lie at -200 and 200; pivot 0
    // picks -200, pivot 0.5 picks 0.
    return min + (max - min) * pivot_;
}

void RectTransform::Sync() {
    // Elements outside a canvas keep whatever their Transform says.
    if (!ParentRect()) return;
    Transform& transform = GetTransform();
    const glm::vec3 local = transform.LocalPosition();
    const glm::vec2 reference = AnchorReference();
    // When only the parent changed, the position still equals written_, so the offset is kept and
    // the element follows its anchors.
    if (synced_ && glm::vec2(local) != written_) anchoredPosition_ = glm::vec2(local) - reference;
    const glm::vec2 placed = reference + anchoredPosition_;
    // Written only on a difference, and with the Transform's own z kept.
    if (placed != glm::vec2(local)) transform.SetLocalPosition({placed, local.z});
    written_ = placed;
    synced_ = true;
}

std::array<glm::vec2, 4> RectTransform::ScreenCorners() const {
    const Rect r = LocalRect();
    const glm::mat4& world = GetTransform().LocalToWorld();
    // World x and y serve directly as screen pixels, with no projection.
    auto at = [&](float x, float y) { return glm::vec2(world * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.XMax(), r.y), at(r.XMax(), r.YMax()), at(r.x, r.YMax())};
}

Rect RectTransform::ScreenRect() const {
    const auto corners = ScreenCorners();
    glm::vec2 min = corners[0], max = corners[0];
    // All four corners count, because on a turned element any of them can be the outermost.
    for (const glm::vec2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

Rect RectTransform::CanvasRect() const {
    const Rect r = ScreenRect();
    const float scale = Canvas::ScaleFactor();
    return {r.x / scale, r.y / scale, r.width / scale, r.height / scale};
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& screenPoint) const {
    return glm::vec2(GetTransform().WorldToLocal() * glm::vec4(screenPoint, 0.0f, 1.0f));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
    // Testing in the element's own space makes the hit follow its rotation and scale, unlike a
    // test against ScreenRect. Points on an edge count as inside.
    const glm::vec2 p = ScreenToLocal(screenPoint);
    const Rect r = LocalRect();
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

}  // namespace eng
