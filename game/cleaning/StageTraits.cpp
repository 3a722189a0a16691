#include "game/cleaning/StageTraits.h"

#include "game/cleaning/spray/PaintCleaner.h"
#include "game/core/constants/Constant.h"

namespace game {

const std::array<StageTraits, StageTraits::Count>& StageTraits::All() {
    using Tavrin::Constant;
    static const std::array<StageTraits, Count> table{{
        {
            .step = CleanStep::Step1,
            .name = "scrape",
            .tool = "scraper",
            .guideKey = nullptr,
            .threshold = &Constant::DirtyPercent,
            .perfectDelay = 1.8f,
            .reach = {0, 0},
            .sweep = {.columnsFirst = true, .spacing = 0.9f, .step = 0.5f},
        },
        {
            .step = CleanStep::Step2,
            .name = "spray",
            .tool = "cleaner",
            .guideKey = "guided_spray",
            .threshold = &Constant::CleanerPercent,
            .perfectDelay = 2.0f,
            // The foam lands above the sprayer.
            .reach = {0, PaintCleaner::BubbleHeight},
            // A bubble's foam is full only inside an ellipse of about 0.94 x 0.83 world units
            // (half sizes) and soft around it, where the stamps of neighbours meet short of full
            // foam: one bubble a unit along lines a unit apart leaves no such gap anywhere, so the
            // first pass foams the whole pane. The lines run on past the sides by half a bubble
            // step, so that a bubble lands beyond each end of every line and the rim is foamed too.
            .sweep = {.columnsFirst = false,
                      .spacing = 1.0f,
                      .step = 0.2f,
                      .markInterval = PaintCleaner::PaintInterval,
                      .markSpacing = 1.0f,
                      .overrun = 0.5f},
        },
        {
            .step = CleanStep::Step3,
            .name = "wipe",
            .tool = "brush",
            .guideKey = "guided_wipe",
            .threshold = &Constant::GlassPercent,
            .perfectDelay = 3.0f,
            .reach = {0, 0},
            .sweep = {.columnsFirst = false, .spacing = 0.9f, .step = 0.45f},
        },
    }};
    return table;
}

}  // namespace game
