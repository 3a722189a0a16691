/*
 * Gathers the JSON answers of separately started processes and reduces them to one summary row.
 * Add takes one answer at a time, turns its clock readings into milliseconds and appends them to
 * series kept by phase and by asset kind. Summary then takes medians and extremes over those
 * series, leaving them untouched. A failed run adds no sample, so its error reaches the row only
 * when no run succeeded.
 */
#include "bench/game/ColdStarts.h"

#include <algorithm>

#include "bench/game/Percentiles.h"

namespace {

using nlohmann::json;

// The returned reference points into the vector, so a later call with a new name can invalidate
// it; callers push to it at once.
std::vector<double>& Series(std::vector<std::pair<std::string, std::vector<double>>>& all,
                            const std::string& name) {
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.first == name; });
    if (it != all.end()) return it->second;
    all.emplace_back(name, std::vector<double>{});
    return all.back().second;
}

json MedianMinMax(const std::vector<double>& values) {
    // On an empty list min_element returns end(), which must not be dereferenced, hence the 0.
    return {{"median", Percentiles::Median(values)},
            {"min", values.empty() ? 0.0 : *std::min_element(values.begin(), values.end())},
            {"max", Percentiles::Max(values)}};
}

}  // namespace

void ColdStarts::Add(const json& run, long long spawnedAt) {
    if (!run.is_object() || !run.value("ok", false)) {
        error_ = run.is_object() ? run.value("error", "failed") : "failed";
        return;
    }
    const long long interactiveAt = run.value("interactiveAt", 0LL);
    const long long mainAt = run.value("mainAt", 0LL);
    // Both stamps are nanoseconds and must come from the same clock: 412,000,000 apart gives 412
    // ms.
    starts_.push_back(static_cast<double>(interactiveAt - spawnedAt) / 1e6);
    for (const json& phase : run.value("phases", json::array())) {
        std::string name = phase.value("name", "");
        double ms = phase.value("ms", 0.0);
        // The child can only estimate its time before main; the bench saw the spawn.
        if (name == "before main" && mainAt > 0) {
            // Without mainAt the child's estimate stays under its own name, apart from the
            // measured times.
            name = BeforeMain;
            ms = static_cast<double>(mainAt - spawnedAt) / 1e6;
        }
        Series(phases_, name).push_back(ms);
    }
    for (const json& kind : run.value("assets", json::array())) {
        const std::string name = kind.value("kind", "");
        Series(assets_, name).push_back(kind.value("ms", 0.0));
        const auto it = std::find_if(assetLoads_.begin(), assetLoads_.end(),
                                     [&](const auto& entry) { return entry.first == name; });
        // A new kind enters this list and assets_ in the same pass, so one index means the same
        // kind in both, as Summary needs. The count is that of the first run to name the kind.
        if (it == assetLoads_.end()) assetLoads_.emplace_back(name, kind.value("loads", 0));
    }
    if (run.contains("afterMainThreadMs")) afterWorst_.push_back(run["afterMainThreadMs"].value("max", 0.0));
    if (run.contains("afterWallMs")) {
        afterWallMedian_.push_back(run["afterWallMs"].value("median", 0.0));
        afterWallWorst_.push_back(run["afterWallMs"].value("max", 0.0));
        // A median of 16 ms and a slowest frame of 30 ms give a hitch of 14.
        afterHitch_.push_back(afterWallWorst_.back() - afterWallMedian_.back());
    }
    framesAfter_ = run.value("framesAfter", framesAfter_);
}

json ColdStarts::Summary() const {
    if (starts_.empty()) return {{"ok", false}, {"error", error_.empty() ? "no start ran" : error_}};
    json start = Percentiles::Spread(starts_);
    start["min"] = *std::min_element(starts_.begin(), starts_.end());
    json phases = json::array();
    for (const auto& [name, values] : phases_) {
        json row = MedianMinMax(values);
        row["name"] = name;
        phases.push_back(row);
    }
    json assets = json::array();
    for (size_t i = 0; i < assets_.size(); ++i) {
        json row = MedianMinMax(assets_[i].second);
        row["kind"] = assets_[i].first;
        row["loads"] = assetLoads_[i].second;
        assets.push_back(row);
    }
    json result = {{"ok", true},       {"runs", starts_.size()}, {"start", start},
                   {"phases", phases}, {"assets", assets},       {"framesAfter", framesAfter_}};
    if (!afterWorst_.empty()) result["afterWorstMs"] = Percentiles::Spread(afterWorst_);
    if (!afterHitch_.empty()) result["afterHitchMs"] = Percentiles::Spread(afterHitch_);
    // Worst is the median of the runs' worst frames, not the largest: 20, 22 and 90 give 22.
    if (!afterWallWorst_.empty())
        result["afterWallMs"] = {{"median", Percentiles::Median(afterWallMedian_)},
                                 {"worst", Percentiles::Median(afterWallWorst_)}};
    return result;
}
