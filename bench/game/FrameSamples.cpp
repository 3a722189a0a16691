#include "bench/game/FrameSamples.h"

#include "bench/game/Percentiles.h"

namespace {

double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

nlohmann::json Spread(const std::vector<double>& v) {
    return {{"median", Percentiles::Median(v)}, {"p99", Percentiles::P99(v)}, {"max", Percentiles::Max(v)}};
}

}  // namespace

void FrameSamples::Add(const eng::FrameTimes& times, const eng::GfxStats& gfx) {
    update_.push_back(Ms(times.update));
    draw_.push_back(Ms(times.draw));
    own_.push_back(Ms(times.Own()));
    driver_.push_back(Ms(times.driver));
    wall_.push_back(Ms(times.wall));
    drawCalls_.push_back(gfx.drawCalls);
    stateChanges_.push_back(gfx.stateChanges);
}

nlohmann::json FrameSamples::Summary() const {
    return {{"frames", Count()},
            {"update", Spread(update_)},
            {"draw", Spread(draw_)},
            {"own", Spread(own_)},
            {"driver", Spread(driver_)},
            {"wall", Spread(wall_)},
            {"drawCalls", {{"median", Percentiles::Median(drawCalls_)}, {"max", Percentiles::Max(drawCalls_)}}},
            {"stateChanges",
             {{"median", Percentiles::Median(stateChanges_)}, {"max", Percentiles::Max(stateChanges_)}}}};
}
