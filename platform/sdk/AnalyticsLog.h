#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace plat {

// The desktop's analytics back end: "analytics.jsonl" in the data folder, one JSON object per
// event and line: {"time": Unix milliseconds, "event": name, "params": {...}}.
class AnalyticsLog {
  public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit AnalyticsLog(std::string path) : path_(std::move(path)) {}

    // paramsJson is the game's JSON object text. Text that is not a JSON object is kept as a
    // text under "params" (and logged) rather than lost.
    bool Append(int64_t timeMs, const std::string& event, const std::string& paramsJson) const;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace plat
