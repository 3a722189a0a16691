/*
 * Pairs each A/B test with its text name for the engine's enum lookups.
 */
#include "game/core/constants/ABTestType.h"

const std::vector<std::pair<std::string_view, game::ABTestType>>& eng::EnumNames<game::ABTestType>::Get() {
    // Built once, on the first call; the views point at string literals, so they stay valid.
    static const std::vector<std::pair<std::string_view, game::ABTestType>> names = {
        {"Limit", game::ABTestType::Limit},   {"Level", game::ABTestType::Level},
        {"Box", game::ABTestType::Box},       {"Audio", game::ABTestType::Audio},
        {"Speed", game::ABTestType::Speed},   {"Num", game::ABTestType::Num},
        {"Payout", game::ABTestType::Payout},
    };
    return names;
}
