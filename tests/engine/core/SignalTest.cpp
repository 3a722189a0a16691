/*
 * Checks how a signal keeps its listeners: the order of calls, removal by the id that AddListener
 * returned, and changes to the list made by a listener in the middle of a call. The tests let
 * listeners record what they hear, then compare.
 */
#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Signal, CallsListenersInOrderAndRemovesExactlyTheOneAsked) {
    eng::Signal<float> reading;
    std::vector<std::string> heard;
    reading.AddListener([&](float v) { heard.push_back("a" + std::to_string(static_cast<int>(v))); });
    const int b =
        reading.AddListener([&](float v) { heard.push_back("b" + std::to_string(static_cast<int>(v))); });
    reading.AddListener(nullptr);  // an empty listener is skipped, not called
    reading.AddListener([&](float v) { heard.push_back("c" + std::to_string(static_cast<int>(v))); });
    reading.Invoke(1);
    reading.RemoveListener(b);
    reading.RemoveListener(b);  // a second removal finds nothing
    reading.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    // Four were added and b was removed. The empty listener still counts although it is skipped,
    // which leaves 3.
    EXPECT_EQ(reading.ListenerCount(), 3u);
}

TEST(Signal, AListenerMayRemoveItselfAndAddOthersWhileItRuns) {
    eng::Signal<> done;
    int selfCalls = 0, lateCalls = 0, otherCalls = 0;
    // Declared before the listener exists because the lambda captures it by reference and reads
    // the id only when it runs.
    int self = 0;
    self = done.AddListener([&] {
        ++selfCalls;
        done.RemoveListener(self);
        done.AddListener([&] { ++lateCalls; });
    });
    done.AddListener([&] { ++otherCalls; });
    done.Invoke();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 1);
    EXPECT_EQ(lateCalls, 0);  // added during the call: first heard on the next one
    done.Invoke();
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
    EXPECT_EQ(lateCalls, 1);
    done.RemoveAllListeners();
    EXPECT_FALSE(done.HasListeners());
}

}  // namespace
