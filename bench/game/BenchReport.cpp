/*
 * Turns the measurements held as JSON in results_ into text tables and pass or fail verdicts. Each
 * workload's entry carries an "ok" flag, or an error text that is printed in place of its figures.
 * The small helpers at the top read that JSON without throwing on a missing path, giving -1 for
 * "no figure", and the tables and budgets rely on that sign. Table, ColdStartTable and MemoryTable
 * print rows followed by budgets; AllMet, ColdStartMet and MemoryMet rebuild the same budget lists
 * and reduce them to one bool. All of these methods are const, so they can be called in any order
 * once results_ is filled.
 */
#include "bench/game/BenchReport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

using nlohmann::json;

// Formats into a fixed buffer of 256 bytes: vsnprintf cuts longer text at 255 characters, which
// for a table row also drops its closing newline. Keep rows short, or append long text to the
// output directly. The attribute lets the compiler check the arguments against the format, so
// strings must be passed with c_str().
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    char buffer[256];
    va_list values;
    va_start(values, format);
    std::vsnprintf(buffer, sizeof buffer, format, values);
    va_end(values);
    return buffer;
}

// Walks down nested objects one key at a time, so {"own", "median"} reads j["own"]["median"]. A
// missing key, a step that is not an object or a value that is not a number all give -1. Callers
// treat a negative result as "not measured", so it suits only quantities that cannot be negative
// themselves.
double Number(const json& j, std::initializer_list<const char*> path) {
    const json* at = &j;
    for (const char* key : path) {
        if (!at->is_object() || !at->contains(key)) return -1;
        at = &(*at)[key];
    }
    return at->is_number() ? at->get<double>() : -1;
}

// A missing group is usually passed in as an empty object, which has no "ok" and so counts as
// failed, the same as a run that reported an error.
bool Ok(const json& j) {
    return j.is_object() && j.value("ok", false);
}

// Meant for a run that Ok has refused. A group that is absent, or one without an "error" field,
// reads "not run".
std::string Error(const json& j) {
    return j.is_object() ? j.value("error", std::string("not run")) : "not run";
}

// Builds one line of the frame table. Each ms pair is 11 characters wide (two %5.2f and a space),
// and the count pairs are 7, 9 and 8 wide; Table's header uses the same widths, so a change here
// has to be made there as well.
std::string FrameRow(const std::string& name, const json& f) {
    auto ms = [&](const char* part) {
        return Format("%5.2f %5.2f", Number(f, {part, "median"}), Number(f, {part, "p99"}));
    };
    return Format("  %-40s %5d  %s   %s   %s   %s   %s   %3.0f %3.0f   %4.0f %4.0f   %3.0f %4.0f\n",
                  name.c_str(), static_cast<int>(Number(f, {"frames"})), ms("update").c_str(),
                  ms("draw").c_str(), ms("own").c_str(), ms("driver").c_str(), ms("wall").c_str(),
                  Number(f, {"drawCalls", "median"}), Number(f, {"drawCalls", "max"}),
                  Number(f, {"stateChanges", "median"}), Number(f, {"stateChanges", "max"}),
                  Number(f, {"uploads", "median"}), Number(f, {"uploads", "max"}));
}

}  // namespace

// The measured text comes last because it has no fixed width: it may hold a row name, an error or
// extra figures that are not judged.
std::string BenchReport::BudgetRows(const std::vector<Budget>& budgets) {
    std::string out;
    for (const Budget& b : budgets)
        out += Format("  %-8s %-44s %-10s %s\n", b.Status(), b.what.c_str(), b.limit.c_str(),
                      b.measured.c_str());
    return out;
}

// An unjudged budget passes whatever its figure. An empty list passes too, so a caller for whom
// "nothing measured" must be a failure has to test for that itself, as ColdStartMet does.
bool BenchReport::Met(const std::vector<Budget>& budgets) {
    return std::all_of(budgets.begin(), budgets.end(), [](const Budget& b) { return b.met || !b.judged; });
}

// Collects the frame statistics that count as play, each with a printable name such as "720x1280
// scrape". The pointers lead into results_ rather than to copies, so they hold only while results_
// is left unchanged. Failed runs are left out here; Table lists their errors separately.
std::vector<std::pair<std::string, const json*>> BenchReport::PlayRows() const {
    std::vector<std::pair<std::string, const json*>> rows;
    if (const auto it = results_.find("stages"); it != results_.end()) {
        for (const auto& [size, run] : it->items()) {
            if (!Ok(run)) continue;
            // The stages are named in a fixed order so that rows come out in this order and not in
            // the alphabetical order of JSON keys. A stage that a successful run did not record is
            // skipped.
            for (const char* stage : {"scrape", "spray", "wipe"}) {
                if (run["stages"].contains(stage))
                    rows.emplace_back(size + " " + stage, &run["stages"][stage]);
            }
        }
    }
    if (const auto it = results_.find("spray"); it != results_.end()) {
        for (const auto& [size, run] : it->items()) {
            if (Ok(run))
                rows.emplace_back(
                    size + " spray, after 60 s (" + std::to_string(run.value("bubbles", 0)) + " bubbles)",
                    &run["frames"]);
        }
    }
    if (const auto it = results_.find("flight"); it != results_.end()) {
        for (const auto& [size, run] : it->items()) {
            if (Ok(run)) rows.emplace_back(size + " reward flight, 10 icons", &run["frames"]);
        }
    }
    if (const auto it = results_.find("store"); it != results_.end()) {
        for (const auto& [size, run] : it->items()) {
            if (Ok(run)) rows.emplace_back(size + " skin store, full page", &run["frames"]);
        }
    }

    return rows;
}

