/*
 * Spawns a program, waits for it to end and gathers its output file, exit status and peak memory
 * into one ChildRun. An old output file is deleted first, so that a result found afterwards comes
 * from this run. A finished child that left no JSON object gets an error object with ok false
 * instead, naming the exit code and the log.
 */
#include "bench/game/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/DriverTime.h"

extern char** environ;

ChildRun ChildRun::Run(const std::string& program, std::vector<std::string> args, const std::string& logPath,
                       const std::string& outPath, bool passOut) {
    ChildRun run;
    std::error_code ec;
    std::filesystem::remove(outPath, ec);
    args.insert(args.begin(), program);
    if (passOut) {
        args.push_back("--out");
        args.push_back(outPath);
    }
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change between here and the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    pid_t pid = 0;
    run.spawnedAt = eng::DriverTime::WallNanoseconds();
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return run;
    run.started = true;

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // A child killed by a signal gets 128 plus the signal's number, as in a shell: signal 9 gives
    // 137.
    run.exitCode =
        WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream in(outPath);
    // Parsing without exceptions: text that is not JSON gives a discarded value, which the check
    // below replaces.
    if (in) run.result = nlohmann::json::parse(in, nullptr, false);
    if (run.result.is_discarded() || !run.result.is_object()) {
        run.result = {{"ok", false},
                      {"error", "no result (exit " + std::to_string(run.exitCode) + "), see " + logPath}};
    }
    return run;
}
