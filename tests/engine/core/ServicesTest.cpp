/*
 * Checks the per-type slot through which a service is found: an install replaces what the slot
 * holds, and a removal must not disturb a newer holder. Both tests use the same global Scene slot,
 * so each has to leave it empty.
 */
#include "engine/core/Services.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace {

TEST(Services, AScopeInstallsForItsLifetimeAndPutsBackWhatWasThere) {
    ASSERT_EQ(eng::Services::Get<eng::Scene>(), nullptr);
    eng::Scene outer;
    {
        eng::ServiceScope<eng::Scene> outerScope{outer};
        EXPECT_EQ(eng::Services::Get<eng::Scene>(), &outer);
        {
            eng::Scene inner;
            eng::ServiceScope<eng::Scene> innerScope{inner};
            EXPECT_EQ(eng::Services::Get<eng::Scene>(), &inner);
        }
        EXPECT_EQ(eng::Services::Get<eng::Scene>(), &outer);
    }
    EXPECT_EQ(eng::Services::Get<eng::Scene>(), nullptr);
}

TEST(Services, RemoveLeavesASlotAloneThatANewerServiceTookOver) {
    eng::Scene first;
    eng::Scene second;
    eng::Services::Install(first);
    eng::Services::Install(second);
    // The slot holds second by now, so removing first must change nothing.
    eng::Services::Remove(first);
    EXPECT_EQ(eng::Services::Get<eng::Scene>(), &second);
    eng::Services::Remove(second);
    EXPECT_EQ(eng::Services::Get<eng::Scene>(), nullptr);
}

}  // namespace
