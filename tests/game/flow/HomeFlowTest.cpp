// The home screen, the app selection and the app-switch loader as a player meets them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/confirm/TavrinConfirmComponent.h"
#include "game/dialog/rate/TavrinRateComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/home/TavrinMainHome.h"
#include "game/screens/loading/LoadingResourcesScene.h"
#include "game/screens/store/TavrinStoreComponent.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/ads/IAdListener.h"
#include "game/services/apps/AppsMan.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

// Stands for another game of the family that took the ad reports for itself.
class OtherGamesListener : public eng::Component, public game::IAdListener {
    ENG_COMPONENT("OtherGamesListener")
  public:
    void OnRewardedVideoFinished(bool) override {}
    void OnInterstitialAdEnd(const std::string&) override {}
    void OnShowVideoAdBegin() override {}
    void OnShowVideoAdEnd() override {}
};

class HomeFlowTest : public GameFlowTest {
  protected:
    // The home screen after a normal start, as the level screen's way back opens it.
    void OpenHome() {
        ASSERT_TRUE(Boot());
        world->Scene().LoadScene("Tavrin_MenuScene");
        ASSERT_TRUE(world->StepUntil([] { return Home() != nullptr; }, 1.0f));
        world->StepSeconds(0.3f);  // the pop-ins and the layout settle
    }
    static game::TavrinMainHome* Home() {
        eng::Scene* scene = eng::Services::Get<eng::Scene>();
        return scene ? scene->FindObjectOfType<game::TavrinMainHome>() : nullptr;
    }
    void Tap(const std::string& path) {
        eng::SceneObject* element = world->Scene().Find(path);
        ASSERT_TRUE(element) << path;
        TapElement(*element);
    }
    static size_t OpenDialogs() { return game::DialogManager::Instance()->dialogStack.size(); }
};

TEST_F(HomeFlowTest, TheHomeScreenShowsTheRecordAndTheBannerAndStartOpensTheGame) {
    // The record is filled before OpenHome boots the game, so the labels below also show that the
    // boot keeps a record already there.
    game::PlayerMan::Instance()->InitData();
    game::PlayerMan::Instance()->ForceSetLevel(7);
    game::PlayerMan::Instance()->AddDiamonds(1250, "pass", "", 0, false);
    OpenHome();
    EXPECT_EQ(Home()->lblLevel->text, "Level 7");
    // The label groups thousands: 1250 diamonds read as 1,250.
    EXPECT_EQ(Home()->lblDiamonds->text, "1,250");
    EXPECT_GE(CallsWith("showBannerAd", "bottom"), 1u);
    Snapshot("home");

    // The skins button opens the skin store on its tools tab.
    Tap("Canvas/Bottom/Skins");
    auto* store = world->Scene().FindObjectOfType<game::TavrinStoreComponent>();
    ASSERT_TRUE(store) << "the home screen's skins button opens the store";
    EXPECT_EQ(store->currentType, game::ItemType::SKIN);
    game::DialogManager::Instance()->CloseAll();
    world->Step(2);
    ASSERT_EQ(OpenDialogs(), 0u);

    // The start button, and leaving takes the banner and any dialog still open with it (a dialog
    // is modal, so the start here is pressed from code).
    game::TavrinRateComponent::CreateAndPop();
    ASSERT_EQ(OpenDialogs(), 1u);
    // Counted before the start, since leaving the level screen for home may already have removed a
    // banner. Only a rise from here counts.
    const size_t removed = CallsWith("removeBannerAd", "bottom");
    Home()->StartClicked();
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(world->Scene().SceneName(), "Tavrin_GameScene");
    EXPECT_GT(CallsWith("removeBannerAd", "bottom"), removed);
    EXPECT_EQ(OpenDialogs(), 0u);
}

