/*
 * Pairs each level phase with its text name. The strings are typed by hand, so renaming an
 * enumerator forces an edit of its value here but not of its string.
 */
#include "game/core/constants/GameStep.h"

const std::vector<std::pair<std::string_view, game::GameStep>>& eng::EnumNames<game::GameStep>::Get() {
    static const std::vector<std::pair<std::string_view, game::GameStep>> names = {
        {"TapToStart", game::GameStep::TapToStart},
        {"PreStart", game::GameStep::PreStart},
        {"Start", game::GameStep::Start},
        {"StageWin", game::GameStep::StageWin},
        {"Revive", game::GameStep::Revive},
        {"Pause", game::GameStep::Pause},
        {"End", game::GameStep::End},
        {"Win", game::GameStep::Win},
    };
    return names;
}
