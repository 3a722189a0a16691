/*
 * Exercises the event bus: who is called, in what order, and what happens when listeners come, go
 * or die while an event is under way. Listeners are components in a test scene that write their
 * label into one shared journal, so a test registers them, dispatches, and compares the journal
 * with the expected order. The number a dispatch returns is checked apart from the journal,
 * because it counts the registrations present at the start, not the calls made. The last tests
 * cover EventSubscription, which ties a registration to the lifetime of its holder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/events/DiamondsUpdate.h"
#include "game/core/events/EventSubscription.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/core/events/TTSimpleEventData.h"
#include "tests/support/LogCapture.h"

using game::EventSubscription;
using game::TTEvent;
using game::TTEventDispatcher;
using game::TTListenerSelector;

namespace {

// Shared by the components and by FreeListener, which has no object to write to. SetUp empties it
// for the fixture's tests; a test that compares the calls of a later dispatch clears it in
// between.
std::vector<std::string> journal;

class Listener : public eng::Component {
    ENG_COMPONENT("Listener")
  public:
    std::string label;
    // What the listener does while it is being called.
    std::function<void()> during;
    // Addresses, not copies, to show that one event object reaches each listener; they are for
    // comparing, as the event may be gone once its dispatch returns.
    std::vector<const TTEvent*> received;
    // The diamonds payload as it was seen during the call.
    std::string payload;

    void OnPing(const TTEvent& e) {
        // Written before during runs, so the call is on record even if that callback removes
        // listeners or clears the bus.
        journal.push_back(label);
        received.push_back(&e);
        if (const auto* update = e.DataAs<game::DiamondsUpdate>()) {
            payload = std::to_string(update->diamonds) + "/" + std::to_string(update->delta);
        }
        if (during) during();
    }
    void OnPong(const TTEvent& /*e*/) { journal.push_back(label + ":pong"); }

    TTListenerSelector Ping() { return TTListenerSelector(this, &Listener::OnPing); }
    TTListenerSelector Pong() { return TTListenerSelector(this, &Listener::OnPong); }
};

void FreeListener(const TTEvent& e) {
    journal.push_back("free:" + e.eventType);
}

class TTEventDispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Time::Reset();
        journal.clear();
        // Instance() is asked for only now, when the scene and its service, built with the
        // fixture, are in place.
        bus = TTEventDispatcher::Instance();
        a = Make("A");
        b = Make("B");
        c = Make("C");
    }
    Listener* Make(const std::string& label) {
        auto* listener = scene.CreateObject(label)->AddComponent<Listener>();
        listener->label = label;
        return listener;
    }
    void AddPing(std::initializer_list<Listener*> listeners) {
        // List order is registration order, so the last one named is the newest and gets called
        // first.
        for (Listener* l : listeners) ASSERT_TRUE(bus->AddEventListener("Ping", l->Ping()));
    }
    using Journal = std::vector<std::string>;

    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    TTEventDispatcher* bus = nullptr;
    Listener* a = nullptr;
    Listener* b = nullptr;
    Listener* c = nullptr;
};

TEST(TTListenerSelectorTest, SameMethodOnSameTargetIsTheSameSelector) {
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    auto* x = scene.CreateObject("X")->AddComponent<Listener>();
    auto* y = scene.CreateObject("Y")->AddComponent<Listener>();
    auto callable = TTListenerSelector::FromCallable([](const TTEvent&) {});

    EXPECT_EQ(x->Ping(), x->Ping());
    EXPECT_FALSE(x->Ping() == y->Ping());
    EXPECT_FALSE(x->Ping() == x->Pong());
    EXPECT_EQ(TTListenerSelector(&FreeListener), TTListenerSelector(&FreeListener));
    EXPECT_FALSE(TTListenerSelector(&FreeListener) == x->Ping());
    // A wrapped callable equals a copy of the same wrapping; the next check wraps a second lambda
    // and gets a different selector.
    EXPECT_EQ(callable, TTListenerSelector(callable));
    EXPECT_FALSE(callable == TTListenerSelector::FromCallable([](const TTEvent&) {}));
    EXPECT_EQ(x->Ping().Target(), x);
    EXPECT_EQ(TTListenerSelector(&FreeListener).Target(), nullptr);
}

