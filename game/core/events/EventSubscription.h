#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/core/events/TTListenerSelector.h"

namespace game {

// One registration on the event bus that lasts as long as this member does: made where the
// component starts listening, it is removed when the component goes (or when another
// subscription is assigned over it), so no listener is left behind on the bus.
//   updateSkin_ = EventSubscription(Tavrin::Constant::UpdateSkin, this, &WornSkin::OnUpdateSkin);
// The bus is held by reference: a subscription that outlives the bus (the run's teardown) has
// nothing left to remove.
class EventSubscription {
  public:
    EventSubscription() = default;
    EventSubscription(std::string eventType, TTListenerSelector selector);
    template <class T, class C>
    EventSubscription(std::string eventType, T* target, void (C::*method)(const TTEvent&))
        : EventSubscription(std::move(eventType), TTListenerSelector(target, method)) {}
    ~EventSubscription() { Remove(); }

    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;

    // Takes the registration off the bus now; later calls do nothing.
    void Remove();
    bool IsSubscribed() const { return static_cast<bool>(bus_); }

  private:
    eng::Ref<TTEventDispatcher> bus_;
    std::string eventType_;
    TTListenerSelector selector_;
};

}  // namespace game
