/*
 * Presses the video button of each listed reward screen while the scripted SDK says that no video
 * is ready, and checks that the player gets one notice and that no video is asked for. A single
 * table-driven test holds the cases: each row opens its screen and names the path of its button.
 * The loop lets the screen settle, taps, reads the dialog stack, dismisses the notice and closes
 * everything. The rows share one world and one player record, so this clean-up is what keeps them
 * apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/PngWriter.h"
#include "engine/text/Loc.h"
#include "game/dialog/RewardDialogs.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/rules/GameMan.h"
#include "game/screens/chest/TavrinBoxComponent.h"
#include "game/screens/result/TavrinResultComponent.h"
#include "game/screens/skinreward/TavrinGetSkinComponent.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "tests/game/screens/RewardScreenFixture.h"

namespace test {
namespace {

using game::NoticeComponent;

// Every video button of the screens, pressed when the SDK has no video to show (the revive
// dialog's and the level screen's are tested with them).
class NoVideoNoticeTest : public RewardScreenTest {
  protected:
    void SetUp() override {
        RewardScreenTest::SetUp();
        // Has to follow the base set-up, which marks a video as ready and would otherwise undo
        // this.
        sdk->SetIntResult("isRewardVideoReady", 0);
    }
    static std::vector<NoticeComponent*> Notices() {
        std::vector<NoticeComponent*> notices;
        // Walks the whole stack and not just its top, so a second notice lying under the first
        // would be counted too. Entries whose object is gone are skipped.
        for (const auto& shown : game::DialogManager::Instance()->dialogStack) {
            if (auto* notice = shown ? shown->GetComponent<NoticeComponent>() : nullptr)
                notices.push_back(notice);
        }
        return notices;
    }
};

TEST_F(NoVideoNoticeTest, EveryVideoButtonTellsThePlayerThatNoVideoIsAvailable) {
    struct Case {
        const char* button;
        // Opens the screen and answers it with the path of its video button.
        std::function<eng::SceneObject*()> open;
        const char* path;
    };
    const std::vector<Case> cases{
        {"store +500",
         [] { return &game::TavrinStoreComponent::CreateAndPop(game::ItemType::SKIN)->GetSceneObject(); },
         "Bottom/WatchAds"},
        {"multiplied claim",
         [] {
             // A passed level 3 with a base reward of 50 at multiplier 1. Both callbacks are null
             // here and in the rows below, since the test doesn't follow what happens on closing.
             return &game::TavrinResultComponent::CreateAndPop(true, 3, 50, 1, 0, false, false, nullptr,
                                                               nullptr)
                         ->GetSceneObject();
         },
         "SuccessView/WatchAdsClaim"},
        {"skip",
         [] {
             return &game::TavrinResultComponent::CreateAndPop(false, 3, 0, 0, 0, false, false, nullptr,
                                                               nullptr)
                         ->GetSceneObject();
         },
         "FailView/Skip"},
        {"revive on the fail face",
         [] {
             return &game::TavrinResultComponent::CreateAndPop(false, 3, 0, 0, 0, false, false, nullptr,
                                                               nullptr)
                         ->GetSceneObject();
         },
         "FailView/Revive"},
        {"skin unlock",
         [] {
             // The skin dialog needs an awaited skin: with id 0 a tap on its video button closes
             // it without asking for a video.
             Player().SetWaitSkinId(7);
             return &game::TavrinGetSkinComponent::CreateAndPop(nullptr)->GetSceneObject();
         },
         "WatchAds"},
        {"keys",
         [] {
             game::TavrinBoxComponent::CreateAndPop(nullptr);
             game::TavrinBoxComponent* room = game::TavrinBoxComponent::instance();
             game::GameMan::Instance()->currentKeyCount = 0;
             // The key count is zeroed after the room was created, so the room is told to take it
             // in before its video button is tapped.
             room->UpdateKey();
             return &room->GetSceneObject();
         },
         "WatchAds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        eng::SceneObject* screen = c.open();
        ASSERT_NE(screen, nullptr);
        world->StepSeconds(0.5f);
        // Gives the count below its meaning: a notice left from the row before, or shown on
        // opening, would be taken for the button's.
        ASSERT_TRUE(Notices().empty());
        world->Tap(Centre(*screen, c.path));
        ASSERT_EQ(Notices().size(), 1u) << "one notice";
        EXPECT_EQ(Notices()[0]->lbInfo->text, eng::Loc::Text(game::NoVideoTerm));
        EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
        // Compares addresses, which works because the loop takes its cases by reference; a copy
        // would never match. One picture is enough, as the notice is the same for the other rows.
        if (&c == &cases.front()) {
            world->StepSeconds(0.4f);
            grab.wanted = true;
            world->Step();
            EXPECT_TRUE(
                eng::PngWriter::Write(grab.image, ::testing::TempDir() + "tavrin_no_video_notice.png"));
        }
        // Its button takes the notice away and leaves the screen as it was.
        EXPECT_TRUE(DismissNotice());
        EXPECT_EQ(TopDialog(), screen);
        // Empties the stack so that the next row starts with no dialog over the level screen.
        game::DialogManager::Instance()->CloseAll();
        world->StepSeconds(0.5f);
    }
}

}  // namespace
}  // namespace test