// Kept apart from PlayRows so that these frames do not enter the worst-of-play figures in Budgets,
// which judges them in entries of their own. The pointers lead into results_ here as well.
std::vector<std::pair<std::string, const json*>> BenchReport::ChestRoomRows() const {
    std::vector<std::pair<std::string, const json*>> rows;
    if (const auto it = results_.find("chestroom"); it != results_.end()) {
        for (const auto& [size, run] : it->items()) {
            if (Ok(run)) rows.emplace_back(size + " chest room payout, 10 icons", &run["frames"]);
        }
    }
    return rows;
}

// Builds the full report: frame costs, errors of failed frame runs, the optional peer and web
// sections, single costs, memory, and last the budgets. Sections for optional workloads appear
// only when their key exists, while the single costs and memory print "not run" when theirs is
// absent.
std::string BenchReport::Table() const {
    std::string out;
    out +=
        "Frame cost in play: main-thread CPU ms (own = update + draw building; driver = inside GL and the\n";
    out +=
        "swap) and the frame's wall ms, each median and 99th percentile; draw calls and GL state changes\n";
    out += "and texture uploads per frame, median and worst\n";
    // The first column is blank and 40 wide to sit above the row names that FrameRow prints.
    out += Format("  %-40s %5s  %-11s   %-11s   %-11s   %-11s   %-11s   %-7s   %-9s   %-8s\n", "", "frames",
                  "update", "draw", "own", "driver", "wall", "draws", "states", "uploads");
    for (const auto& [name, frames] : PlayRows()) out += FrameRow(name, *frames);
    // Over the level, not play: held to budgets of its own.
    for (const auto& [name, frames] : ChestRoomRows()) out += FrameRow(name, *frames);
    // The engine at scale, outside play: shown for comparison, held to no budget of play.
    const json& large = results_.value("largescene", json::object());
    // A failure is printed only if the workload has an entry at all, so a run that left the large
    // scene out says nothing about it.
    if (Ok(large)) {
        out += FrameRow("large: " + std::to_string(large.value("objects", 0)) + " objects, " +
                            std::to_string(large.value("sprites", 0)) + " sprites, " +
                            std::to_string(large.value("widgets", 0)) + " ui",
                        large["frames"]);
    } else if (results_.contains("largescene")) {
        out += "  large scene: " + Error(large) + "\n";
    }
    // The row builders drop failed runs without a word, so this pass goes over the same groups
    // again and prints one line for each failed size. Without it a crashed run would look like one
    // that was never asked for.
    for (const char* group : {"stages", "spray", "flight", "store", "chestroom"}) {
        if (!results_.contains(group)) continue;
        for (const auto& [size, run] : results_[group].items()) {
            if (!Ok(run)) out += Format("  %s %s: %s\n", size.c_str(), group, Error(run).c_str());
        }
    }

    if (const auto peers = results_.find("peers"); peers != results_.end()) {
        out +=
            "\nSide by side with Godot 3 at 720x1280, main-thread CPU per frame (ms)   median    p99   wall "
            "median\n";
        for (const auto& [workload, engines] : peers->items()) {
            // Both sides are printed for each workload even if one failed: a side that is absent
            // becomes an empty object and shows as "not run", and the other side's figures still
            // appear.
            for (const char* side : {"ours", "peer"}) {
                const json& run = engines.value(side, json::object());
                const std::string name =
                    workload + (std::string(side) == "ours" ? ", ours (offscreen)" : ", Godot (Xvfb)");
                if (!Ok(run)) {
                    out += Format("  %-48s %s\n", name.c_str(), Error(run).c_str());
                    continue;
                }
                out +=
                    Format("  %-48s %20.3f %6.3f %8.2f ms\n", name.c_str(),
                           Number(run, {"mainThreadCpuMs", "median"}),
                           Number(run, {"mainThreadCpuMs", "p99"}), Number(run, {"frameWallMs", "median"}));
            }
            // PeerRatio gives -1 unless both sides succeeded, so the ratio line is left out when
            // one of them is missing.
            const double ratio = PeerRatio(workload, "median");
            if (ratio >= 0)
                out += Format("  %-48s %20.2f %6.2f\n", (workload + ", ratio ours / peer").c_str(), ratio,
                              PeerRatio(workload, "p99"));
        }
    }

    if (const auto web = results_.find("web"); web != results_.end()) {
        out +=
            "\nThe web build in chromium (software WebGL) at 720x1280, ms per frame      median    p95"
            "    p99    max\n";
        if (Ok(*web)) {
            out += Format("  %-64s %6.2f %6.2f %6.2f %6.2f\n",
                          "level 1 cleaned by the bot, the page's main thread",
                          Number(*web, {"frameMs", "median"}), Number(*web, {"frameMs", "p95"}),
                          Number(*web, {"frameMs", "p99"}), Number(*web, {"frameMs", "max"}));
            // The frames above the slow mark, by what they waited for.
            const json& slow = web->value("slow", json::object());
            // The causes are an optional breakdown: with no "slow" object, or no "byCause" in it,
            // the whole block is skipped. The counts are read as doubles through Number and
            // printed with %.0f, so they appear as whole numbers.
            if (slow.contains("byCause") && slow["byCause"].is_object()) {
                out +=
                    Format("    slow frames (over %.0f ms): %.0f of %.0f, by what they waited for\n",
                           Number(slow, {"slowMs"}), Number(slow, {"slowFrames"}), Number(*web, {"frames"}));
                for (const auto& [cause, entry] : slow["byCause"].items())
                    out += Format("      %-58s %4.0f frames, worst %6.2f ms\n", cause.c_str(),
                                  Number(entry, {"frames"}), Number(entry, {"max"}));
            }
            // Sets the native build's figures at the same 720x1280 size under the browser's, for
            // comparison. Either value call falls back to an empty object, so if that size was not
            // run Ok fails and the loop prints nothing.
            const json& native = results_.value("stages", json::object()).value("720x1280", json::object());
            for (const char* stage : {"scrape", "spray", "wipe"}) {
                if (!Ok(native) || !native["stages"].contains(stage)) continue;
                const json& f = native["stages"][stage];
                // Adds own and driver time, because the frame table splits the main thread's work
                // into those two parts. With medians of 2.0 and 1.5 ms the row shows 3.50; it is a
                // sum of two medians, not the median of each frame's sum. The empty string fills
                // the p95 column, which the native row leaves blank.
                out += Format(
                    "  %-64s %6.2f %6s %6.2f\n",
                    (std::string("the native build's ") + stage + ", main thread (update, draw, driver)")
                        .c_str(),
                    Number(f, {"own", "median"}) + Number(f, {"driver", "median"}), "",
                    Number(f, {"own", "p99"}) + Number(f, {"driver", "p99"}));
            }
            // Bytes are divided by 1e6, so these are decimal megabytes: 5,200,000 bytes print as
            // 5.20 MB. Budgets uses the same divisor, which keeps the row and the verdict in step.
            out +=
                Format("  %-64s %6.2f MB, in play after %.0f ms\n", "downloaded before level 1 takes touches",
                       Number(*web, {"bytesBeforeTouch"}) / 1e6, Number(*web, {"msBeforeTouch"}));
        } else {
            out += "  " + Error(*web) + "\n";
        }
    }

    out += "\nSingle costs                                        median      worst\n";
    const json& coverage = results_.value("coverage", json::object());
    if (Ok(coverage)) {
        out += Format("  %-46s %7.2f ms  (CPU %.2f ms)\n", "coverage reading, GPU reduction, 512x512",
                      Number(coverage, {"gpu", "real_ms"}), Number(coverage, {"gpu", "cpu_ms"}));
        out += Format("  %-46s %7.2f ms  (CPU %.2f ms)\n", "coverage reading, read back and count, 512x512",
                      Number(coverage, {"cpu", "real_ms"}), Number(coverage, {"cpu", "cpu_ms"}));
        // The meter's result is nested inside the coverage result but has an "ok" of its own, so
        // the two readings above can be printed while the meter reports an error.
        const json& meter = coverage.value("meter", json::object());
        if (Ok(meter)) {
            out += Format("  %-46s %7.3f ms %7.3f ms  (p99; user %.3f, kernel %.3f ms)\n",
                          "meter reading, main-thread CPU, 512x512", Number(meter, {"cpu_ms", "median"}),
                          Number(meter, {"cpu_ms", "p99"}), Number(meter, {"user_ms"}),
                          Number(meter, {"system_ms"}));
            // Drawn at once on an idle renderer (a reading the game waits for): every one of the
            // renderer's threads is woken for the draw, which is why the meter draws at a frame's end.
            if (meter.contains("idle_ms"))
                out += Format("  %-46s %7.3f ms %7.3f ms\n", "  the same, drawn at once on an idle renderer",
                              Number(meter, {"idle_ms", "median"}), Number(meter, {"idle_ms", "p99"}));
            // Wall time and the instruction count are optional parts of a successful meter run, so
            // each row depends on its own key instead of printing -1.
            if (meter.contains("wall_ms"))
                out += Format("  %-46s %7.3f ms %7.3f ms\n", "  the same, wall time of the meter's calls",
                              Number(meter, {"wall_ms", "median"}), Number(meter, {"wall_ms", "p99"}));
            if (meter.contains("instructions"))
                out += Format("  %-46s %7.0f instructions (callgrind)\n", "  the same, main thread",
                              Number(meter, {"instructions"}));
        } else {
            out += "  meter reading: " + Error(meter) + "\n";
        }
    } else {
        out += "  coverage reading: " + Error(coverage) + "\n";
    }
    // Prints one cost from results_[group][key], or the group's error in its place. The second
    // figure is the maximum over the samples, under the "worst" heading; scale converts the stored
    // value into the printed unit.
    auto single = [&](const char* name, const char* group, const char* key, double scale, const char* unit) {
        const json& run = results_.value(group, json::object());
        if (!Ok(run)) {
            out += Format("  %s: %s\n", name, Error(run).c_str());
            return;
        }
        out += Format("  %-46s %7.3f %s %7.3f %s\n", name, Number(run, {key, "median"}) * scale, unit,
                      Number(run, {key, "max"}) * scale, unit);
    };
    single("player record save (serialise + commit)", "saves", "save", 1.0, "ms");
    out += BigSaveRows();
    single("level load (scene reload to first frame)", "loads", "load", 1.0, "ms");
    single("cold start to first interactive frame", "startup", "start", 1.0, "ms");
    // Measured only on some runs, so the row depends on the key; going through single without this
    // test would print "not run" each time it was left out.
    if (results_.contains("startupTwoCores"))
        single("the same on two cores", "startupTwoCores", "start", 1.0, "ms");
    out += ColdStartPhaseRows();
    out += MemoryRows();

    out += "\nBudgets\n" + BudgetRows(Budgets());
    return out;
}

