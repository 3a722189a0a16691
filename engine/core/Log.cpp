/*
 * Stamps each line with local time and level, then passes it to standard error unless quiet, to
 * the log file and to the sink. All calls share one LogState guarded by its mutex. While no file
 * is open, before the first OpenFile or after CloseFile, lines wait in a bounded list, and the
 * next successful OpenFile writes them out ahead of newer ones.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::string path;
    std::vector<std::string> pending;  // lines written before the file opened
    Log::Sink sink = nullptr;
    void* sinkUser = nullptr;
    bool quiet = false;
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

const char* LevelName(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return "debug";
        case Log::Level::Info:
            return "info";
        case Log::Level::Warning:
            return "warning";
        case Log::Level::Error:
            return "error";
    }
    return "info";
}

std::string Stamp() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms));
    return buf;
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(Level::Debug, line);
}
void Log::Info(std::string_view line) {
    Write(Level::Info, line);
}
void Log::Warning(std::string_view line) {
    Write(Level::Warning, line);
}
void Log::Error(std::string_view line) {
    Write(Level::Error, line);
}

void Log::Write(Level level, std::string_view line) {
    LogState& s = State();
    // Stamped before any waiting, so a line held back for the file keeps the time it was logged.
    std::string text = Stamp() + " [" + LevelName(level) + "] " + std::string(line);
    Sink sink = nullptr;
    void* user = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet) std::fprintf(stderr, "%s\n", text.c_str());
        if (s.file) {
            std::fprintf(s.file, "%s\n", text.c_str());
            // Flushed line by line, so the last lines before an abort are already out of the
            // process.
            std::fflush(s.file);
        } else if (s.pending.size() < 1000) {
            s.pending.push_back(text);
        }
        sink = s.sink;
        user = s.sinkUser;
    }
    // Called with the mutex released, because the mutex is not recursive: a sink that logs or
    // calls SetSink would otherwise deadlock. It gets the bare line, without stamp or level text.
    if (sink) sink(level, line, user);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    // The previous file is already closed here, so after a failure lines collect in pending again.
    if (!s.file) {
        std::fprintf(stderr, "log: cannot open %s\n", path.c_str());
        s.path.clear();
        return false;
    }
    s.path = path;
    for (const std::string& line : s.pending) std::fprintf(s.file, "%s\n", line.c_str());
    s.pending.clear();
    std::fflush(s.file);
    return true;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
}

std::string Log::FilePath() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

void Log::SetSink(Sink sink, void* user) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = sink;
    s.sinkUser = user;
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

}  // namespace eng
