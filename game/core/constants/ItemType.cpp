/*
 * Maps each item kind to its text name. Maps of the player record are keyed by these names, so a
 * changed string no longer matches entries stored under the old one.
 */
#include "game/core/constants/ItemType.h"

// The compiler does not check this table against the enum: a new kind without a row builds
// normally and has no name.
const std::vector<std::pair<std::string_view, game::ItemType>>& eng::EnumNames<game::ItemType>::Get() {
    static const std::vector<std::pair<std::string_view, game::ItemType>> names = {
        {"NONE", game::ItemType::NONE},
        {"DIAMOND", game::ItemType::DIAMOND},
        {"SKIN", game::ItemType::SKIN},
        {"EGG_SKIN", game::ItemType::EGG_SKIN},
        {"WALL_SKIN", game::ItemType::WALL_SKIN},
        {"COINS", game::ItemType::COINS},
        {"BUF", game::ItemType::BUF},
        {"BOX", game::ItemType::BOX},
        {"EGG_AND_WALL_SKIN", game::ItemType::EGG_AND_WALL_SKIN},
        {"SPLIT", game::ItemType::SPLIT},
        {"NEW", game::ItemType::NEW},
        {"BOMB", game::ItemType::BOMB},
        {"PULL", game::ItemType::PULL},
        {"BG", game::ItemType::BG},
        {"OBSTACLE", game::ItemType::OBSTACLE},
        {"ENERGY", game::ItemType::ENERGY},
        {"SKIN_AND_EGG_SKIN", game::ItemType::SKIN_AND_EGG_SKIN},
    };
    return names;
}
