#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/player/PlayerMan.h"
#include "game/rules/GameMan.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/analytics/AnalyseManager.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace test {

// The scripted SDK with remote values by key, noting the stored level counter whenever an
// analytics event arrives.
class RulesSdk : public plat::ScriptedSdk {
  public:
    void Call(const std::string& method, const plat::SdkArgs& args = {}) override {
        ScriptedSdk::Call(method, args);
        if (method == "trackEvent") levelWhenTracked.push_back(game::PlayerMan::Instance()->player.level);
    }
    std::string CallString(const std::string& method, const plat::SdkArgs& args = {}) override {
        const std::string scripted = ScriptedSdk::CallString(method, args);
        if (method != "getRemoteConfig" || args.empty()) return scripted;
        auto found = remoteValues.find(args[0].Text());
        return found == remoteValues.end() ? std::string() : found->second;
    }

    std::map<std::string, std::string> remoteValues;
    std::vector<int32_t> levelWhenTracked;
};

// A fresh preferences store and player record, a seeded generator, the scripted SDK behind
// analytics (the record's own events included), and tables the test fills in.
class RulesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Random::Seed(20240611);
        prefs.Make();
        ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
        game::AndroidUtils::SetSdk(sdk);
        hooks.Make().trackEvent = [](const std::string& name, const game::GameHooks::EventParams& parameters,
                                     bool ignorePrefix) {
            game::AnalyseManager::Instance()->TrackEvent(name, parameters, ignorePrefix);
        };
        player().InitData();
        Authored(40);
        sdk->ClearCalls();
        sdk->levelWhenTracked.clear();
    }

    void TearDown() override {
        hooks.reset();
        game::AndroidUtils::SetSdk(nullptr);
        eng::Prefs::Close();
        eng::Random::SeedFromClock();
    }

    static game::GameMan& rules() { return *game::GameMan::Instance(); }
    static game::PlayerMan& player() { return *game::PlayerMan::Instance(); }
    static game::ConfigMan& config() { return *game::ConfigMan::Instance(); }
    static std::string Stored() { return eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY, ""); }
    static bool StoredHas(const std::string& text) { return Stored().find(text) != std::string::npos; }

    // Levels 1 to count, as the level table would list them.
    static void Authored(int32_t count) {
        config().levelConfigs.clear();
        for (int32_t id = 1; id <= count; ++id) config().levelConfigs.push_back({id});
    }
    // A catalogue of skins 1 to count.
    static std::vector<game::SkinConfig> Skins(int32_t count) {
        std::vector<game::SkinConfig> skins;
        for (int32_t id = 1; id <= count; ++id) {
            game::SkinConfig skin;
            skin.id = id;
            skin.image = "skin_" + std::to_string(id);
            skins.push_back(skin);
        }
        return skins;
    }

    TempDir dir;
    // The store an engine run would install, the test's own; closed before the folder goes.
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    ::test::InstalledService<eng::Preferences> prefs;
    // The record's analytics, bound as the boot binds it.
    ::test::InstalledService<game::GameHooks> hooks;
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    LogCapture log;
    std::shared_ptr<RulesSdk> sdk = std::make_shared<RulesSdk>();
};

}  // namespace test
