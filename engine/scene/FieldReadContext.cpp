/*
 * Writes a reader's failure to the log as source, member and problem, and supplies one shared
 * context that stays quiet.
 */
#include "engine/scene/FieldReadContext.h"

#include "engine/core/Log.h"

namespace eng {

const FieldReadContext& FieldReadContext::Silent() {
    static const FieldReadContext silent("", "", nullptr, true);
    return silent;
}

void FieldReadContext::Error(const std::string& problem) const {
    if (!silent_) Log::Error(source_ + ": " + member_ + ": " + problem);
}

}  // namespace eng
