/*
 * Runs StoreMan's reward video flow in a headless world: a test makes a request, fires the SDK's
 * reports by hand, and steps the world past the half second after which the video is judged.
 * Without that step no verdict on a played video arrives. A caller that passes a callback hears
 * true or false and pays for itself, while the store's own request without one is paid 500
 * diamonds by StoreMan, which then opens the pop-up. The claim tests at the end play no video and
 * check what the player record gains, which skin is worn and what is reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"
#include "game/core/constants/Constant.h"
#include "game/core/events/DiamondsUpdate.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/data/player/PlayerMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/apps/AppsMan.h"
#include "game/services/callback/NativeCallBack.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/InstalledService.h"
#include "tests/support/TestWorld.h"

using game::ItemType;
using game::StoreMan;

namespace test {
namespace {

// Counts the bus's skin events and keeps the last diamond change while it lives.
class EventProbe : public eng::Component {
    ENG_COMPONENT("StoreManTestProbe")
  public:
    void Start() override {}
    // The tests call this themselves right after adding the component, so events sent before the
    // world takes a step are counted too.
    void Listen() {
        auto* bus = game::TTEventDispatcher::Instance();
        bus->AddEventListener(game::Tavrin::Constant::UpdateDiamonds,
                              game::TTListenerSelector(this, &EventProbe::OnDiamonds));
        bus->AddEventListener(game::Tavrin::Constant::UpdateEggSkin,
                              game::TTListenerSelector(this, &EventProbe::OnSkin));
    }
    void OnDestroy() override {
        // The selectors are built anew, so removal relies on the same event, object and method as
        // in Listen. A listener left behind would point at a destroyed probe.
        auto* bus = game::TTEventDispatcher::Instance();
        bus->RemoveEventListener(game::Tavrin::Constant::UpdateDiamonds,
                                 game::TTListenerSelector(this, &EventProbe::OnDiamonds));
        bus->RemoveEventListener(game::Tavrin::Constant::UpdateEggSkin,
                                 game::TTListenerSelector(this, &EventProbe::OnSkin));
    }
    void OnDiamonds(const game::TTEvent& e) {
        // Keeps the last change, not a sum; a payload of another type leaves the old value in
        // place.
        if (const auto* update = e.DataAs<game::DiamondsUpdate>()) delta = update->delta;
    }
    void OnSkin(const game::TTEvent&) { ++eggSkinEvents; }

    int32_t delta = 0;
    int eggSkinEvents = 0;
};

// A headless world with the rules wired the way the game starts them: StoreMan is the ad
// policy's listener, the scripted SDK has a video ready, and the SDK's reports reach the game
// through the receiver object. The reward pop-up is recorded instead of shown.
class StoreManTest : public ::testing::Test {
  protected:
    struct Popup {
        std::string sprite;
        std::string text;
        // Held instead of run, so a test decides when the pop-up closes and what it reports.
        StoreMan::ResultAction end;
    };

    void SetUp() override {
        // The world has to exist before the receiver object can be created in its scene further
        // down.
        world = std::make_unique<TestWorld>();
        game::AndroidUtils::SetSdk(sdk);
        sdk->SetIntResult("isRewardVideoReady", 1);
        game::GameHooks& bound = hooks.Make();
        bound.trackEvent = [](const std::string& name, const game::GameHooks::EventParams& parameters,
                              bool ignorePrefix) {
            game::AnalyseManager::Instance()->TrackEvent(name, parameters, ignorePrefix);
        };
        bound.rewardPopup = [this](const std::string& sprite, const std::string& text,
                                   StoreMan::ResultAction end) {
            popups.push_back({sprite, text, end});
        };
        bound.rewardVideo = [](const std::string& rewardName, StoreMan::ResultAction resultAction) {
            StoreMan::Instance()->CheckAndShowRewardVideo(rewardName, std::move(resultAction));
        };
        player().InitData();
        eng::SceneObject* receiver = world->Scene().CreateObject(game::NativeCallBack::ObjectName);
        receiver->AddComponent<game::NativeCallBack>();
        game::AdsManager::Instance()->Init(30);
        game::AppsMan::Instance()->SelectApp(game::AppName::Tavrin);
        store().Init();
        // Forgets the calls made while starting up, so the tests count only their own. The
        // scripted answer that a video is ready stays in force.
        sdk->ClearCalls();
    }
    void TearDown() override {
        // The world goes first, so that whatever is torn down with it still finds the hooks and
        // the SDK bound.
        world.reset();
        hooks.reset();
        game::AndroidUtils::SetSdk(nullptr);
    }

    static StoreMan& store() { return *StoreMan::Instance(); }
    static game::PlayerMan& player() { return *game::PlayerMan::Instance(); }

    // The SDK's reports of one video, delivered as they would come: begin, finished (skipped or
    // not), end; then the judgement's half second.
    void PlayVideo(bool skipped) {
        sdk->Fire("onShowVideoAdBegin");
        sdk->Fire("onVideoAdFinished", skipped ? R"({"isSkipped":true})" : R"({"isSkipped":false})");
        sdk->Fire("onShowVideoAdEnd");
        // 0.6 seconds is just past the half-second delay, so the verdict is in when this returns.
        world->StepSeconds(0.6f);
    }
    // The names of the analytics events sent, in order.
    std::vector<std::string> Tracked(const std::string& name = "") const {
        // The name is matched as a part of the event, so "WatchRVSource" also finds
        // "Tavrin_WatchRVSource"; an empty name lists all events.
        std::vector<std::string> names;
        for (const plat::SdkCall& call : sdk->CallsTo("trackEvent")) {
            const std::string event = call.args.at(0).Text();
            if (name.empty() || event.find(name) != std::string::npos) names.push_back(event);
        }
        return names;
    }
    std::string ParamsOf(const std::string& event) const {
        // Unlike Tracked this needs the exact event name. It gives the parameters of the first
        // such call, so a repeated event shows only its earliest ones, and an empty text if none
        // was sent.
        for (const plat::SdkCall& call : sdk->CallsTo("trackEvent"))
            if (call.args.at(0).Text() == event) return call.args.at(1).Text();
        return "";
    }

    std::unique_ptr<TestWorld> world;
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    std::vector<Popup> popups;
    // The record's analytics and the cross-app videos as the boot binds them; the pop-up recorded.
    InstalledService<game::GameHooks> hooks;
};

// The pop-up only shows what was paid: an app killed while it is up has the diamonds saved.
TEST_F(StoreManTest, AStoreVideoWithoutCallbackPaysFiveHundredWhenJudgedAndThePopupShowsIt) {
    auto* probe = world->Scene().CreateObject("Probe")->AddComponent<EventProbe>();
    probe->Listen();
    // Passing no callback is what makes StoreMan pay the reward itself.
    store().CheckAndShowRewardVideo("skin_store", nullptr);
    ASSERT_EQ(sdk->CallsTo("showRewardVideoAd").size(), 1u);
    // The SDK is given the fixed name "StoreMan"; the reward name "skin_store" is not what it
    // receives.
    EXPECT_EQ(sdk->CallsTo("showRewardVideoAd")[0].args.at(0).Text(), "StoreMan");
    PlayVideo(false);

    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, "+500");
    EXPECT_EQ(popups[0].sprite, "Tavrin/UI/diamond_2");
    EXPECT_EQ(player().GetDiamonds(), 500);
    EXPECT_EQ(probe->delta, 500);
    // Looks at the stored record while the pop-up's end action has not run yet, so the payment
    // cannot depend on the player closing it.
    EXPECT_NE(eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY).find(R"("diamonds":500)"), std::string::npos)
        << "saved while the pop-up is still up";
    EXPECT_EQ(player().player.rewardedAdCount, 1);

    // Cleared so that a second payment of any size would show up here, even one of the same 500.
    probe->delta = 0;
    // The pop-up may be handed an empty end action, and calling an empty std::function throws,
    // hence the check.
    if (popups[0].end) popups[0].end(false);
    EXPECT_EQ(player().GetDiamonds(), 500) << "closing it pays nothing more";
    EXPECT_EQ(probe->delta, 0);
}

TEST_F(StoreManTest, AWatchedVideoReportsWatchRVSourceTwiceCountsOnceAndAnswersTrueOnce) {
    std::vector<bool> answers;
    store().CheckAndShowRewardVideo("multi_claim", [&](bool watched) { answers.push_back(watched); });
    // Read after the request but before the video plays, so the increase checked below comes from
    // the watched video and not from asking for it.
    const int32_t before = player().player.rewardedAdCount;
    sdk->Fire("onShowVideoAdBegin");
    sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
    sdk->Fire("onShowVideoAdEnd");
    // 0.4 seconds is short of the half second and the next 0.2 brings it to 0.6, which pins the
    // verdict between the two steps.
    world->StepSeconds(0.4f);
    EXPECT_TRUE(answers.empty()) << "judged half a second after the video closes";
    world->StepSeconds(0.2f);

    EXPECT_EQ(answers, std::vector<bool>{true});
    // One watched video sends the event under two names, first with the app's prefix and then
    // without. The plain one carries the app in its "game" parameter instead.
    EXPECT_EQ(Tracked("WatchRVSource"), (std::vector<std::string>{"Tavrin_WatchRVSource", "WatchRVSource"}));
    EXPECT_EQ(ParamsOf("WatchRVSource"), R"({"name":"multi_claim","game":"Tavrin"})");
    EXPECT_EQ(player().player.rewardedAdCount, before + 1);
    EXPECT_TRUE(popups.empty()) << "a caller with a callback pays for itself";

    // Two more seconds show that the verdict is not given again: still one answer and two events.
    world->StepSeconds(2.0f);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Tracked("WatchRVSource").size(), 2u);
}

TEST_F(StoreManTest, ASkippedVideoOrOneClosedEarlyPaysNothingAndAnswersFalse) {
    // The second pass sends no finished report at all, as when the video is closed early. A
    // missing report must count like a skipped one, with no reward, event or ad count.
    for (const bool sendFinished : {true, false}) {
        SCOPED_TRACE(sendFinished ? "skipped" : "closed before finishing");
        std::vector<bool> answers;
        store().CheckAndShowRewardVideo("revive", [&](bool watched) { answers.push_back(watched); });
        sdk->Fire("onShowVideoAdBegin");
        if (sendFinished) sdk->Fire("onVideoAdFinished", R"({"isSkipped":true})");
        sdk->Fire("onShowVideoAdEnd");
        world->StepSeconds(0.6f);
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_TRUE(Tracked("WatchRVSource").empty());
        EXPECT_EQ(player().player.rewardedAdCount, 0);
    }
    // Nor does a skipped store video open its pop-up.
    store().CheckAndShowRewardVideo("skin_store", nullptr);
    PlayVideo(true);
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(player().GetDiamonds(), 0);
}

TEST_F(StoreManTest, NoVideoReadyTellsThePlayerAndAnswersFalseAtOnce) {
    sdk->SetIntResult("isRewardVideoReady", 0);
    std::vector<std::string> told;
    // This hook is how the player would be told; it is called with the reward name, whether or not
    // the caller passed a callback.
    hooks->noVideoNotice = [&](const std::string& rewardName) { told.push_back(rewardName); };
    std::vector<bool> answers;
    store().CheckAndShowRewardVideo("skip", [&](bool watched) { answers.push_back(watched); });
    // No world step has run since the request, so the refusal comes within the call itself.
    EXPECT_EQ(answers, std::vector<bool>{false});
    store().CheckAndShowRewardVideo("skin_store", nullptr);
    // The hook holds a reference to a local of this test, so it is cleared before that local goes
    // away.
    hooks->noVideoNotice = nullptr;
    EXPECT_EQ(told, (std::vector<std::string>{"skip", "skin_store"}));
    EXPECT_TRUE(sdk->CallsTo("showRewardVideoAd").empty());
    EXPECT_EQ(store().rewardVideoName, "skin_store") << "the name is taken even when no video follows";
    // A late judgement would add a second answer here; with no video shown there is nothing to
    // judge.
    world->StepSeconds(1.0f);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(StoreManTest, ASecondRequestBeforeTheFirstEndsTakesItsPlaceAndTheFirstHearsFalse) {
    std::vector<std::string> answers;
    store().CheckAndShowRewardVideo(
        "revive", [&](bool w) { answers.push_back(std::string("first:") + (w ? "1" : "0")); });
    // The first video has begun but not ended when the second request comes in, so its caller is
    // still waiting for an answer.
    sdk->Fire("onShowVideoAdBegin");
    world->Step();
    store().CheckAndShowRewardVideo(
        "get_new_key", [&](bool w) { answers.push_back(std::string("second:") + (w ? "1" : "0")); });
    EXPECT_EQ(answers, std::vector<std::string>{"first:0"}) << "the replaced caller is not left waiting";
    // No second begin report is sent. The finish and end reports are credited to the request now
    // in place, so "get_new_key" is answered true and named in the analytics while "revive" keeps
    // its false.
    sdk->Fire("onVideoAdFinished", R"({"isSkipped":false})");
    sdk->Fire("onShowVideoAdEnd");
    world->StepSeconds(0.6f);
    EXPECT_EQ(answers, (std::vector<std::string>{"first:0", "second:1"}));
    EXPECT_EQ(ParamsOf("WatchRVSource"), R"({"name":"get_new_key","game":"Tavrin"})");
}

TEST_F(StoreManTest, TheAppSelectionPassesItsVideoRequestsHere) {
    std::vector<bool> answers;
    // The request enters through the selected app, Tavrin from SetUp, and still gets its verdict
    // from the same SDK reports as a direct one.
    game::AppsMan::Instance()->CheckAndShowRewardVideo("watch_get_skins",
                                                       [&](bool w) { answers.push_back(w); });
    PlayVideo(false);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(game::AppsMan::Instance()->GetWatchAdsDiamonds(), 500);
}

TEST_F(StoreManTest, ClaimSkinOwnsAndPutsOnAndReportsButTheChosenOneSendsNoSkinEvent) {
    auto* probe = world->Scene().CreateObject("Probe")->AddComponent<EventProbe>();
    probe->Listen();

    game::SkinConfig skin;
    skin.id = 4;
    // Skin 4 was not worn before, so the claim changes the choice and sends one event.
    store().ClaimSkin(skin, ItemType::EGG_SKIN);
    EXPECT_TRUE(player().HasSkin(4, ItemType::EGG_SKIN));
    EXPECT_EQ(player().GetCurrentSkinId(ItemType::EGG_SKIN), 4);
    EXPECT_EQ(probe->eggSkinEvents, 1);
    EXPECT_EQ(Tracked("ClaimSkin"), std::vector<std::string>{"Tavrin_ClaimSkinEGG_SKIN"});
    EXPECT_EQ(ParamsOf("Tavrin_ClaimSkinEGG_SKIN"), R"({"skinId":"4"})");
    EXPECT_EQ(Tracked("OwnedSkin"), std::vector<std::string>{"Tavrin_OwnedSkinEGG_SKIN"});

    // Claiming the worn skin again changes nothing to draw, so the event count stays at 1, yet
    // both analytics reports go out a second time.
    store().ClaimSkin(skin, ItemType::EGG_SKIN);
    EXPECT_EQ(probe->eggSkinEvents, 1) << "already chosen: no event";
    EXPECT_EQ(Tracked("ClaimSkin").size(), 2u);
    EXPECT_EQ(Tracked("OwnedSkin").size(), 2u);
}

TEST_F(StoreManTest, ClaimItemRewardDoublesDiamondsAndStartsATrialOnlyWhenNotDoubled) {
    game::ItemConfig diamonds;
    diamonds.type = ItemType::DIAMOND;
    diamonds.count = 30;
    int callbacks = 0;
    // The third argument doubles the count: 30 * 2 = 60. The plain claim after it adds 30 for a
    // total of 90, and it also shows that a null callback is accepted.
    store().ClaimItemReward(diamonds, "multi_claim", true, [&] { ++callbacks; });
    EXPECT_EQ(player().GetDiamonds(), 60);
    store().ClaimItemReward(diamonds, "multi_claim", false, nullptr);
    EXPECT_EQ(player().GetDiamonds(), 90);
    EXPECT_EQ(callbacks, 1);

    game::ItemConfig trial;
    trial.type = ItemType::SKIN;
    trial.count = 1;
    trial.experienceSkin = true;
    // skinConfig is optional and has to hold a value before its id can be set through the arrow.
    trial.skinConfig = game::SkinConfig{};
    trial.skinConfig->id = 6;
    // For a trial skin, doubling means something else than twice the count: the skin is owned for
    // good and has no running time. Left undoubled, skin 7 gets a time limit and is put on at
    // once.
    store().ClaimItemReward(trial, "watch_get_skins", true, nullptr);
    EXPECT_EQ(player().GetSkinTime(ItemType::SKIN, 6), 0) << "doubled: owned for good";
    trial.skinConfig->id = 7;
    store().ClaimItemReward(trial, "watch_get_skins", false, nullptr);
    EXPECT_GT(player().GetSkinTime(ItemType::SKIN, 7), 0);
    EXPECT_EQ(player().GetCurrentSkinId(ItemType::SKIN), 7);
}

TEST_F(StoreManTest, ChestRewardsAndThePopupClaimPayByKind) {
    game::BoxConfig box;
    box.type = ItemType::DIAMOND;
    box.count = 120;
    store().ClaimBoxReward(box);
    EXPECT_EQ(player().GetDiamonds(), 120);
    box.type = ItemType::SKIN;
    box.skinConfig = game::SkinConfig{};
    box.skinConfig->id = 3;
    store().ClaimBoxReward(box);
    EXPECT_EQ(player().GetCurrentSkinId(ItemType::SKIN), 3);
    // Coins are a kind the chest claim pays nothing for: the balance stays at 120, even though the
    // box still carries a count.
    box.type = ItemType::COINS;
    store().ClaimBoxReward(box);
    EXPECT_EQ(player().GetDiamonds(), 120);

    game::ItemConfig item;
    item.type = ItemType::DIAMOND;
    item.count = 40;
    item.image = "diamond_2";
    bool claimed = false;
    // Here the reward waits for the pop-up: claimed stays false until the end action runs, unlike
    // the store video, which pays before its pop-up opens.
    store().PopupRewardItemDlg(item, "daily", [&] { claimed = true; });
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, "+40");
    EXPECT_EQ(popups[0].sprite, "Tavrin/UI/diamond_2");
    EXPECT_FALSE(claimed);
    // Reporting true would double the reward elsewhere, but here 120 + 40 gives 160, not 200.
    popups[0].end(true);  // whatever it reports, never doubled
    EXPECT_TRUE(claimed);
    EXPECT_EQ(player().GetDiamonds(), 160);
}

}  // namespace
}  // namespace test
