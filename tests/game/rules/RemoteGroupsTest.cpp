/*
 * Drives the A/B group rules through the scripted SDK and checks the three places where a group
 * shows: GetGroup, the rule switches such as HasBox and PaysOnWin, and the stored player record.
 * The tests fill remoteValues, call RegisterRemoteConfig, and may then let later values arrive
 * through RemoteConfigManager or an SDK report. Registration comes before an arrival, so that the
 * rules are there to receive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RulesFixture.h"
#include "game/services/callback/NativeCallBack.h"
#include "game/services/remote/RemoteConfigManager.h"

namespace {

using game::ABTestType;
using plat::SdkCall;

class RemoteGroupsTest : public test::RulesFixture {
  protected:
    // The order is Box, Audio, Speed, Payout, Limit, Level, so an expected list starting "b", "a",
    // "c" means Box b, Audio a, Speed c.
    std::vector<std::string> Groups() {
        return {rules().GetGroup(ABTestType::Box),   rules().GetGroup(ABTestType::Audio),
                rules().GetGroup(ABTestType::Speed), rules().GetGroup(ABTestType::Payout),
                rules().GetGroup(ABTestType::Limit), rules().GetGroup(ABTestType::Level)};
    }
};

TEST_F(RemoteGroupsTest, NothingIsReadBeforeTheRemoteValuesAreReady) {
    sdk->remoteValues = {{"box_group", "b"}, {"audio_group", "b"}, {"speed_group", "b"}};
    rules().RegisterRemoteConfig();
    EXPECT_EQ(sdk->Calls(), (std::vector<SdkCall>{{"isRemoteConfigReady", {}}}));
    EXPECT_EQ(Groups(), (std::vector<std::string>{"a", "a", "a", "a", "a", "a"}));
    EXPECT_FALSE(rules().PaysOnWin());
    EXPECT_TRUE(rules().HasBox());
    EXPECT_TRUE(rules().HasAudio());
    EXPECT_TRUE(rules().IsNormalSpeed());
    EXPECT_EQ(Stored(), "");  // nothing changed, nothing saved
}

TEST_F(RemoteGroupsTest, RemoteGroupsAreReadAtOnceAndOverrideTheStoredOnes) {
    sdk->SetIntResult("isRemoteConfigReady", 1);
    sdk->remoteValues = {{"box_group", "b"}, {"audio_group", ""}, {"speed_group", "c"}};
    rules().RegisterRemoteConfig();
    // Four keys are asked for and none belongs to Limit or Level, so the last two places below
    // stay "a".
    EXPECT_EQ(sdk->CallsTo("getRemoteConfig"), (std::vector<SdkCall>{{"getRemoteConfig", {"box_group"}},
                                                                     {"getRemoteConfig", {"audio_group"}},
                                                                     {"getRemoteConfig", {"speed_group"}},
                                                                     {"getRemoteConfig", {"payout_group"}}}));
    EXPECT_EQ(Groups(), (std::vector<std::string>{"b", "a", "c", "a", "a", "a"}));
    EXPECT_FALSE(rules().HasBox());
    EXPECT_TRUE(rules().HasAudio());
    EXPECT_FALSE(rules().IsNormalSpeed());
    // Audio's empty answer leaves no entry in the record, though GetGroup still says "a" for it.
    EXPECT_TRUE(StoredHas(R"("abTestGroup":{"Box":"b","Speed":"c"})"));

    // A later arrival: an empty value keeps the group, a new one replaces it, "a" goes back.
    sdk->remoteValues = {{"box_group", ""}, {"audio_group", "b"}, {"speed_group", "a"}};
    game::RemoteConfigManager::Instance()->OnRemoteConfigReceived();
    EXPECT_EQ(Groups(), (std::vector<std::string>{"b", "b", "a", "a", "a", "a"}));
    // Speed went from "c" back to "a" and is kept as an explicit entry, not removed as a default.
    EXPECT_TRUE(StoredHas(R"("abTestGroup":{"Box":"b","Audio":"b","Speed":"a"})"));
}

// The payout switch is a group like the others, kept in the record: "b" turns it on, any other
// group leaves the plain level-complete dialog, and a run without remote values keeps the last.
TEST_F(RemoteGroupsTest, ThePayoutGroupBSwitchesPayingOnWinsOn) {
    sdk->SetIntResult("isRemoteConfigReady", 1);
    // The order of the cases matters: the empty value follows "b" and must keep it, and the
    // closing "b" shows that paying can come back after "a" turned it off.
    struct Case {
        const char* value;
        const char* group;
        bool pays;
    } cases[] = {{"b", "b", true}, {"", "b", true}, {"c", "c", false}, {"a", "a", false}, {"b", "b", true}};
    rules().RegisterRemoteConfig();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("payout_group \"") + c.value + "\"");
        sdk->remoteValues = {{"payout_group", c.value}};
        game::RemoteConfigManager::Instance()->OnRemoteConfigReceived();
        EXPECT_EQ(rules().GetGroup(ABTestType::Payout), c.group);
        EXPECT_EQ(rules().PaysOnWin(), c.pays);
    }
    EXPECT_TRUE(StoredHas(R"("abTestGroup":{"Payout":"b"})"));
}

TEST_F(RemoteGroupsTest, ArrivalReportedByTheSdkUpdatesTheGroups) {
    eng::SceneObject* receiver = scene.CreateObject(game::NativeCallBack::ObjectName);
    receiver->AddComponent<game::NativeCallBack>();
    // The values are not ready yet, so nothing is read and the box stays on.
    rules().RegisterRemoteConfig();
    EXPECT_TRUE(rules().HasBox());

    sdk->SetIntResult("isRemoteConfigReady", 1);
    sdk->remoteValues = {{"box_group", "b"}};
    sdk->Fire("onRemoteConfigReceived");
    // The report goes from the SDK through the receiver object; a step of zero time is enough for
    // it to reach the rules.
    scene.Step(0);
    EXPECT_FALSE(rules().HasBox());
    EXPECT_TRUE(StoredHas(R"("abTestGroup":{"Box":"b"})"));
}

}  // namespace
