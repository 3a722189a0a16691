#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The one table of the benchmark run: frame costs by stage and screen size, the heaviest
// moments, the single costs, and each budget with met or missed.
class BenchReport {
  public:
    struct Budget {
        std::string what;
        std::string limit;
        std::string measured;
        bool met = false;
        // A reported row is shown with the budgets but judges nothing (the run does not fail on it).
        bool judged = true;
        const char* Status() const { return !judged ? "reported" : met ? "met" : "MISSED"; }
    };

    explicit BenchReport(nlohmann::json results) : results_(std::move(results)) {}

    std::string Table() const;
    std::vector<Budget> Budgets() const;
    bool AllMet() const;
    // The bot run's memory alone: its rows and its budgets (bench_game --memory).
    std::string MemoryTable() const;
    std::vector<Budget> MemoryBudgets() const;
    bool MemoryMet() const;
    // The cold starts alone, on the machine's cores and on two: rows, phases and the two-core
    // budgets (bench_game --cold-start).
    std::string ColdStartTable() const;
    std::vector<Budget> TwoCoreStartBudgets() const;
    bool ColdStartMet() const;

    // Budgets of this game on this machine.
    static constexpr double OwnMedianMs = 1.0;  // update + draw building
    static constexpr double OwnP99Ms = 2.0;
    static constexpr int MaxDrawCalls = 16;  // every row: play, the store, flights, the chest room
    static constexpr double LevelLoadMs = 50.0;
    static constexpr double ColdStartMs = 500.0;
    static constexpr double TwoCoreColdStartMs = 300.0;  // pinned to two cores, as on a small phone
    static constexpr double FrameBudgetMs = 1000.0 / 60.0;
    static constexpr double SaveMedianMs = 1.0;
    // A record grown far past any real one: its saves take a few milliseconds when they cost in
    // proportion to the text, seconds when they grow with the square of a map.
    static constexpr int BigRecordEntries = 100000;
    static constexpr double BigSaveMedianMs = 50.0;
    static constexpr double PeakMB = 150.0;     // reported only: mostly the software renderer's own
    static constexpr double GraphicsMB = 32.0;  // textures, targets, meshes we allocate
    static constexpr double HeapMB = 24.0;      // heap outside the GL driver
    static constexpr double GrowthMB = 2.0;     // either, level 5 won again after level 40 vs first
    // One coverage reading, the main thread's instructions (callgrind): its time on this machine is
    // mostly the software renderer's hand-offs between cores, so it is shown, not judged.
    static constexpr double MeterInstructions = 80'000;

    static constexpr double WebFirstTouchMB = 15.0;  // downloaded before level 1 takes touches
    static constexpr double PeerRatioLimit = 1.0;    // main-thread CPU per frame, ours over the peer's

  private:
    // One line a budget: met, MISSED or reported, what, the limit and the measurement.
    static std::string BudgetRows(const std::vector<Budget>& budgets);
    // Every judged budget is met.
    static bool Met(const std::vector<Budget>& budgets);
    std::string MemoryRows() const;
    // The two-core cold start's phases and asset loads, median and spread of the runs.
    std::string ColdStartPhaseRows() const;
    // The saves of the grown record, by its number of map entries.
    std::string BigSaveRows() const;

    // Ours over the peer's main-thread CPU per frame ("median" or "p99"); -1 unless both ran.
    double PeerRatio(const std::string& workload, const char* statistic) const;

    // Every measured stretch of play, named, with its frame summary.
    std::vector<std::pair<std::string, const nlohmann::json*>> PlayRows() const;

    // The chest room's payout flight, by screen size.
    std::vector<std::pair<std::string, const nlohmann::json*>> ChestRoomRows() const;

    nlohmann::json results_;
};