// Builds the verdict list from scratch on each call, in the order it is printed. Workloads such as
// the chest room, peers, web and the two-core start add entries only when results_ has their key.
// Level loads, cold start, saves, memory and the meter always add theirs, so leaving one of those
// out fails AllMet instead of passing unseen.
std::vector<BenchReport::Budget> BenchReport::Budgets() const {
    std::vector<Budget> budgets;
    const auto rows = PlayRows();
    // Finds the largest value over all play rows and remembers which row it came from. Starting at
    // -1 with a strict comparison means a missing figure, also -1, cannot replace a real one, and
    // on a tie the earlier row is named. Rows at 2.1, 3.4 and 3.4 give 3.4 with the second row's
    // name.
    auto worstOf = [&](std::initializer_list<const char*> path) {
        std::pair<double, std::string> worst{-1, "no frames"};
        for (const auto& [name, frames] : rows) {
            const double v = Number(*frames, path);
            if (v > worst.first) worst = {v, name};
        }
        return worst;
    };
    // Guards the three budgets below: with no rows worstOf returns -1, which is under any limit
    // and would pass without this flag.
    const bool played = !rows.empty();
    const auto median = worstOf({"own", "median"});
    // The verdict uses the unrounded value while the text is rounded to two decimals, so a figure
    // may print equal to its limit and still pass.
    budgets.push_back({"update + draw building, median", Format("< %.0f ms", OwnMedianMs),
                       Format("%.2f ms (%s)", median.first, median.second.c_str()),
                       played && median.first < OwnMedianMs});
    const auto p99 = worstOf({"own", "p99"});
    budgets.push_back({"update + draw building, 99th percentile", Format("< %.0f ms", OwnP99Ms),
                       Format("%.2f ms (%s)", p99.first, p99.second.c_str()),
                       played && p99.first < OwnP99Ms});
    // The limit on draw calls is inclusive, unlike the time limits above, and it applies to the
    // worst single frame of any row, not to a typical one.
    const auto draws = worstOf({"drawCalls", "max"});
    budgets.push_back({"draw calls per frame in play", Format("<= %d", MaxDrawCalls),
                       Format("%.0f (%s)", draws.first, draws.second.c_str()),
                       played && draws.first <= MaxDrawCalls});

    // The chest room's payout flight, when it was measured: over the level, so held to a frame
    // budget of its own, and to the same draws as every other row.
    if (results_.contains("chestroom")) {
        const auto chest = ChestRoomRows();
        auto worst = [&](std::initializer_list<const char*> path) {
            double v = -1;
            for (const auto& [name, frames] : chest) v = std::max(v, Number(*frames, path));
            return v;
        };
        // Shown only when no chest room run succeeded. If several failed, the last one in key
        // order supplies the text.
        std::string why = "not measured";
        for (const auto& [size, run] : results_["chestroom"].items())
            if (!Ok(run)) why = Error(run);
        // Does the job that played does above: an empty list would leave the worst values at -1,
        // below both limits.
        const bool measured = !chest.empty();
        const double chestP99 = worst({"own", "p99"});
        budgets.push_back({"chest room payout, update + draw building p99", Format("< %.0f ms", OwnP99Ms),
                           measured ? Format("%.2f ms", chestP99) : why, measured && chestP99 < OwnP99Ms});
        const double chestDraws = worst({"drawCalls", "max"});
        budgets.push_back({"chest room payout, draw calls per frame", Format("<= %d", MaxDrawCalls),
                           measured ? Format("%.0f", chestDraws) : why,
                           measured && chestDraws <= MaxDrawCalls});
    }

    // Adds a budget for one figure with a strict upper limit. A failed run and a missing path both
    // end as -1, which is never met and prints the group's error text. limitText is passed
    // ready-made because the number of decimals and the unit belong to the caller.
    auto single = [&](const char* what, const char* group, std::initializer_list<const char*> path,
                      double limit, const char* unit, const char* limitText) {
        const json& run = results_.value(group, json::object());
        const double v = Ok(run) ? Number(run, path) : -1;
        budgets.push_back(
            {what, limitText, v < 0 ? Error(run) : Format("%.2f %s", v, unit), v >= 0 && v < limit});
    };
    {
        // Judged on the instructions of our own work; its time, mostly this machine's hand-offs
        // between cores, stands beside them.
        const json& meter = results_.value("coverage", json::object()).value("meter", json::object());
        // There are three outcomes: a failed meter prints its error, a successful one without a
        // count prints that nothing was counted, and otherwise the count is compared with the
        // limit. The first two leave v at -1, so the budget is not met in either case.
        const double v = Ok(meter) ? Number(meter, {"instructions"}) : -1;
        std::string measured = !Ok(meter) ? Error(meter)
                               : v < 0    ? "not counted: valgrind is not installed (scripts/setup --bench)"
                                          : Format("%.0f", v);
        if (Ok(meter))
            measured += Format(" (main-thread CPU %.3f ms, wall %.3f ms: not judged)",
                               Number(meter, {"cpu_ms", "median"}), Number(meter, {"wall_ms", "median"}));
        budgets.push_back({"meter reading, main-thread instructions", Format("<= %.0f", MeterInstructions),
                           measured, v >= 0 && v <= MeterInstructions});
    }
    for (const char* workload : {"scene", "cleaning"}) {
        // Without peer results neither ratio is added at all, so a run that skipped the comparison
        // is not failed for it. Once the key exists both workloads are expected, and a missing one
        // is listed as "not measured" and unmet.
        if (!results_.contains("peers")) break;
        const double ratio = PeerRatio(workload, "median");
        budgets.push_back(
            {std::string("main-thread CPU ours / Godot, ") + workload, Format("< %.0f", PeerRatioLimit),
             ratio < 0 ? "not measured" : Format("%.2f", ratio), ratio >= 0 && ratio < PeerRatioLimit});
    }
    if (results_.contains("web")) {
        const json& web = results_["web"];
        // Dividing keeps the sign of Number's -1, so a missing byte count is still negative and
        // fails the budget below.
        const double mb = Ok(web) ? Number(web, {"bytesBeforeTouch"}) / 1e6 : -1;
        budgets.push_back({"web: downloaded before level 1 takes touches",
                           Format("<= %.0f MB", WebFirstTouchMB), mb < 0 ? Error(web) : Format("%.2f MB", mb),
                           mb >= 0 && mb <= WebFirstTouchMB});
    }
    single("level load, worst of every level", "loads", {"load", "max"}, LevelLoadMs, "ms",
           Format("< %.0f ms", LevelLoadMs).c_str());
    single("cold start, median of the runs", "startup", {"start", "median"}, ColdStartMs, "ms",
           Format("< %.0f ms", ColdStartMs).c_str());
    // Empty when the two-core start was not measured, in which case it adds nothing here.
    const std::vector<Budget> twoCores = TwoCoreStartBudgets();
    budgets.insert(budgets.end(), twoCores.begin(), twoCores.end());
    single("player record save, median", "saves", {"save", "median"}, SaveMedianMs, "ms",
           Format("< %.0f ms", SaveMedianMs).c_str());
    const std::vector<Budget> memory = MemoryBudgets();
    budgets.insert(budgets.end(), memory.begin(), memory.end());
    {
        const json& run = results_.value("saves", json::object());
        // The record sizes are JSON keys, so the number has to be spelled as to_string spells it:
        // plain digits without separators. The string is named because the path below holds only a
        // pointer to its characters.
        const std::string entries = std::to_string(BigRecordEntries);
        const double v = Ok(run) ? Number(run, {"bigRecord", entries.c_str(), "median"}) : -1;
        // Tells a failed save run, which prints its error, from a successful one that did not
        // include this record size, which prints "not measured". Both count as unmet.
        budgets.push_back({Format("player record save, %d map entries, median", BigRecordEntries),
                           Format("< %.0f ms", BigSaveMedianMs),
                           v >= 0    ? Format("%.2f ms", v)
                           : Ok(run) ? "not measured"
                                     : Error(run),
                           v >= 0 && v < BigSaveMedianMs});
    }
    return budgets;
}

