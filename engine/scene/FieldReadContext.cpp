#include "engine/scene/FieldReadContext.h"

#include "engine/core/Log.h"

namespace eng {

void FieldReadContext::Error(const std::string& problem) const { Log::Error(source_ + ": " + member_ + ": " + problem); }

}  // namespace eng
