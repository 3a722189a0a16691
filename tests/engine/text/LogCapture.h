/*
 * Lets a test check what the engine logged: the log's sink calls Collect, which appends to the
 * vector the other methods read or clear.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Collects the log lines written while it lives, keeping them off standard error.
class LogCapture {
  public:
    LogCapture() {
        eng::Log::SetQuiet(true);
        // The log keeps this address, which is why copying is deleted.
        eng::Log::SetSink(&LogCapture::Collect, this);
    }
    ~LogCapture() {
        eng::Log::SetSink(nullptr, nullptr);
        eng::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // Counts lines, not occurrences: a line containing the part twice adds one.
    int CountContaining(std::string_view part) const {
        int count = 0;
        for (const std::string& line : lines_) count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }
    void Clear() { lines_.clear(); }

  private:
    static void Collect(eng::Log::Level, std::string_view line, void* user) {
        static_cast<LogCapture*>(user)->lines_.emplace_back(line);
    }

    std::vector<std::string> lines_;
};
