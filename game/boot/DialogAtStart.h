#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Opens one dialog of the catalogue over the level screen as soon as the level has started,
// then goes. Lives on a persistent object of its own, so it outlasts the boot scene.
class DialogAtStart : public eng::Component {
    ENG_COMPONENT("DialogAtStart")
  public:
    static constexpr const char* ObjectName = "DialogAtStart";

    std::string dialog;

    static void Reflect(auto& t) { t.Field("dialog", &DialogAtStart::dialog); }

    void Update() override;
};

}  // namespace game
