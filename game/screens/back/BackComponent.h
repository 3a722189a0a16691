#pragma once
#include "engine/scene/Component.h"

namespace game {

// A scene's back button: leaves for the game selection. It leaves the dialog stack alone; the
// scene switch takes the open views with it. The system's back key (Escape on the desktop)
// presses it while it is shown and no dialog is open over it.
class BackComponent : public eng::Component {
    ENG_COMPONENT("BackComponent")
  public:
    static constexpr const char* BackScene = "SelectScene";

    static void Reflect(auto& t) { t.Method("OnBackClicked", &BackComponent::OnBackClicked); }

    void OnBackClicked();
    void Update() override;
};

}  // namespace game
