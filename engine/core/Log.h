#pragma once
#include <string>
#include <string_view>

namespace eng {

// Plain log lines to standard error and, once a data folder is known, to a log file there.
// Lines written before the file is opened are kept and flushed into it when it opens.
class Log {
  public:
    // Debug lines are traces a developer turns on for one part (the SDK's calls with --sdk-log);
    // the part decides whether to write them, the level marks them in the log.
    enum class Level { Debug, Info, Warning, Error };

    static void Debug(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(Level level, std::string_view line);

    // Opens (appending) the log file. Answers false with a line on standard error when it cannot.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static std::string FilePath();

    // Tests watch the log: every line also goes to the sink while one is set.
    using Sink = void (*)(Level, std::string_view, void* user);
    static void SetSink(Sink sink, void* user);
    static void SetQuiet(bool quiet);  // keeps lines off standard error (they still reach file and sink)
};

}  // namespace eng
