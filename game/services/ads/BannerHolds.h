#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// Who wants a banner on screen, by placement: the screens that show it for as long as they want
// it (the home screen while it lasts, the level screen before its first touch and on its win and
// fail), and the dialogs that show it while they are open. A dialog takes the banner away when
// it closes; a screen under it that still wants the banner is owed it back once no such dialog
// is open. Holders that are gone count for nothing.
class BannerHolds {
  public:
    void HoldForScreen(const std::string& placement, eng::Component& screen);
    void ReleaseScreen(const std::string& placement, const eng::Component& screen);
    void HoldForDialog(const std::string& placement, eng::Component& dialog);
    // Forgets the dialog; true when a screen is now owed the banner back.
    bool ReleaseDialog(const std::string& placement, const eng::Component& dialog);

  private:
    struct Holders {
        std::vector<eng::Ref<eng::Component>> screens;
        std::vector<eng::Ref<eng::Component>> dialogs;
    };
    static void Add(std::vector<eng::Ref<eng::Component>>& list, eng::Component& holder);
    // Drops the holder and every holder that is gone.
    static void Drop(std::vector<eng::Ref<eng::Component>>& list, const eng::Component& holder);

    std::map<std::string, Holders> holds_;
};

}  // namespace game
