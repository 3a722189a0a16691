/*
 * Checks both directions of the scripted SDK. Outgoing calls are recorded with their arguments and
 * answered from results set beforehand; incoming reports are queued by Fire and reach a receiver
 * only when DeliverCallbacks runs. The later tests pin down that queue: a report fired during a
 * delivery waits for the next one, and reports fired from several threads arrive on the delivering
 * thread, in order for each sender.
 */
#include "platform/sdk/ScriptedSdk.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/platform/sdk/SdkTestWorld.h"

using plat::ScriptedSdk;
using plat::SdkArgs;
using plat::SdkCall;
using plat::SdkCallback;

TEST(ScriptedSdk, RecordsEveryCallInOrderAndAnswersWhatWasSet) {
    ScriptedSdk sdk;
    sdk.SetIntResult("isRewardVideoReady", 1);
    sdk.SetStringResult("getRemoteConfig", "B");

    sdk.Call("showBannerAd", {"bottom"});
    EXPECT_EQ(sdk.CallInt("isRewardVideoReady"), 1);
    EXPECT_EQ(sdk.CallString("getRemoteConfig", {"box_group"}), "B");
    // Nothing was set for isPad or getVersion: they answer 0 and an empty string, and are still
    // recorded like the others.
    EXPECT_EQ(sdk.CallInt("isPad"), 0);
    EXPECT_EQ(sdk.CallString("getVersion"), "");
    sdk.Call("scheduleNotification", {25920, "tip", "Tavrin", 1});

    std::vector<SdkCall> expected = {
        {"showBannerAd", {"bottom"}},
        {"isRewardVideoReady", {}},
        {"getRemoteConfig", {"box_group"}},
        {"isPad", {}},
        {"getVersion", {}},
        {"scheduleNotification", {25920, "tip", "Tavrin", 1}},
    };
    EXPECT_EQ(sdk.Calls(), expected);
    EXPECT_EQ(sdk.CallsTo("isPad").size(), 1u);
    // A text "1" and the integer 1 are different arguments to a bridge.
    EXPECT_NE(sdk.Calls()[5].args[3], plat::SdkArg("1"));
    EXPECT_EQ(sdk.BridgeClass(), plat::NativeSdk::DefaultBridgeClass);
}

TEST(ScriptedSdk, FiredCallbacksWaitForDelivery) {
    SdkTestWorld world;
    ScriptedSdk sdk;
    sdk.Fire("onShowVideoAdBegin");
    sdk.Fire("onVideoAdFinished", R"({"isSkipped":false})");
    EXPECT_TRUE(world.Delivered().empty());
    EXPECT_EQ(sdk.PendingCallbacks(), 2u);

    // No receiver yet: the reports stay queued instead of being lost.
    EXPECT_EQ(sdk.DeliverCallbacks(nullptr), 0u);
    EXPECT_EQ(world.Deliver(sdk), 2u);
    std::vector<SdkCallback> expected = {{"onShowVideoAdBegin", ""},
                                         {"onVideoAdFinished", R"({"isSkipped":false})"}};
    EXPECT_EQ(world.Delivered(), expected);
    // The delivery above emptied the queue, so a report is not handed over twice.
    EXPECT_EQ(world.Deliver(sdk), 0u);
}

TEST(ScriptedSdk, ReportsPostedWhileDeliveringWaitForTheNextFrame) {
    ScriptedSdk sdk;
    std::vector<std::string> heard;
    auto receiver = [&](const std::string& method, const std::string&) {
        heard.push_back(method);
        // Fires from inside the receiver, while the first delivery is still running. That delivery
        // must still return 1 and leave "second" queued.
        if (method == "first") sdk.Fire("second");
    };
    sdk.Fire("first");
    EXPECT_EQ(sdk.DeliverCallbacks(receiver), 1u);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_EQ(sdk.DeliverCallbacks(receiver), 1u);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST(ScriptedSdk, CallbacksFromOtherThreadsArriveOnTheDeliveringThreadInOrder) {
    ScriptedSdk sdk;
    constexpr int PerThread = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&sdk, t] {
            for (int i = 0; i < PerThread; ++i) sdk.Fire("thread" + std::to_string(t), std::to_string(i));
        });
    }
    std::thread::id mainThread = std::this_thread::get_id();
    // next[t] is the number expected next from thread t. Order is checked within a thread only,
    // since the threads interleave freely.
    std::vector<int> next(4, 0);
    int wrongThread = 0;
    int outOfOrder = 0;
    auto receiver = [&](const std::string& method, const std::string& arg) {
        if (std::this_thread::get_id() != mainThread) ++wrongThread;
        // The last character is the thread's index, so "thread2" gives 2. This holds for
        // single-digit indexes only.
        int t = method.back() - '0';
        if (std::stoi(arg) != next[t]) ++outOfOrder;
        // Continues from the number received, so one gap counts once: after 0, 1, 3 the 3 is an
        // error, but a following 4 is not.
        next[t] = std::stoi(arg) + 1;
    };
    // Delivering while the threads still post: each frame takes what has come so far.
    size_t delivered = 0;
    while (delivered < 4 * PerThread / 2) delivered += sdk.DeliverCallbacks(receiver);
    // Once the threads are joined nothing more can be posted, so the delivery after this must
    // bring the total to 4 * 500 = 2000.
    for (std::thread& thread : threads) thread.join();
    delivered += sdk.DeliverCallbacks(receiver);

    EXPECT_EQ(delivered, 4u * PerThread);
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(next, std::vector<int>(4, PerThread));
}