namespace {

// A series' value after level n (1-based); -1 when the run did not get that far.
double AfterLevel(const json& series, int n) {
    // Level n sits at index n - 1: for n = 5 a series of five values gives the one at index 4, and
    // a series of three gives -1.
    return series.is_array() && static_cast<int>(series.size()) >= n ? series[n - 1].get<double>() : -1.0;
}

// Our heap at one moment of the bot run: our own calls and the runtimes' (which of the two asked
// cannot be told apart); -1 when the heap was not counted.
double OurHeap(const json& moment) {
    const json& heap = moment.value("heap", json::object());
    // The "oursMB" key decides whether the heap was counted; a missing "runtimeMB" then counts as
    // 0. With 30.5 and 1.5 the result is 32.0.
    if (!heap.contains("oursMB")) return -1;
    return heap["oursMB"].get<double>() + heap.value("runtimeMB", 0.0);
}

// Our heap after each level, the runtimes' calls counted as ours.
json OurHeapSeries(const json& bot) {
    // Adds the two series level by level, so [30, 32] and [1, 2] give [31, 34]. It stops at the
    // shorter one, and if either series is missing the result is an empty array, which
    // MemoryBudgets reports as "not measured".
    const json heap = bot.value("heap", json::object());
    json ours = json::array();
    if (heap.contains("oursAfterLevelMB") && heap.contains("runtimeAfterLevelMB")) {
        for (size_t i = 0; i < heap["oursAfterLevelMB"].size() && i < heap["runtimeAfterLevelMB"].size(); ++i)
            ours.push_back(heap["oursAfterLevelMB"][i].get<double>() +
                           heap["runtimeAfterLevelMB"][i].get<double>());
    }
    return ours;
}

}  // namespace