TEST_F(TTEventDispatcherTest, NewestListenerFirstAndAllShareOneEventWithItsPayload) {
    AddPing({a, b, c});
    EXPECT_EQ(bus->DispatchEvent("Ping", std::make_shared<game::DiamondsUpdate>(120, -30)), 3);
    EXPECT_EQ(journal, (Journal{"C", "B", "A"}));
    EXPECT_EQ(a->payload, "120/-30");
    EXPECT_EQ(c->payload, "120/-30");

    TTEvent e("Ping", std::make_shared<game::TTSimpleEventData>(7));
    EXPECT_EQ(bus->DispatchEvent(e), 3);
    for (Listener* l : {a, b, c}) {
        ASSERT_EQ(l->received.size(), 2u);
        // Entry 0 came from the dispatch by name above; entry 1 must be the caller's own e, passed
        // on without a copy.
        EXPECT_EQ(l->received[1], &e);
    }
    EXPECT_EQ(e.DataAs<game::DiamondsUpdate>(), nullptr);
    ASSERT_NE(e.DataAs<game::TTSimpleEventData>(), nullptr);
    EXPECT_EQ(e.DataAs<game::TTSimpleEventData>()->intVal, 7);
}

TEST_F(TTEventDispatcherTest, DuplicateIsLoggedAndCalledTwiceAndOneRemoveTakesTheOldest) {
    test::LogCapture log;
    ASSERT_TRUE(bus->AddEventListener("Ping", a->Ping()));
    ASSERT_TRUE(bus->AddEventListener("Ping", b->Ping()));
    EXPECT_FALSE(log.Contains("重复监听！"));
    ASSERT_TRUE(bus->AddEventListener("Ping", a->Ping()));
    EXPECT_EQ(log.Count("重复监听！type=Ping"), 1);

    EXPECT_EQ(bus->DispatchEvent("Ping"), 3);
    // The bus now holds [A, B, A] and calls from the back, giving A, B, A.
    EXPECT_EQ(journal, (Journal{"A", "B", "A"}));

    // Removing the oldest registration leaves [B, A], so A now runs first.
    journal.clear();
    EXPECT_TRUE(bus->RemoveEventListener("Ping", a->Ping()));
    EXPECT_TRUE(bus->HasEventListener("Ping", a->Ping()));
    EXPECT_EQ(bus->DispatchEvent("Ping"), 2);
    EXPECT_EQ(journal, (Journal{"A", "B"}));

    EXPECT_TRUE(bus->RemoveEventListener("Ping", a->Ping()));
    EXPECT_FALSE(bus->RemoveEventListener("Ping", a->Ping()));
    EXPECT_FALSE(bus->HasEventListener("Ping", a->Ping()));
    EXPECT_FALSE(bus->RemoveEventListener("Never", a->Ping()));
}

TEST_F(TTEventDispatcherTest, ListenerRemovingItselfDoesNotDisturbTheWalk) {
    AddPing({a, b, c});
    // The walk goes down from the newest: C at 2, B at 1. Once B is out, the list is [A, C] and
    // the next position, 0, is still A, so nobody is skipped or called twice.
    b->during = [&] { bus->RemoveEventListener("Ping", b->Ping()); };
    EXPECT_EQ(bus->DispatchEvent("Ping"), 3);
    EXPECT_EQ(journal, (Journal{"C", "B", "A"}));

    journal.clear();
    EXPECT_EQ(bus->DispatchEvent("Ping"), 2);
    EXPECT_EQ(journal, (Journal{"C", "A"}));
}

