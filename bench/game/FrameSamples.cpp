/*
 * Keeps one number per frame and measure, and works out the statistics only when the summary is
 * asked for. Add appends to every series together, so they stay equally long and the length of one
 * serves as the frame count.
 */
#include "bench/game/FrameSamples.h"

#include "bench/game/Percentiles.h"

void FrameSamples::Add(const eng::FrameTimes& times, const eng::GfxStats& gfx) {
    update_.push_back(Percentiles::Milliseconds(times.update));
    draw_.push_back(Percentiles::Milliseconds(times.draw));
    own_.push_back(Percentiles::Milliseconds(times.Own()));
    driver_.push_back(Percentiles::Milliseconds(times.driver));
    wall_.push_back(Percentiles::Milliseconds(times.wall));
    drawCalls_.push_back(gfx.drawCalls);
    stateChanges_.push_back(gfx.stateChanges);
    uploads_.push_back(gfx.textureUploads);
}

// Each series is ranked by itself, so the p99 values of two rows may come from different frames.
nlohmann::json FrameSamples::Summary() const {
    return {{"frames", Count()},
            {"update", Percentiles::Spread(update_)},
            {"draw", Percentiles::Spread(draw_)},
            {"own", Percentiles::Spread(own_)},
            {"driver", Percentiles::Spread(driver_)},
            {"wall", Percentiles::Spread(wall_)},
            {"drawCalls", Percentiles::Spread(drawCalls_)},
            {"stateChanges", Percentiles::Spread(stateChanges_)},
            {"uploads", Percentiles::Spread(uploads_)}};
}
