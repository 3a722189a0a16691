/*
 * Names the one upgrade key, RewardCount, in the same table form as the other enums.
 */
#include "game/core/constants/UpgradeType.h"

const std::vector<std::pair<std::string_view, game::UpgradeType>>& eng::EnumNames<game::UpgradeType>::Get() {
    static const std::vector<std::pair<std::string_view, game::UpgradeType>> names = {
        {"RewardCount", game::UpgradeType::RewardCount},
    };
    return names;
}
