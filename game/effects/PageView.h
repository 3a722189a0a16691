#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

// A horizontal pager over the scroll view on the same object: each child of the content is one
// page the width of the viewport, and a released drag snaps to the page nearest to where the
// fling would carry, reporting a change of page.
class PageView : public eng::Component {
    ENG_COMPONENT("PageView")
  public:
    using PageChanged = std::function<void(int32_t)>;

    static constexpr float DefaultSmooting = 4.0f;

    static void Reflect(auto& t) {
        t.Field("smooting", &PageView::smooting);
        t.Field("sensitivity", &PageView::sensitivity);
    }

    void Start() override;
    void Update() override;

    // Shows the page at once and makes it current; an index outside the pages is ignored.
    void pageTo(int32_t index);
    int32_t GetMaxPageCount();
    // The scroll view's drag notifications.
    void OnBeginDrag();
    void OnEndDrag();

    eng::Ref<eng::ScrollRect> rect;
    // The normalized horizontal position being snapped to.
    float targethorizontal = 0;
    bool isDrag = false;
    // The normalized horizontal position of each page.
    std::vector<float> posList;
    int32_t currentPageIndex = -1;
    PageChanged OnPageChanged;
    eng::Ref<eng::RectTransform> content;
    // No snap under way.
    bool stopMove = true;
    // The inverse of the snap time.
    float smooting = DefaultSmooting;
    // How far a fling carries beyond the release point, as a share of the drag.
    float sensitivity = 0;
    // Seconds since the snap began.
    float startTime = 0;
    float startDragHorizontal = 0;

  private:
    // Sizes the content to the pages and places them; once, on first need.
    void Layout();
    // The page whose position is nearest (the first on a tie).
    int32_t NearestPage(float position) const;

    bool laidOut_ = false;
};

}  // namespace game
