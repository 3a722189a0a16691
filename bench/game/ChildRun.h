#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs a program as a child process with its standard error appended to a log file, and answers
// the JSON it wrote to outPath (named to it as "--out outPath" unless the program takes a flag of
// its own for that: passOut false), the child's peak resident memory and the monotonic clock
// just before it started.
struct ChildRun {
    bool started = false;
    int exitCode = -1;
    double peakMB = 0;
    long long spawnedAt = 0;  // steady-clock nanoseconds
    nlohmann::json result;

    static ChildRun Run(const std::string& program, std::vector<std::string> args, const std::string& logPath,
                        const std::string& outPath, bool passOut = true);
};
