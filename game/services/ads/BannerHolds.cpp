/*
 * Keeps two lists of weak holders per placement, screens and dialogs, and works out from them
 * whether a closing dialog leaves a screen without its banner. It shows and removes nothing
 * itself; the caller acts on the answer.
 */
#include "game/services/ads/BannerHolds.h"

#include <algorithm>

namespace game {

// Dropping first keeps a holder that asks twice in the list once, so one release is enough.
void BannerHolds::Add(std::vector<eng::Ref<eng::Component>>& list, eng::Component& holder) {
    Drop(list, holder);
    list.emplace_back(&holder);
}

void BannerHolds::Drop(std::vector<eng::Ref<eng::Component>>& list, const eng::Component& holder) {
    std::erase_if(list, [&](const eng::Ref<eng::Component>& held) { return !held || held.Get() == &holder; });
}

void BannerHolds::HoldForScreen(const std::string& placement, eng::Component& screen) {
    Add(holds_[placement].screens, screen);
}

void BannerHolds::ReleaseScreen(const std::string& placement, const eng::Component& screen) {
    Drop(holds_[placement].screens, screen);
}

void BannerHolds::HoldForDialog(const std::string& placement, eng::Component& dialog) {
    Add(holds_[placement].dialogs, dialog);
}

bool BannerHolds::ReleaseDialog(const std::string& placement, const eng::Component& dialog) {
    Holders& holders = holds_[placement];
    Drop(holders.dialogs, dialog);
    const auto live = [](const eng::Ref<eng::Component>& held) { return static_cast<bool>(held); };
    // Screens are tested for life here because only the dialog list was just purged.
    return holders.dialogs.empty() && std::any_of(holders.screens.begin(), holders.screens.end(), live);
}

}  // namespace game
