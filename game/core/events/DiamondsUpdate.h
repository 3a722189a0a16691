#pragma once
#include <cstdint>

#include "game/core/events/ITTEventData.h"

namespace game {

// Sent with "UpdateDiamonds" once a new balance is saved.
class DiamondsUpdate : public ITTEventData {
  public:
    DiamondsUpdate() = default;
    DiamondsUpdate(int32_t newBalance, int32_t change) : diamonds(newBalance), delta(change) {}

    int32_t diamonds = 0;
    // Negative for a spend.
    int32_t delta = 0;
};

}  // namespace game
