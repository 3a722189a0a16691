/*
 * Keeps one process-wide list of named openers, in order of first registration; every access goes
 * through List, which owns it.
 */
#include "game/core/debug/ScreenOpeners.h"

#include <algorithm>

namespace game {

std::vector<ScreenOpeners::Opener>& ScreenOpeners::List() {
    static std::vector<Opener> openers;
    return openers;
}

void ScreenOpeners::Register(const std::string& name, std::function<void()> open) {
    std::vector<Opener>& openers = List();
    auto same = std::find_if(openers.begin(), openers.end(), [&](const Opener& o) { return o.name == name; });
    if (same != openers.end()) {
        // Replacing in place keeps names unique and leaves the opener at its position in the list.
        same->open = std::move(open);
    } else {
        openers.push_back({name, std::move(open)});
    }
}

const std::vector<ScreenOpeners::Opener>& ScreenOpeners::All() {
    return List();
}

void ScreenOpeners::ClearForTests() {
    List().clear();
}

}  // namespace game
