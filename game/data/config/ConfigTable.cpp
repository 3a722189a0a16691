/*
 * Finds a table's file, reads it and checks that it holds a JSON array, which the Load template
 * then turns into records. A failure at any step gives nullopt, and Load answers that with an
 * empty vector.
 */
#include "game/data/config/ConfigTable.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace game {

std::optional<nlohmann::json> ConfigTable::ReadRows(const std::string& resourcePath, std::string& fileName) {
    std::optional<std::string> file = eng::Resources::Resolve(resourcePath, {".json"});
    if (!file) {
        eng::Log::Error("ConfigMan: no table at \"" + resourcePath + "\"");
        return std::nullopt;
    }
    // Handed back to Load, which needs it to name rows in the log.
    fileName = *file;
    std::optional<std::string> text = eng::JsonFile::ReadText(fileName);
    if (!text) return std::nullopt;
    return ParseRows(*text, fileName);
}

std::optional<nlohmann::json> ConfigTable::ParseRows(const std::string& text, const std::string& fileName) {
    std::optional<nlohmann::json> parsed = eng::JsonFile::Parse(text, fileName);
    if (!parsed) return std::nullopt;
    if (!parsed->is_array()) {
        eng::Log::Error(fileName + ": a table must be an array of rows");
        return std::nullopt;
    }
    return parsed;
}

// Skipping a row moves later records up: without row 2, row 3 lands at index 1, though the log
// still calls it row 3.
bool ConfigTable::RowIsObject(const nlohmann::json& row, const std::string& where) {
    if (row.is_object()) return true;
    eng::Log::Error(where + ": a row must be an object; skipped");
    return false;
}

}  // namespace game