// The count follows the balance as the other counters do, up and down, whatever changes it.
TEST_F(HomeFlowTest, TheDiamondCountCountsToEveryNewBalance) {
    game::PlayerMan::Instance()->InitData();
    game::PlayerMan::Instance()->AddDiamonds(1500, "pass", "", 0, false);
    sdk->SetIntResult("isRewardVideoReady", 1);
    OpenHome();
    eng::Label* count = Home()->lblDiamonds.Get();
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text, "1,500");

    // Diamonds for a video in the store opened from here.
    Tap("Canvas/Bottom/Skins");
    world->StepSeconds(0.5f);
    Tap("Canvas/SkinView/Bottom/WatchAds");
    sdk->Fire("onShowVideoAdBegin");
    sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
    sdk->Fire("onShowVideoAdEnd");
    world->StepSeconds(0.6f);
    game::DialogManager::Instance()->CloseAll();
    // What the count reads over the next second and a quarter, each value once.
    auto follow = [&] {
        std::vector<int> shown;
        for (int frame = 0; frame < 40; ++frame) {
            world->Step();
            std::string digits;
            for (char c : count->text)
                if (c != ',') digits += c;
            const int value = std::stoi(digits);
            if (shown.empty() || shown.back() != value) shown.push_back(value);
        }
        return shown;
    };
    std::vector<int> shown = follow();
    EXPECT_EQ(count->text, "2,000");
    EXPECT_GT(shown.size(), 3u) << "it counts up rather than jumping";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));

    // A spend counts it down.
    game::PlayerMan::Instance()->AddDiamonds(-1000, "random_skin", "skin", 1, true);
    shown = follow();
    EXPECT_EQ(count->text, "1,000");
    EXPECT_GT(shown.size(), 3u);
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
}

// A reward dialog closing over the home screen takes the banner with it, and the home screen,
// which shows it while it lasts, gets it back.
TEST_F(HomeFlowTest, TheBannerComesBackWhenTheLastRewardDialogOverTheHomeScreenCloses) {
    OpenHome();
    ASSERT_EQ(LastBannerCall(), "showBannerAd");
    game::GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+500", nullptr);
    game::GetItemComponent::CreateAndPop("Tavrin/UI/diamond_2", "+1", nullptr);
    world->StepSeconds(0.4f);
    sdk->ClearCalls();
    Tap("Canvas/GetItemView/Ok");
    world->Step();
    EXPECT_EQ(OpenDialogs(), 1u);
    EXPECT_EQ(LastBannerCall(), "removeBannerAd") << "a dialog still removes it when it closes";
    Tap("Canvas/GetItemView/Ok");
    world->Step();
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_EQ(LastBannerCall(), "showBannerAd") << "no dialog that hid it is open any more";
}

// A clear reported as done must not be undone by the record this run still holds.
TEST_F(HomeFlowTest, ClearingAsksFirstThenTheNextWinStartsThePlayerOver) {
    game::PlayerMan::Instance()->InitData();
    game::PlayerMan::Instance()->ForceSetLevel(5);
    game::PlayerMan::Instance()->AddDiamonds(300, "pass", "", 0, false);
    // Stores the key, so that its absence after the clear proves a deletion.
    eng::Prefs::SetInt("music_on", 0);
    OpenHome();

    Tap("Canvas/Top/Clear");
    ASSERT_EQ(OpenDialogs(), 1u);
    world->StepSeconds(0.3f);
    Snapshot("home-clear-confirmation");
    Tap("Canvas/ConfirmView/Panel/Cancel");
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_EQ(StoredRecord()["level"], 5) << "cancelling deletes nothing";

    Tap("Canvas/Top/Clear");
    world->StepSeconds(0.3f);
    Tap("Canvas/ConfirmView/Panel/Confirm");
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_FALSE(eng::Prefs::HasKey(game::PlayerMan::PLAYER_KEY));
    EXPECT_FALSE(eng::Prefs::HasKey("music_on"));
    EXPECT_FALSE(eng::Prefs::HasKey("app_player_key"));
    // The same home screen is still open, so the clear has to refresh its labels as well as empty
    // the storage.
    EXPECT_EQ(Home()->lblLevel->text, "Level 1");
    EXPECT_EQ(Home()->lblDiamonds->text, "0");

    Tap("Canvas/Bottom/Start");
    game::TavrinGameView* view = WaitForLevel();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->levelId, 1);
    // Winning writes the record held in memory. From level 1 it stores 2 with 0 diamonds; a record
    // left from before the clear would bring back the 300 diamonds and a level past 5.
    view->SwitchWin();
    const nlohmann::json record = StoredRecord();
    EXPECT_EQ(record["level"], 2);
    EXPECT_EQ(record["diamonds"], 0);
}

