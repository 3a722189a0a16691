/*
 * Turns analytics events into one-line JSON records at the end of a file and, when a limit is set,
 * keeps that file from growing without end. Append builds and writes a record and counts it in
 * lines_; once the count passes the limit by a quarter, Trim rewrites the file with the newest
 * lines.
 */
#include "platform/sdk/AnalyticsLog.h"

#include <deque>
#include <fstream>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "platform/sdk/DataFile.h"

namespace plat {

AnalyticsLog::AnalyticsLog(std::string path, std::size_t limit, std::function<void(const std::string&)> echo)
    : path_(std::move(path)), limit_(limit), echo_(std::move(echo)) {
    if (limit_ == 0) return;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) ++lines_;
}

void AnalyticsLog::Trim() {
    std::deque<std::string> kept;
    {
        // The inner block closes the reader before the file is replaced, which Windows may refuse
        // while it is open.
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            kept.push_back(std::move(line));
            if (kept.size() > limit_) kept.pop_front();
        }
    }
    std::string text;
    for (const std::string& line : kept) text += line + "\n";
    if (!eng::JsonFile::WriteTextAtomically(path_, text)) {
        eng::Log::Warning("AnalyticsLog: cannot trim " + path_);
        // lines_ keeps its high count here, so the next successful Append tries again.
        return;
    }
    lines_ = kept.size();
}

bool AnalyticsLog::Append(int64_t timeMs, const std::string& event, const std::string& paramsJson) {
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
    const std::string text = DataFile::Dump(line);
    if (echo_) echo_(text);
    if (!DataFile::AppendLine(path_, text)) return false;
    // Trimmed a quarter past the limit, so the file is rewritten once every limit / 4 events.
    if (limit_ > 0 && ++lines_ > limit_ + limit_ / 4) Trim();
    return true;
}

}  // namespace plat
