/*
 * Supplies the table of names and values that eng::EnumName and eng::EnumFromName use for cleaning
 * stages; a new stage needs a row here.
 */
#include "game/core/constants/CleanStep.h"

const std::vector<std::pair<std::string_view, game::CleanStep>>& eng::EnumNames<game::CleanStep>::Get() {
    static const std::vector<std::pair<std::string_view, game::CleanStep>> names = {
        {"Step1", game::CleanStep::Step1},
        {"Step2", game::CleanStep::Step2},
        {"Step3", game::CleanStep::Step3},
    };
    return names;
}
