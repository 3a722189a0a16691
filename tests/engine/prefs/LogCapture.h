#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

// Collects the log lines written while it lives, and keeps them off the test's output.
class LogCapture {
  public:
    LogCapture() {
        eng::Log::SetSink(&LogCapture::Collect, this);
        eng::Log::SetQuiet(true);
    }
    ~LogCapture() {
        eng::Log::SetSink(nullptr, nullptr);
        eng::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    static void Collect(eng::Log::Level, std::string_view line, void* user) {
        static_cast<LogCapture*>(user)->lines_.emplace_back(line);
    }

    std::vector<std::string> lines_;
};
