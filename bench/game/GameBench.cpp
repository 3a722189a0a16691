// The game's benchmark run: every measurement in a process of its own, then one table with the
// budgets met or missed. `bench_game --help` lists the options; scripts/bench builds and runs it.
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bench/game/BenchReport.h"
#include "bench/game/ChildRun.h"
#include "bench/game/CleaningWorkload.h"
#include "bench/game/ColdStarts.h"
#include "bench/game/LargeScene.h"
#include "bench/game/Scenarios.h"
#include "engine/core/StartPhases.h"

namespace {

// The first two cores this run may use, as taskset spells them: a bench started on a share of the
// machine pins its two-core rows inside that share.
std::string FirstTwoCores() {
    // Falls back to cores 0 and 1 when the affinity cannot be read or allows fewer than two. A run
    // confined to cores 4 to 7 gives "4,5".
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu)
            if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
    }
    if (cores.size() < 2) return "0,1";
    return std::to_string(cores[0]) + "," + std::to_string(cores[1]);
}

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* Usage =
    "usage: bench_game [--quick] [--memory] [--cold-start] [--json FILE]\n"
    "  runs every measurement, prints the table and the budgets; exits 1 when a budget is missed\n"
    "  --quick      fewer levels and shorter runs (a check that the run works, not a measurement)\n"
    "  --memory     only the bot run's memory: its rows and budgets\n"
    "  --cold-start only the cold starts, on the machine's cores and on two: their phases and budgets\n"
    "  --json FILE  also writes every result as JSON\n"
    "bench_game --scenario NAME [--size WxH] [--levels N] [--first N] [--seconds S] --out FILE\n"
    "  one measurement: stages spray flight store chestroom loads saves startup botrun largescene peerscene "
    "peercleaning levelswaps\n";

struct Options {
    bool quick = false;
    bool memory = false;
    bool coldStart = false;
    std::string jsonPath;
    std::string scenario;
    std::string out;
    int width = 720, height = 1280;
    int levels = 5;
    int first = 1;
    float seconds = 60;
    bool help = false;
    std::string error;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 < argc) return argv[++i];
            o.error = a + " needs a value";
            return {};
        };
        if (a == "--help")
            o.help = true;
        else if (a == "--quick")
            o.quick = true;
        else if (a == "--memory")
            o.memory = true;
        else if (a == "--cold-start")
            o.coldStart = true;
        else if (a == "--json")
            o.jsonPath = value();
        else if (a == "--scenario")
            o.scenario = value();
        else if (a == "--out")
            o.out = value();
        else if (a == "--levels")
            o.levels = std::atoi(value().c_str());
        else if (a == "--first")
            o.first = std::atoi(value().c_str());
        else if (a == "--seconds")
            o.seconds = std::strtof(value().c_str(), nullptr);
        else if (a == "--size") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2) o.error = "--size wants WxH";
        } else
            o.error = "unknown option " + a;
    }
    if (o.levels < 1 || o.levels > 40) o.error = "--levels must be 1 to 40";
    if (o.first < 1 || o.first > 40) o.error = "--first must be 1 to 40";
    if (o.width < 16 || o.height < 16) o.error = "--size is too small";
    return o;
}

// The frames after a cold start's first that must each still fit a frame: two seconds' worth.
constexpr int ColdStartFramesAfter = 120;

json RunScenario(const Options& o) {
    if (o.scenario == "stages") return scenarios::Stages(o.width, o.height, o.levels, o.first);
    if (o.scenario == "spray") return scenarios::Spray(o.width, o.height, o.seconds);
    if (o.scenario == "flight") return scenarios::Flight(o.width, o.height);
    if (o.scenario == "store") return scenarios::Store(o.width, o.height);
    if (o.scenario == "chestroom") return scenarios::ChestRoom(o.width, o.height);
    if (o.scenario == "loads") return scenarios::LevelLoads(o.width, o.height, o.levels);
    if (o.scenario == "saves") return scenarios::Saves();
    if (o.scenario == "startup") return scenarios::StartupChild(ColdStartFramesAfter);
    if (o.scenario == "levelswaps") return scenarios::LevelSwaps(o.width, o.height, o.levels);
    if (o.scenario == "botrun") return scenarios::BotRun(o.width, o.height, o.levels);
    if (o.scenario == "largescene") return scenarios::LargeScene(o.width, o.height);
    if (o.scenario == "peerscene") return scenarios::LargeScene(o.width, o.height, true);
    if (o.scenario == "peercleaning") return scenarios::CleaningWorkload(o.width, o.height);
    return {{"ok", false}, {"error", "unknown scenario " + o.scenario}};
}

