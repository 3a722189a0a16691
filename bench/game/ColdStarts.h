#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The cold starts of one row, each a process of its own: the time from the spawn to the end of
// the first frame that takes touches, the start's phases (the time before main as the bench saw
// it from the spawn), its asset loads by kind, and the worst frame of those that followed.
class ColdStarts {
  public:
    // One child's answer (scenarios::StartupChild) and when the bench spawned it. A failed run
    // is remembered for the row's error.
    void Add(const nlohmann::json& run, long long spawnedAt);

    // {"ok", "runs", "start" {median,p99,max,min}, "phases" [{name, median, min, max}],
    //  "assets" [{kind, median, loads}], "afterWorstMs" (each run's worst main-thread frame after
    //  the first: {median,p99,max}), "afterHitchMs" (each run's slowest frame's wall over its
    //  median: {median,p99,max}), "afterWallMs" {median, worst}, "framesAfter"}; not ok
    // with the last error when no run finished.
    nlohmann::json Summary() const;

    // The name the time before main goes by in the rows.
    static constexpr const char* BeforeMain = "process start to main";

  private:
    std::vector<double> starts_;
    // Each run's worst main-thread frame after the first, and its frames' wall times.
    std::vector<double> afterWorst_;
    std::vector<double> afterWallMedian_, afterWallWorst_;
    // How far each run's slowest frame after the first took longer than its frames' median.
    std::vector<double> afterHitch_;
    int framesAfter_ = 0;
    // Per phase and asset kind, in the order first seen: their milliseconds, run by run.
    std::vector<std::pair<std::string, std::vector<double>>> phases_;
    std::vector<std::pair<std::string, std::vector<double>>> assets_;
    std::vector<std::pair<std::string, int>> assetLoads_;
    std::string error_;
};