// Gives no entries when the two-core start was not run, and otherwise three: the start itself, the
// worst main-thread frame after it, and the worst frame's wall time, which is shown but not
// judged. A failed run still gives all three, each carrying the error text, and the first two
// unmet.
std::vector<BenchReport::Budget> BenchReport::TwoCoreStartBudgets() const {
    std::vector<Budget> budgets;
    if (!results_.contains("startupTwoCores")) return budgets;
    const json& run = results_["startupTwoCores"];
    const double startMedian = Ok(run) ? Number(run, {"start", "median"}) : -1;
    budgets.push_back({"cold start on two cores, median", Format("<= %.0f ms", TwoCoreColdStartMs),
                       startMedian < 0 ? Error(run)
                                       : Format("%.0f ms (%.0f to %.0f, %d runs)", startMedian,
                                                Number(run, {"start", "min"}), Number(run, {"start", "max"}),
                                                static_cast<int>(Number(run, {"runs"}))),
                       startMedian >= 0 && startMedian <= TwoCoreColdStartMs});
    // Work moved out of the start must not make a later frame miss its time: judged by what the
    // main thread does in each frame (its own CPU clock, which other processes on the two cores
    // do not lengthen). A frame's wall time over the steady frames' (on software GL mostly the
    // renderer's drawing) is shown beside it: on a shared machine its worst frame falls on a
    // different frame each run, set by whoever else runs there, so it is reported, not judged.
    // A run's worst frame counts by the runs' median, so one run the machine slowed does not
    // decide.
    const int frames = static_cast<int>(Number(run, {"framesAfter"}));
    // Both figures come from per-run worst frames: the median over the runs is compared with the
    // limit, and the maximum is only printed. Worst frames of 9, 10 and 30 ms over three runs are
    // judged as 10, with 30 shown beside it.
    auto worstFrame = [&](const std::string& what, const char* key) {
        const double worst = Ok(run) ? Number(run, {key, "median"}) : -1;
        budgets.push_back({what, Format("< %.1f ms", FrameBudgetMs),
                           worst < 0 ? (Ok(run) ? "not measured" : Error(run))
                                     : Format("%.2f ms (median of runs; worst run %.2f ms)", worst,
                                              Number(run, {key, "max"})),
                           worst >= 0 && worst < FrameBudgetMs});
    };
    worstFrame(Format("%d frames after it, main thread, worst", frames), "afterWorstMs");
    worstFrame(Format("%d frames after it, wall over median, worst", frames), "afterHitchMs");
    // Applies to the entry pushed just before, so the wall-time row has to stay last; anything
    // added between the two lines would lose its verdict instead.
    budgets.back().judged = false;
    return budgets;
}

