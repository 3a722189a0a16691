/*
 * Reads a flat JSON object into a map of texts once, in Load, and then answers lookups from that
 * map without touching the file again.
 */
#include "platform/sdk/RemoteValues.h"

#include "engine/core/Log.h"
#include "platform/sdk/DataFile.h"

namespace plat {

RemoteValues RemoteValues::Load(const std::string& path) {
    RemoteValues remote;
    nlohmann::json root;
    if (!DataFile::ReadObject(path, root)) return remote;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const nlohmann::json& value = it.value();
        if (value.is_string()) {
            remote.values_[it.key()] = value.get<std::string>();
        } else if (value.is_number() || value.is_boolean()) {
            // The value is stored as text like the others, so a JSON true is later read back as
            // the text "true".
            remote.values_[it.key()] = DataFile::Dump(value);
        } else {
            eng::Log::Warning("RemoteValues: " + path + ": member \"" + it.key() +
                              "\" is not a text, skipped");
        }
    }
    return remote;
}

// A key whose stored text is empty gives the same answer as an absent key; callers can't tell the
// two apart.
std::string RemoteValues::Get(const std::string& key) const {
    auto found = values_.find(key);
    return found == values_.end() ? std::string() : found->second;
}

}  // namespace plat