// Gives the form that --size reads back, so one string serves as the child's argument, the label
// and the key in the results.
std::string SizeName(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

class Runner {
  public:
    Runner(std::string self, fs::path work, int steps)
        : self_(std::move(self)), work_(std::move(work)), steps_(steps) {}

    // `pinned`: the child runs on two cores only (taskset), as on a two-core phone.
    json Scenario(const std::string& label, std::vector<std::string> args, bool pinned = false) {
        Announce(label);
        // Announce has just raised step_, so each scenario gets a result file of its own, even
        // when the same one is run again, as the cold starts are.
        const fs::path out = work_ / ("result-" + std::to_string(step_) + ".json");
        std::string program = self_;
        if (pinned) {
            // The command becomes "taskset -c 0,1 bench_game --scenario ...". The core limit
            // survives taskset starting the real program, and threads made there inherit it.
            args.insert(args.begin(), {"-c", FirstTwoCores(), self_});
            program = "taskset";
        }
        ChildRun run = ChildRun::Run(program, std::move(args), Log(), out.string());
        Done(run.result.value("ok", false));
        // Kept for the cold start, which counts from just before the spawn.
        lastSpawnedAt_ = run.spawnedAt;
        return run.result;
    }

    // Google Benchmark's own program, its results in its JSON format.
    json Coverage() {
        Announce("coverage reading");
        // The program is looked for in a sibling folder: from x/game/bench_game, two parents up is
        // x, then x/coverage/bench_coverage.
        const fs::path program = fs::path(self_).parent_path().parent_path() / "coverage" / "bench_coverage";
        const fs::path out = work_ / "coverage.json";
        // The filter keeps benchmarks whose names end in /512 or /512/manual_time. The output file
        // is named by Google Benchmark's own flag, hence passOut false.
        ChildRun run = ChildRun::Run(program.string(),
                                     {"--benchmark_filter=/512(/manual_time)?$",
                                      "--benchmark_out=" + out.string(), "--benchmark_out_format=json"},
                                     Log(), out.string(), false);
        // Google Benchmark's JSON has no "ok" of its own, so its "benchmarks" list is the sign
        // that the run gave results.
        if (!run.result.contains("benchmarks")) {
            Done(false);
            return run.result;
        }
        json coverage = {{"ok", true}};
        for (const json& b : run.result["benchmarks"]) {
            const std::string name = b.value("name", "");
            // Factor from the benchmark's unit to milliseconds: 250 us times 1e-3 is 0.25 ms.
            // Without a unit the time is taken as nanoseconds.
            const double scale = b.value("time_unit", "ns") == "us"   ? 1e-3
                                 : b.value("time_unit", "ns") == "ms" ? 1
                                                                      : 1e-6;
            const json entry = {{"real_ms", b.value("real_time", 0.0) * scale},
                                {"cpu_ms", b.value("cpu_time", 0.0) * scale}};
            // Only the start of the name is compared, because the benchmark's arguments follow it.
            if (name.rfind("BM_GpuReading", 0) == 0) coverage["gpu"] = entry;
            if (name.rfind("BM_CpuReading", 0) == 0) coverage["cpu"] = entry;
        }
        if (!coverage.contains("gpu")) return {{"ok", false}, {"error", "no coverage results, see " + Log()}};
        // The meter's own way, reading by reading: the main thread's CPU time of each.
        const fs::path meterOut = work_ / "meter.json";
        ChildRun meter = ChildRun::Run(program.string(), {"--count-readings", "1000", meterOut.string()},
                                       Log(), meterOut.string(), false);
        coverage["meter"] = meter.result;
        // And its instructions, which the load on the machine does not change (when valgrind is here).
        if (std::system("command -v valgrind >/dev/null 2>&1") == 0) {
            // The warm-up (where the driver compiles its variants of the draw) is left out of the count.
            const int readings = 200;
            const fs::path counted = work_ / "meter-counted.json";
            // Callgrind replaces %p with the process id and, with separate threads, adds the
            // thread number to the file name. Collection is off at the start, so only what the
            // program itself switches on is counted. The numbers come from those files; this
            // child's own result is not used.
            ChildRun::Run("valgrind",
                          {"--tool=callgrind", "--collect-atstart=no", "--separate-threads=yes",
                           "--callgrind-out-file=" + (work_ / "meter.callgrind.%p").string(),
                           program.string(), "--count-readings", std::to_string(readings), counted.string()},
                          Log(), counted.string(), false);
            for (const auto& entry : fs::directory_iterator(work_)) {
                const std::string file = entry.path().filename().string();
                // Thread 1 is the main thread.
                if (file.rfind("meter.callgrind.", 0) != 0 || !file.ends_with("-01")) continue;
                std::ifstream in(entry.path());
                std::string line;
                while (std::getline(in, line)) {
                    // The total for the whole thread is divided by the readings: 1,000,000
                    // instructions over 200 readings is 5,000 each. stod stops at the first number
                    // after the colon.
                    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
                        coverage["meter"]["instructions"] =
                            std::stod(line.substr(line.find(':') + 1)) / readings;
                }
            }
        }
        Done(coverage["meter"].value("ok", false));
        return coverage;
    }

    // The peer engine's side of a workload: Godot 3 under Xvfb at 720x1280 (bench/peers/godot).
    json Peer(const std::string& label, const std::string& workload) {
        Announce(label);
        const fs::path out = work_ / ("peer-" + workload + ".json");
        // Both programs must be found before anything is started; otherwise the row fails with a
        // message saying what to install.
        if (std::system("command -v godot3 >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1") != 0) {
            Done(false);
            return {{"ok", false}, {"error", "godot3 or xvfb-run is not installed (scripts/setup --bench)"}};
        }
        // xvfb-run -a picks a free display number, and -s hands the screen size to the virtual
        // display. The arguments after the lone -- are for the workload's project and not for
        // Godot itself. The frame rate is fixed at 60 so that both sides advance the same game
        // time per frame.
        ChildRun run =
            ChildRun::Run("xvfb-run",
                          {"-a", "-s", "-screen 0 720x1280x24", "godot3", "--path",
                           std::string(TAVRIN_PEERS_DIR) + "/godot", "--resolution", "720x1280",
                           "--fixed-fps", "60", "--", "--workload=" + workload, "--out=" + out.string()},
                          Log(), out.string(), false);
        const bool ok = run.result.value("ok", false);
        Done(ok);
        // Whatever the peer reported on failure is replaced by one message that points to the log.
        if (!ok) return {{"ok", false}, {"error", "the peer did not finish, see " + Log()}};
        return run.result;
    }

    // The web build in chromium (bench/web): scripts/web/build has laid out its site.
    json Web() {
        Announce("the web build in chromium at 720x1280");
        const fs::path out = work_ / "web.json";
        const std::string site = std::string(TAVRIN_SOURCE_DIR) + "/build/web/site";
        if (!fs::exists(site + "/index.html") || std::system("command -v node >/dev/null 2>&1") != 0) {
            Done(false);
            return {{"ok", false}, {"error", "no web build (scripts/web/build) or no node"}};
        }
        ChildRun run = ChildRun::Run(
            "node",
            {std::string(TAVRIN_SOURCE_DIR) + "/bench/web/bench.js", "--site", site, "--out", out.string()},
            Log(), out.string(), false);
        const bool ok = run.result.value("ok", false);
        Done(ok);
        if (!ok) return {{"ok", false}, {"error", "the web build did not run, see " + Log()}};
        return run.result;
    }

    // Holds the start of the latest Scenario call only; Coverage and Peer leave it alone, so read
    // it straight after the scenario it is meant for.
    long long LastSpawnedAt() const { return lastSpawnedAt_; }
    std::string Log() const { return (work_ / "bench.log").string(); }

  private:
    // The line is left open while the child runs and Done finishes it, so each call needs a
    // matching Done. The clock starts here, so the printed seconds cover the whole step.
    void Announce(const std::string& label) {
        ++step_;
        std::fprintf(stderr, "[%d/%d] %s ...", step_, steps_, label.c_str());
        std::fflush(stderr);
        begin_ = std::chrono::steady_clock::now();
    }
    void Done(bool ok) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin_).count();
        std::fprintf(stderr, " %.0f s%s\n", seconds, ok ? "" : " (failed)");
    }

    std::string self_;
    fs::path work_;
    int steps_;
    int step_ = 0;
    long long lastSpawnedAt_ = 0;
    std::chrono::steady_clock::time_point begin_;
};

