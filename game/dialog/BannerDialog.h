#pragma once
#include "game/dialog/DialogComponent.h"

namespace game {

// A dialog that shows the "bottom" banner from its creation until it is torn down; a screen under
// it that shows the banner gets it back once no such dialog is open.
class BannerDialog : public DialogComponent {
  public:
    static constexpr const char* BannerPlacement = "bottom";

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