// A short report for a run that measured only the cold start. Unlike Table it prints a line for
// the two-core start even when that is missing, and its budgets cover the two-core start alone:
// the ordinary cold start is shown but not judged here.
std::string BenchReport::ColdStartTable() const {
    std::string out = "Single costs                                        median      worst\n";
    const json& run = results_.value("startup", json::object());
    out += Ok(run) ? Format("  %-46s %7.3f ms %7.3f ms\n", "cold start to first interactive frame",
                            Number(run, {"start", "median"}), Number(run, {"start", "max"}))
                   : "  cold start: " + Error(run) + "\n";
    const json& two = results_.value("startupTwoCores", json::object());
    out += Ok(two) ? Format("  %-46s %7.3f ms %7.3f ms\n", "the same on two cores",
                            Number(two, {"start", "median"}), Number(two, {"start", "max"}))
                   : "  cold start on two cores: " + Error(two) + "\n";
    out += ColdStartPhaseRows() + "\nBudgets\n";
    out += BudgetRows(TwoCoreStartBudgets());
    return out;
}

// The empty test matters because Met passes an empty list: without it, a run with no two-core
// start would count as a success.
bool BenchReport::ColdStartMet() const {
    const auto budgets = TwoCoreStartBudgets();
    return !budgets.empty() && Met(budgets);
}

// Lists where the two-core start spends its time, first by phase and then by kind of asset. It
// returns nothing for a failed or absent run, so it can be appended without a check.
std::string BenchReport::ColdStartPhaseRows() const {
    const json& run = results_.value("startupTwoCores", json::object());
    if (!Ok(run)) return "";
    std::string out = Format("Cold start on two cores by phase, ms over %d runs       median    min    max\n",
                             static_cast<int>(Number(run, {"runs"})));
    // The name format both pads and cuts to 52 characters, which keeps the figures in their
    // columns however long a phase name is. The asset rows do the same at 50, with the load count
    // as part of the text that may be cut.
    for (const json& phase : run.value("phases", json::array()))
        out += Format("  %-52.52s %6.1f %6.1f %6.1f\n", phase.value("name", "").c_str(),
                      Number(phase, {"median"}), Number(phase, {"min"}), Number(phase, {"max"}));
    out += "  of it asset loads by kind (their own decode, not the loads they make)\n";
    for (const json& kind : run.value("assets", json::array()))
        out += Format("    %-50.50s %6.1f %6.1f %6.1f\n",
                      Format("%s (%d)", kind.value("kind", "").c_str(), kind.value("loads", 0)).c_str(),
                      Number(kind, {"median"}), Number(kind, {"min"}), Number(kind, {"max"}));
    return out;
}

// Prints one row for each record size that was measured. A failed save run gives an empty string,
// because Table has already printed its error on the line above.
std::string BenchReport::BigSaveRows() const {
    const json& run = results_.value("saves", json::object());
    if (!Ok(run) || !run.contains("bigRecord")) return "";
    // Sorted by size, with the cost per entry beside it: equal costs per entry are a linear save.
    std::vector<std::pair<long, const json*>> sizes;
    // The object's keys are the entry counts as text, and stol throws on a key that does not start
    // with a number. JSON keys sort as strings, which would put "1000" before "200", hence the
    // numeric sort below.
    for (const auto& [entries, spread] : run["bigRecord"].items())
        sizes.emplace_back(std::stol(entries), &spread);
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [entries, spread] : sizes) {
        const double median = Number(*spread, {"median"});
        // Milliseconds times 1000 are microseconds: a median of 3 ms for 1000 entries prints as
        // 3.00 us an entry. If this figure climbs with the record size, the save costs more than
        // linear time.
        out += Format("  %-46s %7.3f ms %7.3f ms  (%.2f us an entry)\n",
                      Format("player record save, %ld map entries", entries).c_str(), median,
                      Number(*spread, {"max"}), median * 1000.0 / static_cast<double>(entries));
    }
    return out;
}

