/*
 * Keeps the named openers in a list: Register looks the name up, then swaps the function in place
 * or appends an entry.
 */
#include "game/bot/ScreenOpeners.h"

#include <algorithm>

namespace game {

void ScreenOpeners::Register(const std::string& name, std::function<void()> open) {
    auto same =
        std::find_if(openers_.begin(), openers_.end(), [&](const Opener& o) { return o.name == name; });
    if (same != openers_.end()) {
        same->open = std::move(open);
    } else {
        openers_.push_back({name, std::move(open)});
    }
}

}  // namespace game
