/*
 * Gives the engine's enum helpers the table of AppName names and values, built on the first call
 * and shared by later ones.
 */
#include "game/core/constants/AppName.h"

const std::vector<std::pair<std::string_view, game::AppName>>& eng::EnumNames<game::AppName>::Get() {
    // A new app needs an entry here as well as in the enum, or it has no name to look up.
    // Positions are not values: None is -1 and comes first, so Marble, value 0, sits at index 1.
    static const std::vector<std::pair<std::string_view, game::AppName>> names = {
        {"None", game::AppName::None},         {"Marble", game::AppName::Marble},
        {"Origami", game::AppName::Origami},   {"Jelly", game::AppName::Jelly},
        {"Bakery", game::AppName::Bakery},     {"Garden", game::AppName::Garden},
        {"Lantern", game::AppName::Lantern},   {"Harbor", game::AppName::Harbor},
        {"Meadow", game::AppName::Meadow},     {"Puzzle", game::AppName::Puzzle},
        {"Ribbon", game::AppName::Ribbon},     {"Compass", game::AppName::Compass},
        {"Kite", game::AppName::Kite},         {"Pottery", game::AppName::Pottery},
        {"Aquarium", game::AppName::Aquarium}, {"Balloon", game::AppName::Balloon},
        {"Candle", game::AppName::Candle},     {"Domino", game::AppName::Domino},
        {"Ember", game::AppName::Ember},       {"Falcon", game::AppName::Falcon},
        {"Glacier", game::AppName::Glacier},   {"Hive", game::AppName::Hive},
        {"Igloo", game::AppName::Igloo},       {"Tavrin", game::AppName::Tavrin},
    };
    return names;
}
