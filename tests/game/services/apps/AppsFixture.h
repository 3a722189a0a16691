#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/constants/AppConstant.h"
#include "game/core/constants/AppSettings.h"
#include "game/sdk/AndroidUtils.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/apps/AppsMan.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/TestWorld.h"

namespace test {

// A headless engine run (its HTTP client polled every frame) with the scripted SDK. The
// changeable app constants go back to their start values around every test.
class AppsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetConstants();
        game::AndroidUtils::SetSdk(sdk);
        world = std::make_unique<TestWorld>();
    }
    void TearDown() override {
        world.reset();
        game::AndroidUtils::SetSdk(nullptr);
        ResetConstants();
        game::AppConstant::ReloadSettings();
    }
    static void ResetConstants() {
        game::AppConstant::DefaultAdsInterval = 30;
        game::AppConstant::LongAdsInterval = 50;
        game::AppConstant::IsUnion = false;
        game::AppConstant::NoUnion = false;
        game::AppConstant::GamePrefix = "Tavrin/";
        game::AppConstant::ScenePrefix = "Tavrin_";
        game::AppConstant::CurrentGameName = "Tavrin";
    }

    static game::AppsMan& apps() { return *game::AppsMan::Instance(); }
    // Milliseconds between interstitials the ad policy keeps now (every place has the same).
    static int64_t PacedMillis() {
        const auto& places = game::AdsManager::Instance()->AdPlaceMap();
        return places.empty() ? -1 : places.begin()->second.interval;
    }
    // The analytics events the SDK was sent, as "name params".
    std::vector<std::string> Tracked() const {
        std::vector<std::string> events;
        for (const plat::SdkCall& call : sdk->CallsTo("trackEvent"))
            events.push_back(call.args.at(0).Text() + " " + call.args.at(1).Text());
        return events;
    }

    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    std::unique_ptr<TestWorld> world;
};

}  // namespace test