TEST_F(TTEventDispatcherTest, WalkLeftPastTheEndCarriesOnFromTheNewestRemaining) {
    AddPing({a, b, c});
    // C removes itself and B: the next position (1) is past the end of [A].
    c->during = [&] {
        bus->RemoveEventListener("Ping", c->Ping());
        bus->RemoveEventListener("Ping", b->Ping());
    };
    // Still 3, though only C and A are called: B was counted when the dispatch began.
    EXPECT_EQ(bus->DispatchEvent("Ping"), 3);
    EXPECT_EQ(journal, (Journal{"C", "A"}));
}

TEST_F(TTEventDispatcherTest, ListenerClearingTheWholeBusEndsTheDispatch) {
    AddPing({a, b, c});
    // After C nothing is left to carry on with, so A and B stay silent even though they were
    // counted.
    c->during = [&] { bus->RemoveAllEventListeners(""); };
    EXPECT_EQ(bus->DispatchEvent("Ping"), 3);
    EXPECT_EQ(journal, (Journal{"C"}));
}

TEST_F(TTEventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNext) {
    AddPing({a, b});
    a->during = [&] {
        a->during = nullptr;
        bus->AddEventListener("Ping", c->Ping());
    };
    // C joins behind the walk, at the newest end, so it is neither called nor counted this time;
    // the next dispatch starts with it.
    EXPECT_EQ(bus->DispatchEvent("Ping"), 2);
    EXPECT_EQ(journal, (Journal{"B", "A"}));
    journal.clear();
    EXPECT_EQ(bus->DispatchEvent("Ping"), 3);
    EXPECT_EQ(journal, (Journal{"C", "B", "A"}));
}