// A measurement is an object with "ok"; groups of them nest (by size, by workload and engine).
bool AnyFailed(const json& results) {
    // Anything that is not an object carries no verdict and does not count as failed.
    if (!results.is_object()) return false;
    // An "ok" decides for its whole object and nothing below it is looked at. Groups have none:
    // results, then "stages", then "720x1280" are walked down until a measurement is reached.
    if (results.contains("ok")) return !results.value("ok", false);
    return std::any_of(results.begin(), results.end(), [](const json& r) { return AnyFailed(r); });
}

// Prints the table, keeps the JSON when asked, and leaves the run's folder only when something
// failed (its log is there); 0 when every budget the table judges is met.
int Conclude(const Options& o, const Runner& runner, const fs::path& work, const json& results,
             std::string (BenchReport::*table)() const, bool (BenchReport::*met)() const) {
    const BenchReport report(results);
    std::cout << "\n" << (report.*table)() << std::flush;
    if (!o.jsonPath.empty()) std::ofstream(o.jsonPath) << results.dump(2) << "\n";
    const bool failed = AnyFailed(results);
    if (failed)
        std::cerr << "some measurements failed; their log: " << runner.Log() << "\n";
    else
        fs::remove_all(work);
    return (report.*met)() && !failed ? 0 : 1;
}

