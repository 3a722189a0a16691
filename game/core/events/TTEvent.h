#pragma once
#include <memory>
#include <string>

#include "game/core/events/ITTEventData.h"

namespace game {

// One broadcast: every listener of the dispatch receives this same object.
class TTEvent {
  public:
    TTEvent() = default;
    TTEvent(std::string type, std::shared_ptr<ITTEventData> payload)
        : eventType(std::move(type)), data(std::move(payload)) {}

    // The payload as the kind a listener expects; none when absent or of another kind.
    template <class T>
    const T* DataAs() const {
        return dynamic_cast<const T*>(data.get());
    }

    std::string eventType;
    std::shared_ptr<ITTEventData> data;
};

}  // namespace game