TEST_F(HomeFlowTest, TheRatingDialogOpensTheMarketPageAndRemembersTheRating) {
    OpenHome();
    game::TavrinRateComponent::CreateAndPop();
    world->StepSeconds(0.3f);
    Snapshot("rate-dialog");
    Tap("Canvas/RateView/Panel/Close");
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_FALSE(game::PlayerMan::Instance()->player.rated);
    EXPECT_TRUE(sdk->CallsTo("openApplicationMarket").empty());

    game::TavrinRateComponent::CreateAndPop();
    world->StepSeconds(0.3f);
    Tap("Canvas/RateView/Panel/Rate");
    EXPECT_EQ(OpenDialogs(), 0u);
    EXPECT_EQ(CallsWith("openApplicationMarket", "com.tavrin.glasscleaner"), 1u);
    // Read from the stored record, so the rating is known to be saved and not just held in memory.
    EXPECT_EQ(StoredRecord()["rated"], true);
}

TEST_F(HomeFlowTest, TheSelectionEntersThisGameThroughALoaderWhoseBarNeverMovesBack) {
    ASSERT_TRUE(Boot());
    world->Scene().LoadScene("SelectScene");
    world->StepSeconds(0.3f);
    eng::SceneObject* others = world->Scene().Find("Canvas/List/Others");
    ASSERT_TRUE(others);
    EXPECT_EQ(others->ChildCount(), game::AppsMan::Instance()->GetAppConfigs().size());
    Snapshot("select");
    const int entered = game::AppsMan::Instance()->GetPlayedCount(game::AppName::Tavrin);
    // As if another game of the family had taken the ad reports: this game's loader wins them back.
    eng::SceneObject* otherGame = world->Scene().CreateObject("OtherGame");
    game::AdsManager::Instance()->SetAdListener(otherGame->AddComponent<OtherGamesListener>());
    Tap("Canvas/List/Tavrin/Play");
    EXPECT_EQ(game::AppsMan::Instance()->GetPlayedCount(game::AppName::Tavrin), entered + 1);
    ASSERT_TRUE(world->StepUntil(
        [] { return eng::Services::Get<eng::Scene>()->SceneName() == "LoadingResourcesScene"; }, 1.0f));
    auto* loader = world->Scene().FindObjectOfType<game::LoadingResourcesScene>();
    ASSERT_TRUE(loader);
    world->Step();  // its start empties the bar
    loader->ShowProgress(0.5f);
    loader->ShowProgress(0.3f);
    EXPECT_FLOAT_EQ(loader->progress->fillAmount, 0.5f);
    Snapshot("loader");
    float shown = 0;
    bool movedBack = false;
    while (world->Scene().SceneName() == "LoadingResourcesScene") {
        if (auto* live = world->Scene().FindObjectOfType<game::LoadingResourcesScene>()) {
            movedBack = movedBack || live->progress->fillAmount < shown;
            shown = live->progress->fillAmount;
        }
        world->Step();
    }
    EXPECT_FALSE(movedBack);
    ASSERT_TRUE(WaitForLevel());
    EXPECT_EQ(game::AdsManager::Instance()->Listener(),
              static_cast<game::IAdListener*>(game::StoreMan::Instance()))
        << "the rewarded videos are this game's again";
}

}  // namespace
}  // namespace test