// The bot run's process counts its heap by owner through the preloaded counter (bench/alloc).
json BotRun(Runner& runner, const std::string& self, int levels) {
    // The library sits in a folder beside this program's. When it is not there, the run goes ahead
    // without it.
    const fs::path counter = fs::path(self).parent_path().parent_path() / "alloc" / "libtavrin_heap_count.so";
    // ChildRun hands this process's environment to the child, so setting the variable here is
    // enough. It is taken out again right after the run, so that no later child is started with
    // the counter loaded.
    if (fs::exists(counter)) setenv("LD_PRELOAD", counter.c_str(), 1);
    json result = runner.Scenario("bot run, " + std::to_string(levels) + " levels at 720x1280, level 5 again",
                                  {"--scenario", "botrun", "--levels", std::to_string(levels)});
    unsetenv("LD_PRELOAD");
    return result;
}

// The bot run alone, its memory rows and budgets.
int RunMemory(const Options& o, const std::string& self, const fs::path& work) {
    Runner runner(self, work, 1);
    json results;
    // Six levels at least even in the short run, so that level 5 is played again.
    results["botrun"] = BotRun(runner, self, o.quick ? 6 : 40);
    return Conclude(o, runner, work, results, &BenchReport::MemoryTable, &BenchReport::MemoryMet);
}

// Cold starts, each a process of its own, on the machine's cores or on two: seven of each, as
// the machine's load varies from one to the next.
constexpr int ColdStartRuns = 7;

json ColdStartsOn(Runner& runner, int runs, bool pinned) {
    ColdStarts starts;
    for (int i = 0; i < runs; ++i) {
        const json start = runner.Scenario(
            std::string("cold start ") + (pinned ? "on two cores " : "") + std::to_string(i + 1),
            {"--scenario", "startup"}, pinned);
        starts.Add(start, runner.LastSpawnedAt());
    }
    return starts.Summary();
}

// The cold starts alone: their rows, phases and budgets.
int RunColdStarts(const Options& o, const std::string& self, const fs::path& work) {
    const int runs = o.quick ? 2 : ColdStartRuns;
    Runner runner(self, work, 2 * runs);
    json results;
    results["startup"] = ColdStartsOn(runner, runs, false);
    results["startupTwoCores"] = ColdStartsOn(runner, runs, true);
    return Conclude(o, runner, work, results, &BenchReport::ColdStartTable, &BenchReport::ColdStartMet);
}

// The level with the most moving parts (two wipers and a hammer knocking off its hundred
// pieces), measured in a stage row of its own.
constexpr int MovingPartsLevel = 40;

