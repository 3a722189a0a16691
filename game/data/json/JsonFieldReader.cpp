/*
 * Finds members for the typed readers and logs those that do not fit. The object is held by
 * reference, so it must outlive the reader and every pointer Member returns.
 */
#include "game/data/json/JsonFieldReader.h"

#include "engine/core/Log.h"

namespace game {

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {}

const nlohmann::json* JsonFieldReader::Member(const char* name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

void JsonFieldReader::Complain(const std::string& name, const std::string& problem) const {
    eng::Log::Error(where_ + ": member \"" + name + "\" " + problem);
}

}  // namespace game
