/*
 * Gives an ad place two texts: a lower-case one from a switch, for analytics, and the enumerator's
 * own spelling from a table, for the engine's enum names. A new enumerator needs both a case and a
 * row.
 */
#include "game/services/ads/AdsPlace.h"

namespace game {

std::string GetAdsPlaceName(AdsPlace place) {
    switch (place) {
        case AdsPlace::Pass:
            return "pass";
        case AdsPlace::Home:
            return "home";
        case AdsPlace::BackGround:
            return "background";
        case AdsPlace::Refresh:
            return "refresh";
    }
    // Reached by a value cast from outside the enumeration, such as 0 or 5.
    return "default";
}

}  // namespace game

const std::vector<std::pair<std::string_view, game::AdsPlace>>& eng::EnumNames<game::AdsPlace>::Get() {
    static const std::vector<std::pair<std::string_view, game::AdsPlace>> names = {
        {"Pass", game::AdsPlace::Pass},
        {"Home", game::AdsPlace::Home},
        {"BackGround", game::AdsPlace::BackGround},
        {"Refresh", game::AdsPlace::Refresh},
    };
    return names;
}
