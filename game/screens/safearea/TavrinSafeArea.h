#pragma once
#include "engine/scene/Component.h"

namespace game {

// On a top-anchored interface element (the level screen's header): on a phone whose screen has a
// notch or a camera cut-out, moves the element down below it once, when it starts.
class TavrinSafeArea : public eng::Component {
    ENG_COMPONENT("TavrinSafeArea")
  public:
    // Canvas units a notch takes from the top of the screen.
    static constexpr float DefaultNotchInset = 72.0f;

    float notchInset = DefaultNotchInset;

    static void Reflect(auto& t) { t.Field("notchInset", &TavrinSafeArea::notchInset); }

    void Start() override;
};

}  // namespace game
