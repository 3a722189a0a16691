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

// A headless engine run (its HTTP client polled every frame) with the scripted SDK. Each test's
// run starts from the app constants' start values.
class AppsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<TestWorld>();
        game::AndroidUtils::SetSdk(sdk);
    }
    void TearDown() override {
        game::AndroidUtils::SetSdk(nullptr);
        world.reset();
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
