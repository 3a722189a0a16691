/*
 * Gives the names of the ways a skin is obtained. Values start at 1, so a zero-initialised
 * SkinRewardType matches no row.
 */
#include "game/core/constants/SkinRewardType.h"

const std::vector<std::pair<std::string_view, game::SkinRewardType>>&
eng::EnumNames<game::SkinRewardType>::Get() {
    static const std::vector<std::pair<std::string_view, game::SkinRewardType>> names = {
        {"Normal", game::SkinRewardType::Normal},
        {"Reward", game::SkinRewardType::Reward},
        {"WatchAds", game::SkinRewardType::WatchAds},
    };
    return names;
}