int RunAll(const Options& o) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const fs::path work = fs::temp_directory_path() / ("tavrin-bench-run-" + std::to_string(getpid()));
    fs::create_directories(work);
    if (o.memory) return RunMemory(o, self, work);
    if (o.coldStart) return RunColdStarts(o, self, work);

    // Levels 1 to 3 hold every stage: 1 and 3 scrape, spray and wipe, 2 wipes only.
    const int levels = o.quick ? 2 : 3;
    const int loadLevels = o.quick ? 3 : 40;
    const int botLevels = o.quick ? 2 : 40;
    const int startups = o.quick ? 2 : ColdStartRuns;
    const std::string spraySeconds = o.quick ? "5" : "60";
    const std::vector<std::pair<int, int>> sizes = {{720, 1280}, {360, 640}};
    // Coverage; stages, flights and the store at each size; two cores, moving parts, spray, the chest
    // room, the large scene; the four peer runs; the web build; loads and saves; the cold starts twice
    // over (all cores and two); the bot run.
    Runner runner(self, work, 1 + 3 * static_cast<int>(sizes.size()) + 5 + 4 + 1 + 2 + 2 * startups + 1);

    json results;
    results["coverage"] = runner.Coverage();
    for (auto [w, h] : sizes) {
        const std::string size = SizeName(w, h);
        results["stages"][size] =
            runner.Scenario("stages at " + size + ", " + std::to_string(levels) + " levels",
                            {"--scenario", "stages", "--size", size, "--levels", std::to_string(levels)});
        results["flight"][size] =
            runner.Scenario("reward flights at " + size, {"--scenario", "flight", "--size", size});
        results["store"][size] =
            runner.Scenario("skin store at " + size, {"--scenario", "store", "--size", size});
    }
    // The same play on two cores: the frame budgets hold there too.
    results["stages"]["720x1280, 2 cores"] = runner.Scenario(
        "stages at 720x1280 on two cores, " + std::to_string(levels) + " levels",
        {"--scenario", "stages", "--size", "720x1280", "--levels", std::to_string(levels)}, true);
    // A level whose moving parts sweep the pane in front of the dirt and knock it off as they go.
    const std::string moversLevel = std::to_string(MovingPartsLevel);
    results["stages"]["720x1280, moving parts"] = runner.Scenario(
        "stages at 720x1280 with moving parts, level " + moversLevel,
        {"--scenario", "stages", "--size", "720x1280", "--levels", "1", "--first", moversLevel});
    // The heaviest moment of play, at the larger size only: its cost is the foam, not the screen.
    results["spray"]["720x1280"] =
        runner.Scenario("spray for " + spraySeconds + " s at 720x1280",
                        {"--scenario", "spray", "--size", "720x1280", "--seconds", spraySeconds});
    // The chest room's payout: ten diamond icons over nine opened chests.
    results["chestroom"]["720x1280"] =
        runner.Scenario("chest room payout at 720x1280", {"--scenario", "chestroom", "--size", "720x1280"});
    results["largescene"] = runner.Scenario("large scene, 2,000 objects at 720x1280",
                                            {"--scenario", "largescene", "--size", "720x1280"});
    // The same two workloads in our engine and in the peer, each in its own process.
    results["peers"]["scene"]["ours"] = runner.Scenario("peer workload: 2,000 objects, ours",
                                                        {"--scenario", "peerscene", "--size", "720x1280"});
    results["peers"]["scene"]["peer"] = runner.Peer("peer workload: 2,000 objects, Godot", "scene");
    results["peers"]["cleaning"]["ours"] = runner.Scenario(
        "peer workload: cleaning, ours", {"--scenario", "peercleaning", "--size", "720x1280"});
    results["peers"]["cleaning"]["peer"] = runner.Peer("peer workload: cleaning, Godot", "cleaning");
    results["web"] = runner.Web();
    results["loads"] = runner.Scenario("level loads, " + std::to_string(loadLevels) + " levels",
                                       {"--scenario", "loads", "--levels", std::to_string(loadLevels)});
    results["saves"] = runner.Scenario("player record saves", {"--scenario", "saves"});
    results["startup"] = ColdStartsOn(runner, startups, false);
    // A phone has few cores: the same start on two.
    results["startupTwoCores"] = ColdStartsOn(runner, startups, true);
    results["botrun"] = BotRun(runner, self, botLevels);

    return Conclude(o, runner, work, results, &BenchReport::Table, &BenchReport::AllMet);
}

}  // namespace

int main(int argc, char** argv) {
    eng::StartPhases::ProcessStarted();
    const Options o = Parse(argc, argv);
    if (o.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!o.error.empty()) {
        std::fprintf(stderr, "bench_game: %s\n%s", o.error.c_str(), Usage);
        return 2;
    }
    if (o.scenario.empty()) return RunAll(o);
    if (o.out.empty()) {
        std::fprintf(stderr, "bench_game: --scenario needs --out FILE\n");
        return 2;
    }
    const json result = RunScenario(o);
    std::ofstream(o.out) << result.dump() << "\n";
    return result.value("ok", false) ? 0 : 1;
}
