#pragma once

namespace game {

// Marker of what an event carries; listeners cast to the payload type they expect.
class ITTEventData {
  public:
    ITTEventData() = default;
    virtual ~ITTEventData() = default;
    ITTEventData(const ITTEventData&) = default;
    ITTEventData& operator=(const ITTEventData&) = default;
};

}  // namespace game
