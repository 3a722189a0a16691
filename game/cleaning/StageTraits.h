#pragma once
#include <array>
#include <cstddef>

#include <glm/vec2.hpp>

#include "game/core/constants/CleanStep.h"
#include "game/core/constants/Constant.h"

namespace game {

// How a finger sweeps a stage's tool over the whole pane, line after line: the way the bot
// plays the stage.
struct StageSweep {
    // The first pass runs in columns (else in rows); the passes then take turns.
    bool columnsFirst = false;
    // Between lines, world units.
    float spacing = 1;
    // The finger's travel a frame, world units.
    float step = 0.3f;
    // For a tool that marks at intervals: the distance wanted between two marks, world units.
    // The finger's travel a frame then follows from the frame time, in place of `step`.
    float markSpacing = 0;
    // How far the lines run on past the pane's edge, at both ends, world units.
    float overrun = 0;
};

// What sets one kind of stage apart from the others. StageTable holds one row a stage, in the
// order a level plays them; everything that treats the stages differently reads it there.
struct StageTraits {
    static constexpr size_t Count = 3;

    CleanStep step;
    // What logs and hints call the kind: "scrape", "spray", "wipe".
    const char* name;
    // The stage's tool, as the game scene names it.
    const char* tool;
    // The preference that remembers the player was shown the kind's stroke; none for the kind a
    // new player meets first, which the player record's `guided` remembers.
    const char* guideKey;
    // The reading the stage must pass to offer Next: go above it, or for a stage that passes at
    // it, reach it.
    float threshold;
    bool passesAtThreshold;
    // Seconds from a perfectly clean pane to leaving the stage.
    float perfectDelay;
    // From the tool's origin to the point of it that cleans: where the bot aims it and where a
    // milestone's twinkles look for the glass just cleaned.
    glm::vec2 reach;
    // For a tool that leaves its mark at intervals rather than all along its way (the sprayer's
    // bubbles): the seconds from one mark to the next; 0 for the others.
    float markInterval;
    StageSweep sweep;

    static constexpr const StageTraits& Of(CleanStep step);
    static constexpr const std::array<StageTraits, Count>& All();
    static constexpr size_t Index(CleanStep step) { return static_cast<size_t>(step); }
    // The stage a level ends with: leaving it wins the level, and its perfect pane earns the
    // fireworks.
    static constexpr CleanStep Last() { return static_cast<CleanStep>(Count - 1); }
};

inline constexpr std::array<StageTraits, StageTraits::Count> StageTable{{
    {
        .step = CleanStep::Step1,
        .name = "scrape",
        .tool = "scraper",
        .guideKey = nullptr,
        .threshold = Tavrin::Constant::DirtyPercent,
        // 24 pieces of 25 are 0.96 exactly: not yet.
        .passesAtThreshold = false,
        .perfectDelay = 1.8f,
        .reach = {0, 0},
        .markInterval = 0,
        .sweep = {.columnsFirst = true, .spacing = 0.9f, .step = 0.5f},
    },
    {
        .step = CleanStep::Step2,
        .name = "spray",
        .tool = "cleaner",
        .guideKey = "guided_spray",
        .threshold = Tavrin::Constant::CleanerPercent,
        .passesAtThreshold = false,
        .perfectDelay = 2.0f,
        // While a finger is down a foam bubble lands five units above the sprayer's pivot,
        // once more than a fifth of a second has passed since the last one.
        .reach = {0, 5},
        .markInterval = 0.2f,
        // A bubble's foam is full only inside an ellipse of about 0.94 x 0.83 world units (half
        // sizes) and soft around it, where the stamps of neighbours meet short of full foam: one
        // bubble a unit along lines a unit apart leaves no such gap anywhere, so the first pass
        // foams the whole pane. The lines run on past the sides by half a bubble step, so that a
        // bubble lands beyond each end of every line and the rim is foamed too.
        .sweep = {.columnsFirst = false, .spacing = 1.0f, .step = 0.2f, .markSpacing = 1.0f, .overrun = 0.5f},
    },
    {
        .step = CleanStep::Step3,
        .name = "wipe",
        .tool = "brush",
        .guideKey = "guided_wipe",
        .threshold = Tavrin::Constant::GlassPercent,
        // The meter reads in steps of 1/255 and never reads 0.98 exactly, so on the glass this
        // and passing above agree; a reading set by hand at 0.98 passes.
        .passesAtThreshold = true,
        .perfectDelay = 3.0f,
        .reach = {0, 0},
        .markInterval = 0,
        .sweep = {.columnsFirst = false, .spacing = 0.9f, .step = 0.45f},
    },
}};

constexpr const std::array<StageTraits, StageTraits::Count>& StageTraits::All() {
    return StageTable;
}

constexpr const StageTraits& StageTraits::Of(CleanStep step) {
    return StageTable[Index(step)];
}

}  // namespace game
