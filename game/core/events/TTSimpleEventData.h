#pragma once
#include <any>
#include <cstdint>
#include <string>

#include "game/core/events/ITTEventData.h"

namespace game {

// A payload of one plain value; each constructor sets only its own field.
class TTSimpleEventData : public ITTEventData {
  public:
    TTSimpleEventData() = default;
    explicit TTSimpleEventData(int32_t value) : intVal(value) {}
    explicit TTSimpleEventData(float value) : floatVal(value) {}
    explicit TTSimpleEventData(std::string value) : strVal(std::move(value)) {}

    std::any objVal;
    int32_t intVal = 0;
    float floatVal = 0;
    std::string strVal;
};

}  // namespace game