TEST_F(TTEventDispatcherTest, EmptyNameRegistersNothing) {
    EXPECT_FALSE(bus->AddEventListener("", a->Ping()));
    EXPECT_FALSE(bus->HasEventListener("", a->Ping()));
    EXPECT_EQ(bus->DispatchEvent(""), 0);
    EXPECT_EQ(bus->DispatchEvent("Unheard"), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TTEventDispatcherTest, RemoveAllEventListenersByName) {
    AddPing({a, b});
    ASSERT_TRUE(bus->AddEventListener("Pong", c->Pong()));

    // An unknown name changes nothing.
    EXPECT_FALSE(bus->RemoveAllEventListeners("Unknown"));
    EXPECT_EQ(bus->DispatchEvent("Ping"), 2);
    EXPECT_EQ(bus->DispatchEvent("Pong"), 1);

    // False is no sign of failure: emptying a known name answers the same as naming an unknown
    // one, and the dispatch below shows that Ping is empty. Of the removals in this test, only
    // clearing the whole bus answers true.
    EXPECT_FALSE(bus->RemoveAllEventListeners("Ping"));
    EXPECT_EQ(bus->DispatchEvent("Ping"), 0);
    EXPECT_EQ(bus->DispatchEvent("Pong"), 1);
    // The emptied name takes registrations again.
    EXPECT_TRUE(bus->AddEventListener("Ping", a->Ping()));
    EXPECT_EQ(bus->DispatchEvent("Ping"), 1);

    EXPECT_TRUE(bus->RemoveAllEventListeners(""));
    journal.clear();
    EXPECT_EQ(bus->DispatchEvent("Ping"), 0);
    EXPECT_EQ(bus->DispatchEvent("Pong"), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TTEventDispatcherTest, RemoveAllWithTargetTakesOnlyThatTargetsRegistrations) {
    AddPing({a, b});
    ASSERT_TRUE(bus->AddEventListener("Pong", a->Pong()));
    ASSERT_TRUE(bus->AddEventListener("Pong", TTListenerSelector(&FreeListener)));
    // A second Ping registration for A shows that removal by target takes duplicates too, where
    // RemoveEventListener takes one at a time.
    ASSERT_TRUE(bus->AddEventListener("Ping", a->Ping()));

    test::LogCapture log;
    bus->RemoveAllEventListenersWithTarget(a);
    EXPECT_TRUE(log.Contains("removeAllEventListenersWithTarget by A (Listener)"));

    EXPECT_FALSE(bus->HasEventListener("Ping", a->Ping()));
    EXPECT_FALSE(bus->HasEventListener("Pong", a->Pong()));
    EXPECT_EQ(bus->DispatchEvent("Ping"), 1);
    EXPECT_EQ(bus->DispatchEvent("Pong"), 1);
    EXPECT_EQ(journal, (Journal{"B", "free:Pong"}));
}

TEST_F(TTEventDispatcherTest, RegistrationLeftByADestroyedListenerIsCountedButNotCalled) {
    AddPing({a, b});
    scene.Destroy(&a->GetSceneObject());
    scene.Step(0);
    EXPECT_EQ(bus->DispatchEvent("Ping"), 2);
    EXPECT_EQ(journal, (Journal{"B"}));
}

// A listener that keeps its registration as a member, the way screens do.
class Subscriber : public Listener {
    ENG_COMPONENT("Subscriber")
  public:
    void Listen(const std::string& eventType) {
        // The new subscription is built first and then moved in, which drops the one held before.
        // OnPing is bound whatever the name, so listening to Pong also writes the plain label.
        ping = EventSubscription(eventType, this, &Listener::OnPing);
    }
    EventSubscription ping;
};

TEST_F(TTEventDispatcherTest, ASubscriptionLeavesTheBusWithItsOwner) {
    auto* subscriber = scene.CreateObject("S")->AddComponent<Subscriber>();
    subscriber->label = "S";
    subscriber->Listen("Ping");
    AddPing({a});
    EXPECT_TRUE(subscriber->ping.IsSubscribed());
    EXPECT_EQ(bus->DispatchEvent("Ping"), 2);
    EXPECT_EQ(journal, (Journal{"A", "S"}));

    scene.Destroy(&subscriber->GetSceneObject());
    scene.Step(0);
    journal.clear();
    // A bare registration is still counted after its listener dies; one held as a member is
    // removed when the component's members are destroyed.
    EXPECT_EQ(bus->DispatchEvent("Ping"), 1) << "nothing of the subscriber is left on the bus";
    EXPECT_EQ(journal, (Journal{"A"}));
}

TEST_F(TTEventDispatcherTest, ASubscriptionAssignedOverAnotherReplacesItAndAMovedOneIsGoneFromItsSource) {
    auto* subscriber = scene.CreateObject("S")->AddComponent<Subscriber>();
    subscriber->label = "S";
    subscriber->Listen("Ping");
    subscriber->Listen("Pong");
    EXPECT_EQ(bus->DispatchEvent("Ping"), 0) << "the first subscription went when the second took its place";
    EXPECT_EQ(bus->DispatchEvent("Pong"), 1);

    {
        // The block gives the moved subscription a shorter life than the subscriber, so its end
        // can be seen in the last dispatch.
        EventSubscription moved = std::move(subscriber->ping);
        EXPECT_FALSE(subscriber->ping.IsSubscribed());
        EXPECT_TRUE(moved.IsSubscribed());
        subscriber->ping.Remove();  // the source no longer holds it: nothing happens
        EXPECT_EQ(bus->DispatchEvent("Pong"), 1);
    }
    EXPECT_EQ(bus->DispatchEvent("Pong"), 0) << "the moved subscription went with its new holder";
}

TEST_F(TTEventDispatcherTest, ASubscriptionThatOutlivesTheBusHasNothingToRemove) {
    // Held by pointer so that the test decides when it is destroyed, here after the bus.
    auto subscription = std::make_unique<EventSubscription>("Ping", a, &Listener::OnPing);
    // The fixture's bus pointer is dead from here on; the last check asks Instance() for a new
    // bus.
    scene.DestroyImmediate(&bus->GetSceneObject());
    EXPECT_FALSE(subscription->IsSubscribed());
    subscription.reset();
    // A new bus starts empty, untouched by the old registration.
    EXPECT_EQ(TTEventDispatcher::Instance()->DispatchEvent("Ping"), 0);
}

}  // namespace
