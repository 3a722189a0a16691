/*
 * Checks the store that keeps one object of each type for the length of a run: made on first use,
 * destroyed newest first, and absent when no run is installed. Destructors write to a shared list,
 * so the order of destruction can be read afterwards.
 */
#include "engine/core/RunState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Wiring.h"

namespace {

std::vector<std::string>& Gone() {
    static std::vector<std::string> gone;
    return gone;
}

struct Counter {
    int value = 7;
};

// Made first: the newer parts still find it while they go.
struct Older {
    std::string name = "older";
    ~Older() { Gone().push_back(name); }
};

struct Newer {
    ~Newer() {
        const Older* older = eng::RunState::Of<Older>();
        Gone().push_back(older ? "newer, with " + older->name : "newer, alone");
    }
};

TEST(RunState, EachKindIsMadeOnceOnFirstUseAndGoesNewestFirst) {
    Gone().clear();
    {
        eng::RunState run;
        eng::ServiceScope<eng::RunState> scope{run};
        EXPECT_EQ(run.Find<Counter>(), nullptr);
        eng::RunState::Of<Counter>()->value = 8;
        EXPECT_EQ(&run.Get<Counter>(), eng::RunState::Of<Counter>()) << "one of each kind";
        EXPECT_EQ(eng::RunState::Read<Counter>().value, 8);
        eng::RunState::Of<Older>();
        eng::RunState::Of<Newer>();
        EXPECT_EQ(run.Count(), 3u);
        // Cleared while the scope still publishes the run, because Newer's destructor looks Older
        // up through it. At the end of the block the scope would go before the run, and Newer
        // would find nothing.
        run.Clear();
        EXPECT_EQ(run.Count(), 0u);
        EXPECT_EQ(run.Find<Counter>(), nullptr);
    }
    EXPECT_EQ(Gone(), (std::vector<std::string>{"newer, with older", "older"}));
}

TEST(RunState, WithoutARunReadsAnswerTheStartAndWritesAreWiringErrors) {
    ASSERT_EQ(eng::Services::Get<eng::RunState>(), nullptr);
    EXPECT_EQ(eng::RunState::Of<Counter>(), nullptr);
    EXPECT_EQ(eng::RunState::Read<Counter>().value, 7);
    // Counting starts after Of and Read, so the one error belongs to Require.
    eng::Wiring::Expect expect;
    EXPECT_EQ(eng::RunState::Require<Counter>("test: no run"), nullptr);
    EXPECT_EQ(expect.Count(), 1);
}

TEST(RunState, AThingIsSaidOnceARun) {
    EXPECT_TRUE(eng::RunState::FirstTime("no device")) << "no run remembers nothing";
    EXPECT_TRUE(eng::RunState::FirstTime("no device"));
    // The second pass has a new state, so the text said in the first counts as new again.
    for (int run = 0; run < 2; ++run) {
        eng::RunState state;
        eng::ServiceScope<eng::RunState> scope{state};
        EXPECT_TRUE(eng::RunState::FirstTime("no device"));
        EXPECT_FALSE(eng::RunState::FirstTime("no device"));
        EXPECT_TRUE(eng::RunState::FirstTime("no world"));
    }
}

}  // namespace
