/*
 * Ties one bus registration to an object: a set bus_ marks a registration still to be removed, and
 * a move hands that duty over.
 */
#include "game/core/events/EventSubscription.h"

#include <utility>

namespace game {

EventSubscription::EventSubscription(std::string eventType, TTListenerSelector selector)
    : eventType_(std::move(eventType)), selector_(std::move(selector)) {
    TTEventDispatcher* bus = TTEventDispatcher::Instance();
    // A refused registration, such as one under the empty name, leaves bus_ empty.
    if (bus->AddEventListener(eventType_, selector_)) bus_.Reset(bus);
}

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : bus_(std::exchange(other.bus_, nullptr)),
      eventType_(std::move(other.eventType_)),
      selector_(std::move(other.selector_)) {}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this == &other) return *this;
    // Must run before the members are overwritten, since the old name and selector identify the
    // registration to remove.
    Remove();
    bus_ = std::exchange(other.bus_, nullptr);
    eventType_ = std::move(other.eventType_);
    selector_ = std::move(other.selector_);
    return *this;
}

void EventSubscription::Remove() {
    if (TTEventDispatcher* bus = std::exchange(bus_, nullptr).Get())
        bus->RemoveEventListener(eventType_, selector_);
}

}  // namespace game
