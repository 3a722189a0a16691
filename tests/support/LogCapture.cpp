/*
 * Points the log's sink at this object while it lives and stores a copy of each line received, for
 * counting.
 */
#include "tests/support/LogCapture.h"

namespace test {

LogCapture::LogCapture() {
    eng::Log::SetSink(&LogCapture::Sink, this);
}

LogCapture::~LogCapture() {
    eng::Log::SetSink(nullptr, nullptr);
}

void LogCapture::Sink(eng::Log::Level, std::string_view line, void* user) {
    static_cast<LogCapture*>(user)->lines_.emplace_back(line);
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_) {
        // A line counts once, however often it holds the text.
        if (l.find(text) != std::string::npos) ++n;
    }
    return n;
}

}  // namespace test
