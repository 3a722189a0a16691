#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace plat {

// The desktop's analytics back end: "analytics.jsonl" in the data folder, one JSON object per
// event and line: {"time": Unix milliseconds, "event": name, "params": {...}}.
class AnalyticsLog {
  public:
    static constexpr const char* FileName = "analytics.jsonl";

    // limit: the most events the file keeps, the oldest dropped first (0: no limit); echo is told
    // every line kept.
    explicit AnalyticsLog(std::string path, std::size_t limit = 0,
                          std::function<void(const std::string&)> echo = nullptr);

    // paramsJson is the game's JSON object text. Text that is not a JSON object is kept as a
    // text under "params" (and logged) rather than lost.
    bool Append(int64_t timeMs, const std::string& event, const std::string& paramsJson);

    const std::string& Path() const { return path_; }

  private:
    // Keeps the newest `limit_` lines of the file.
    void Trim();

    std::string path_;
    std::size_t limit_ = 0;
    std::function<void(const std::string&)> echo_;
    // Lines in the file, counted once at start when there is a limit.
    std::size_t lines_ = 0;
};

}  // namespace plat
