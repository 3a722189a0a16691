/*
 * Turns a horizontal scroll view into a pager that comes to rest on whole pages. Layout gives each
 * page a normalized scroll position from 0 to 1. The end of a drag picks a page and starts a snap,
 * which Update carries out frame by frame; pageTo jumps without one. isDrag and stopMove decide
 * whether Update may move the view.
 */
#include "game/effects/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace game {

void PageView::Start() {
    Layout();
    eng::ScrollRect* scroll = rect.Get();
    if (!scroll) return;
    // Both live on this object, but this component can still go alone: the listeners hold it weakly.
    eng::Ref<PageView> self(this);
    scroll->onBeginDrag.AddListener([self] {
        if (PageView* pager = self.Get()) pager->OnBeginDrag();
    });
    scroll->onEndDrag.AddListener([self] {
        if (PageView* pager = self.Get()) pager->OnEndDrag();
    });
}

// Runs once, from Start or from an earlier pageTo or GetMaxPageCount, so pages added later are not
// counted. After a failed layout posList stays empty and the page count is 0.
void PageView::Layout() {
    if (laidOut_) return;
    laidOut_ = true;
    rect.Reset(GetSceneObject().GetComponent<eng::ScrollRect>());
    eng::ScrollRect* scroll = rect.Get();
    if (!scroll || !scroll->content) {
        eng::Log::Warning("PageView on \"" + GetSceneObject().Name() + "\" has no scroll view content");
        return;
    }
    content = scroll->content;
    eng::RectTransform* view =
        scroll->viewport ? scroll->viewport.Get() : GetSceneObject().GetComponent<eng::RectTransform>();
    if (!view) return;
    const size_t pages = content->GetSceneObject().ChildCount();
    const glm::vec2 viewSize = view->Size();
    content->SetSize({viewSize.x * static_cast<float>(pages), viewSize.y});
    posList.clear();
    for (size_t i = 0; i < pages; ++i) {
        // Five pages give 0, 0.25, 0.5, 0.75 and 1, because the content can scroll by four page
        // widths. A single page gets 0, which avoids dividing by zero.
        posList.push_back(pages > 1 ? static_cast<float>(i) / static_cast<float>(pages - 1) : 0.0f);
    }
}

void PageView::Update() {
    eng::ScrollRect* scroll = rect.Get();
    if (isDrag || stopMove || !scroll) return;
    startTime += eng::Time::DeltaTime();
    // The share of the remaining distance grows with time, and at 1 the view lands exactly on the
    // target. A smooting of 4 would end the snap after 0.25 s.
    const float share = startTime * smooting;
    // The snap owns the position; the scroll view's glide would fight it.
    scroll->StopMovement();
    const float position = scroll->HorizontalNormalizedPosition();
    scroll->SetHorizontalNormalizedPosition(position + (targethorizontal - position) * std::min(share, 1.0f));
    if (share >= 1.0f) stopMove = true;
}

// An index out of range is ignored. OnPageChanged is not called here, only after a drag.
void PageView::pageTo(int32_t index) {
    Layout();
    eng::ScrollRect* scroll = rect.Get();
    if (!scroll || index < 0 || index >= GetMaxPageCount()) return;
    targethorizontal = posList[static_cast<size_t>(index)];
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(targethorizontal);
    currentPageIndex = index;
    // A snap still under way would pull the view back to the page it was heading for.
    stopMove = true;
}

int32_t PageView::GetMaxPageCount() {
    Layout();
    return static_cast<int32_t>(posList.size());
}

void PageView::OnBeginDrag() {
    eng::ScrollRect* scroll = rect.Get();
    if (!scroll) return;
    isDrag = true;
    startDragHorizontal = scroll->HorizontalNormalizedPosition();
}

void PageView::OnEndDrag() {
    eng::ScrollRect* scroll = rect.Get();
    if (!scroll || posList.empty()) return;
    const float position = scroll->HorizontalNormalizedPosition();
    // The drag is extended in its own direction, so a short swipe can turn the page. With five
    // pages, a drag from 0.25 to 0.35 at a sensitivity of 2 aims at 0.55 and picks page 2, where
    // 0.35 alone would fall back to page 1.
    const float aim = std::clamp(position + (position - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    const int32_t index = NearestPage(aim);
    // A drag that returns to the same page still snaps, but is not announced.
    if (index != currentPageIndex) {
        currentPageIndex = index;
        if (OnPageChanged) OnPageChanged(index);
    }
    targethorizontal = posList[static_cast<size_t>(index)];
    isDrag = false;
    startTime = 0;
    stopMove = false;
}

int32_t PageView::NearestPage(float position) const {
    int32_t nearest = 0;
    for (size_t i = 1; i < posList.size(); ++i) {
        // On a tie the lower page wins: 0.25 between pages at 0 and 0.5 gives page 0.
        if (std::abs(posList[i] - position) < std::abs(posList[static_cast<size_t>(nearest)] - position))
            nearest = static_cast<int32_t>(i);
    }
    return nearest;
}

}  // namespace game