// Describes the bot run's memory: peaks, then values after level 5 against the last level, then
// one level played twice, then the heap by owner. None of it is judged here; MemoryBudgets reads
// the same JSON for that.
std::string BenchReport::MemoryRows() const {
    std::string out = "Memory of the bot run\n";
    const json& bot = results_.value("botrun", json::object());
    if (!Ok(bot)) return out + "  peak memory over the bot run: " + Error(bot) + "\n";
    out +=
        Format("  %-46s %7.1f MB  (%d levels in %.0f s)\n", "peak resident memory, bot run",
               Number(bot, {"peakMB"}), static_cast<int>(Number(bot, {"levels"})), Number(bot, {"seconds"}));
    // Clamped because a missing figure is -1, which would otherwise print as negative memory; it
    // shows as 0.0 instead.
    out += Format("  %-46s %7.1f MB\n", "  of it the software renderer's code",
                  std::max(0.0, Number(bot, {"rendererCodeMB"})));
    const json& resident = bot.value("residentAfterLevelMB", json::array());
    // The test for an empty series is needed because back() requires an element. A run of fewer
    // than five levels still prints, with -1.0 in place of the level 5 value.
    if (!resident.empty())
        out += Format("  %-46s %7.1f MB -> %.1f MB\n", "  resident after level 5 -> after the last",
                      AfterLevel(resident, 5), resident.back().get<double>());
    out += Format("  %-46s %7.1f MB\n", "  textures and render targets at most (GPU memory)",
                  std::max(0.0, Number(bot, {"texturesPeakMB"})));
    out += Format("  %-46s %7.1f MB  (meshes %.2f, depth %.2f at most)\n",
                  "graphics memory we allocate, at most", Number(bot, {"graphicsPeakMB"}),
                  Number(bot, {"meshesPeakMB"}), Number(bot, {"depthPeakMB"}));
    const json& graphics = bot.value("graphicsAfterLevelMB", json::array());
    out += Format("  %-46s %7.1f MB -> %.1f MB  (different levels: not judged)\n",
                  "  after level 5 -> after the last", AfterLevel(graphics, 5),
                  graphics.empty() ? -1.0 : graphics.back().get<double>());
    const json byKind = bot.value("graphicsByKindAfterLevelMB", json::object());
    for (const auto& [kind, series] : byKind.items()) {
        // An empty series has no last, smallest or largest element to read, so that kind is
        // skipped.
        if (series.empty()) continue;
        out += Format("    %-44s %7.2f MB -> %.2f MB  (%.2f to %.2f over the run)\n", kind.c_str(),
                      AfterLevel(series, 5), series.back().get<double>(),
                      std::min_element(series.begin(), series.end())->get<double>(),
                      std::max_element(series.begin(), series.end())->get<double>());
    }
    // Prints how many allocation names differ and the first six of them. It does not sort, so the
    // "largest" heading holds only if the list arrives with the biggest changes first. A missing
    // list is passed in as null and prints nothing, while an empty array prints a count of 0.
    auto changes = [&](const char* title, const json& list) {
        if (!list.is_array()) return;
        out += Format("    %s: %zu allocation names differ%s\n", title, list.size(),
                      list.empty() ? "" : ", largest:");
        for (size_t i = 0; i < list.size() && i < 6; ++i) {
            const json& c = list[i];
            out += Format("      %-52.52s %6.2f MB (%d) -> %.2f MB (%d)\n", c.value("what", "").c_str(),
                          c.value("fromMB", 0.0), c.value("fromCount", 0), c.value("toMB", 0.0),
                          c.value("toCount", 0));
        }
    };
    changes("level 5 -> the last level", bot.value("lastChanges", json()));
    const json& replay = bot.value("replay", json::object());
    // Needs both plays of the level: a single moment has nothing to be compared with, and the rows
    // below index both objects directly.
    if (replay.contains("first") && replay.contains("again")) {
        const int level = replay.value("level", 0);
        const json& first = replay["first"];
        const json& again = replay["again"];
        out += Format("  %-46s %7.1f MB -> %.1f MB\n",
                      Format("level %d again after the last: graphics", level).c_str(),
                      Number(first, {"graphicsMB"}), Number(again, {"graphicsMB"}));
        changes(Format("level %d first -> again", level).c_str(), replay.value("changes", json()));
        // OurHeap gives -1 when the heap was not counted, and then the row is left out.
        if (OurHeap(first) >= 0)
            out += Format("  %-46s %7.2f MB -> %.2f MB  (GL driver's %.1f -> %.1f MB)\n",
                          Format("level %d again after the last: our heap", level).c_str(), OurHeap(first),
                          OurHeap(again), Number(first, {"heap", "driverMB"}),
                          Number(again, {"heap", "driverMB"}));
        out += Format("  %-46s %7.1f MB -> %.1f MB\n",
                      Format("level %d again after the last: resident", level).c_str(),
                      Number(first, {"residentMB"}), Number(again, {"residentMB"}));
    }
    const json& heap = bot.value("heap", json::object());
    if (heap.contains("oursAfterLevelMB") && !heap["oursAfterLevelMB"].empty()) {
        // The condition above looks only at our own series, so the runtime and driver series have
        // to be present and filled whenever ours is: a const lookup needs an existing key, and
        // taking the maximum needs an element.
        for (const auto& [key, name] :
             {std::pair{"oursAfterLevelMB", "heap: ours (game, engine, libraries)"},
              std::pair{"runtimeAfterLevelMB", "heap: C/C++ runtime's own calls"},
              std::pair{"driverAfterLevelMB", "heap: the GL driver (not judged)"}}) {
            const json& series = heap[key];
            out += Format("  %-46s %7.1f MB at most; after level 5 %.1f -> last %.1f MB\n", name,
                          std::max_element(series.begin(), series.end())->get<double>(),
                          AfterLevel(series, 5), series.back().get<double>());
        }
    } else {
        out += "  heap by owner: not counted (the counter bench/alloc was not preloaded)\n";
    }
    return out;
}

