/*
 * Gives out one function-local Localization, built on the first call.
 */
#include "engine/text/Loc.h"

namespace eng {

Localization& Loc::Instance() {
    static Localization instance;
    return instance;
}

}  // namespace eng
