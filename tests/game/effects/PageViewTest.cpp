#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "game/effects/PageView.h"
#include "tests/game/effects/EffectsFixture.h"

using game::PageView;

namespace test {
namespace {

class PageViewTest : public EffectsTest {
  protected:
    // A 600 x 400 scroll view at the centre of the screen with the given number of pages.
    void Build(int pages) {
        Boot(1.0f / 60.0f);
        eng::SceneObject* pager = world->Scene().CreateObject("Pager", canvas);
        pager->AddComponent<eng::RectTransform>()->SetSizeDelta({600, 400});
        pager->AddComponent<eng::UiImage>();
        eng::SceneObject* contentObject = world->Scene().CreateObject("Content", pager);
        auto* content = contentObject->AddComponent<eng::RectTransform>();
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < pages; ++i) world->Scene().CreateObject("Page", contentObject);
        scroll = pager->AddComponent<eng::ScrollRect>();
        scroll->content.Reset(content);
        scroll->inertia = false;
        view = pager->AddComponent<PageView>();
        view->OnPageChanged = [this](int32_t page) { changes.push_back(page); };
        world->Step();
    }
    void Release(float from, float at) {
        scroll->SetHorizontalNormalizedPosition(from);
        view->OnBeginDrag();
        scroll->SetHorizontalNormalizedPosition(at);
        view->OnEndDrag();
    }
    float Position() const { return scroll->HorizontalNormalizedPosition(); }

    eng::ScrollRect* scroll = nullptr;
    PageView* view = nullptr;
    std::vector<int32_t> changes;
};

TEST_F(PageViewTest, LaysThreePagesOutAtZeroHalfAndOne) {
    Build(3);
    EXPECT_EQ(view->posList, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(view->GetMaxPageCount(), 3);
    EXPECT_EQ(view->content->Size(), glm::vec2(1800, 400));
    EXPECT_EQ(view->currentPageIndex, -1);
}

TEST_F(PageViewTest, AReleaseSnapsToTheNearestPageOfItsFlingAndReportsOnlyAChange) {
    const struct {
        float from, at, sensitivity;
        int32_t page;
    } cases[] = {
        {0.0f, 0.3f, 0.0f, 1},                          // nearest to 0.5
        {0.0f, 0.2f, 2.0f, 1},                          // the fling carries on to 0.6
        {0.0f, 0.2f, 0.0f, 0},  {1.0f, 0.8f, 5.0f, 0},  // carried past the start: clamped to 0
        {0.0f, 0.25f, 0.0f, 0},                         // a tie goes to the first page
    };
    Build(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        view->pageTo(c.page == 1 ? 0 : 1);
        changes.clear();
        view->sensitivity = c.sensitivity;
        Release(c.from, c.at);
        EXPECT_EQ(changes, (std::vector<int32_t>{c.page}));
        EXPECT_EQ(view->currentPageIndex, c.page);
        world->StepSeconds(0.25f);
        EXPECT_TRUE(view->stopMove);
        EXPECT_FLOAT_EQ(Position(), view->posList[static_cast<size_t>(c.page)]);
        // Released again on the page it shows: nothing to report.
        Release(Position(), Position());
        EXPECT_EQ(changes.size(), 1u);
    }
}

TEST_F(PageViewTest, ADragOfTheScrollViewSnapsToThePageItEndsNearest) {
    Build(3);
    view->pageTo(0);
    // 400 units of content: a third of the way across the 1200 that can scroll.
    world->Drag({560, 640}, {160, 640});
    EXPECT_EQ(changes, (std::vector<int32_t>{1}));
    world->StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Position(), 0.5f);
}

TEST_F(PageViewTest, PageToJumpsAtOnceWithoutReportingAndIgnoresPagesOutside) {
    Build(3);
    view->pageTo(2);
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    EXPECT_EQ(view->currentPageIndex, 2);
    for (int32_t outside : {3, -1}) view->pageTo(outside);
    EXPECT_EQ(view->currentPageIndex, 2);
    // A jump in the middle of a snap is not pulled back to where the snap was heading.
    Release(1.0f, 0.1f);
    view->pageTo(2);
    world->StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Position(), 1.0f);
    EXPECT_EQ(changes, (std::vector<int32_t>{0}));
}

TEST_F(PageViewTest, ASinglePageSitsAtZero) {
    Build(1);
    EXPECT_EQ(view->posList, (std::vector<float>{0.0f}));
    Release(0.0f, 0.0f);
    EXPECT_EQ(changes, (std::vector<int32_t>{0}));
}

}  // namespace
}  // namespace test
