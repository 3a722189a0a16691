/*
 * Lists the text name of each difficulty class, in a table built on the first call and shared by
 * reference with later callers.
 */
#include "game/core/constants/DifficultType.h"

const std::vector<std::pair<std::string_view, game::DifficultType>>&
eng::EnumNames<game::DifficultType>::Get() {
    static const std::vector<std::pair<std::string_view, game::DifficultType>> names = {
        {"Easy", game::DifficultType::Easy},
        {"Mid", game::DifficultType::Mid},
        {"Hard", game::DifficultType::Hard},
        {"Reward", game::DifficultType::Reward},
    };
    return names;
}
