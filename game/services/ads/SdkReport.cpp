/*
 * Parses a report's text and lets only JSON objects through, so callers can look up fields by key
 * at once.
 */
#include "game/services/ads/SdkReport.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace game {

std::optional<nlohmann::json> SdkReport::ParseObject(const std::string& text, const std::string& reportName) {
    std::optional<nlohmann::json> report = eng::JsonFile::Parse(text, reportName);
    // Text such as [1] or 42 is valid JSON and is rejected only here.
    if (report && !report->is_object()) {
        eng::Log::Warning(reportName + ": the report is not a JSON object");
        return std::nullopt;
    }
    return report;
}

}  // namespace game
