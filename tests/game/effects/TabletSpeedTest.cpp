/*
 * Sets the run up against a scripted SDK that answers "isPad" with 0, then 1, and expects an
 * effect speed of 2500, then 3000.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/boot/GamePrepare.h"
#include "game/effects/EffectMan.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/TestWorld.h"

namespace test {
namespace {

TEST(TabletSpeedTest, RewardIconsFlyFasterOnATabletOnly) {
    const struct {
        int isPad;
        float moveSpeed;
    } cases[] = {{0, 2500.0f}, {1, 3000.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isPad);
        TestWorld world;
        auto sdk = std::make_shared<plat::ScriptedSdk>();
        sdk->SetIntResult("isPad", c.isPad);
        game::AndroidUtils::SetSdk(sdk);
        // The scripted answer has to be in place by now, as the speed is read right after this
        // call with no frame stepped.
        game::GamePrepare::PrepareRun();
        EXPECT_EQ(game::EffectMan::Instance()->moveSpeed, c.moveSpeed);
        game::AndroidUtils::SetSdk(nullptr);
    }
}

}  // namespace
}  // namespace test