// Gives the same five budgets whether or not the bot run succeeded, so a missing run appears as
// failures and not as an empty list. Peak resident memory is listed for information; the heap and
// graphics peaks and their growth decide the verdict.
std::vector<BenchReport::Budget> BenchReport::MemoryBudgets() const {
    std::vector<Budget> budgets;
    const json& bot = results_.value("botrun", json::object());
    // The strict flag chooses between "<" and "<=" and must agree with the sign written in
    // limitText. A failed run prints its error, and a negative value prints "not measured";
    // neither is met.
    auto single = [&](const char* what, double v, double limit, const char* limitText, bool strict) {
        budgets.push_back({what, limitText,
                           !Ok(bot) ? Error(bot)
                           : v < 0  ? "not measured"
                                    : Format("%.2f MB", v),
                           Ok(bot) && v >= 0 && (strict ? v < limit : v <= limit)});
    };
    // Resident memory on the software renderer is mostly the renderer (its code, its threads, its
    // copies of our textures), which a phone's driver would not count the same way: reported,
    // with the driver's share beside it, and judged through the two figures below instead.
    single("peak resident memory over the bot run", Number(bot, {"peakMB"}), PeakMB,
           Format("< %.0f MB", PeakMB).c_str(), true);
    {
        // Edits the resident entry that was just added. The reference is confined to this block
        // because the next push_back may move the vector's storage and leave it dangling.
        Budget& resident = budgets.back();
        resident.judged = false;
        const json& heap = bot.value("heap", json::object());
        // Takes the largest value after any level; it stays at -1 when the driver's heap was not
        // counted, and the text then says so instead of giving a number.
        double driverHeap = -1;
        if (heap.contains("driverAfterLevelMB"))
            for (const json& x : heap["driverAfterLevelMB"])
                driverHeap = std::max(driverHeap, x.get<double>());
        if (Ok(bot))
            resident.measured +=
                Format(" (renderer's code %.1f MB, GL driver's heap %s)",
                       std::max(0.0, Number(bot, {"rendererCodeMB"})),
                       driverHeap < 0 ? "not counted" : Format("%.1f MB", driverHeap).c_str());
    }
    single("graphics memory we allocate, at most", Number(bot, {"graphicsPeakMB"}), GraphicsMB,
           Format("<= %.0f MB", GraphicsMB).c_str(), false);
    const json ourHeap = OurHeapSeries(bot);
    // The peak is taken over the values recorded after each level, so a higher point reached in
    // the middle of a level is not in it. An empty series leaves -1, which single reports as "not
    // measured".
    double heapMost = -1;
    for (const json& x : ourHeap) heapMost = std::max(heapMost, x.get<double>());
    single("our heap (with the runtimes'), at most", heapMost, HeapMB, Format("<= %.0f MB", HeapMB).c_str(),
           false);

    // Growth is judged on the same level played twice, at the same moment of its play: levels
    // differ in what they draw, so two different levels would judge content, not what piles up.
    const json& replay = bot.value("replay", json::object());
    const std::string growthLimit = Format("<= %.0f MB", GrowthMB);
    // Compares one level's first play with its replay: 40.0 MB and then 41.5 MB is a growth of
    // 1.50. A negative difference means memory shrank and passes.
    auto growth = [&](const char* what, double first, double again) {
        // A run of five levels or fewer with no replay passes, with its reason in the measured
        // column, so that a short run is not failed for it. From six levels on, a missing replay
        // is "not measured" and fails.
        if (Ok(bot) && !replay.contains("first") && static_cast<int>(Number(bot, {"levels"})) <= 5) {
            budgets.push_back({what, growthLimit, "fewer than 6 levels", true});
            return;
        }
        const bool measured = Ok(bot) && first >= 0 && again >= 0;
        budgets.push_back({what, growthLimit,
                           !Ok(bot)   ? Error(bot)
                           : measured ? Format("%.2f MB", again - first)
                                      : "not measured",
                           measured && again - first <= GrowthMB});
    };
    // An absent moment becomes an empty object, from which both OurHeap and Number return -1, so
    // growth needs no separate check for it.
    const json& first = replay.value("first", json::object());
    const json& again = replay.value("again", json::object());
    growth("our heap growth, level 5 again vs first", OurHeap(first), OurHeap(again));
    growth("graphics growth, level 5 again vs first", Number(first, {"graphicsMB"}),
           Number(again, {"graphicsMB"}));
    return budgets;
}

std::string BenchReport::MemoryTable() const {
    std::string out = MemoryRows() + "\nBudgets\n";
    out += BudgetRows(MemoryBudgets());
    return out;
}

// Needs no test for an empty list, unlike ColdStartMet: the memory budgets are always filled in,
// and a failed bot run leaves the judged ones unmet.
bool BenchReport::MemoryMet() const {
    return Met(MemoryBudgets());
}

// Divides our main-thread CPU time by the peer's for one statistic, "median" or "p99". With 1.2 ms
// against 2.4 ms the ratio is 0.5, and below 1 means ours is cheaper. A negative result means
// there was nothing to compare.
double BenchReport::PeerRatio(const std::string& workload, const char* statistic) const {
    const json& engines = results_.value("peers", json::object()).value(workload, json::object());
    const json& ours = engines.value("ours", json::object());
    const json& peer = engines.value("peer", json::object());
    if (!Ok(ours) || !Ok(peer)) return -1;
    const double theirs = Number(peer, {"mainThreadCpuMs", statistic});
    // The test for a positive divisor covers both a zero time and the -1 of a missing figure. If
    // our own figure is the missing one the quotient is negative, which callers also read as not
    // measured.
    return theirs > 0 ? Number(ours, {"mainThreadCpuMs", statistic}) / theirs : -1;
}

// Judges the same list that Table prints, so the overall verdict and the printed rows agree as
// long as results_ does not change between the two calls.
bool BenchReport::AllMet() const {
    return Met(Budgets());
}
