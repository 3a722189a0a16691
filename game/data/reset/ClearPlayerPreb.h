#pragma once
#include "engine/scene/Component.h"

namespace game {

// Wipes every saved value: the player record, the cross-app record and all switches. Placed in
// a scene for testing it wipes when it starts; the home screen's clear button calls ClearAll.
class ClearPlayerPreb : public eng::Component {
    ENG_COMPONENT("ClearPlayerPreb")
  public:
    static void Reflect(auto& /*t*/) {}

    void Start() override;

    // Deletes every entry of the preferences store and gives this run's records a fresh start,
    // so the next save writes a new player and not the old progress back. False (logged) when
    // the store could not be emptied; the records in memory are then left as they were.
    static bool ClearAll();
};

}  // namespace game
