#pragma once
#include "engine/scene/Component.h"
#include "game/core/constants/ItemType.h"

// Opens the skin store once a level screen is up and its interface root exists, then removes
// itself: the --store flag, so the store can be looked at from the command line.
class StoreOnStart : public eng::Component {
    ENG_COMPONENT("StoreOnStart")
  public:
    static constexpr const char* ObjectName = "StoreOnStart";

    void Update() override;

    game::ItemType tab = game::ItemType::SKIN;
};
