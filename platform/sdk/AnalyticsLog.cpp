#include "platform/sdk/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "platform/sdk/DataFile.h"

namespace plat {

bool AnalyticsLog::Append(int64_t timeMs, const std::string& event, const std::string& paramsJson) const {
    // Ordered, because the order of an event's parameters is part of what the game reports.
    nlohmann::ordered_json params = nlohmann::ordered_json::parse(paramsJson, nullptr, false);
    if (params.is_discarded() || !params.is_object()) {
        eng::Log::Warning("AnalyticsLog: parameters of \"" + event +
                          "\" are not a JSON object, kept as text");
        params = paramsJson;
    }
    nlohmann::ordered_json line;
    line["time"] = timeMs;
    line["event"] = event;
    line["params"] = std::move(params);
    return DataFile::AppendLine(path_, DataFile::Dump(line));
}

}  // namespace plat
