#pragma once
#include <array>
#include <cstddef>

#include <glm/vec2.hpp>

#include "game/core/constants/CleanStep.h"

namespace game {

// How a finger sweeps a stage's tool over the whole pane, line after line: the way the bot
// plays the stage.
struct StageSweep {
    // The first sweep runs in columns (else in rows); passes then alternate.
    bool columnsFirst = false;
    // Between lines, world units.
    float spacing = 1;
    // The finger's travel a frame, world units.
    float step = 0.3f;
    // For a tool that leaves its mark at intervals (the sprayer's bubbles) rather than all along
    // its way: the seconds between two marks and the distance wanted between them, world units.
    // The finger's travel a frame then follows from the frame time, in place of `step`.
    float markInterval = 0;
    float markSpacing = 0;
    // How far the lines run past the pane's edge, at both ends, world units.
    float overrun = 0;
};

// What sets one kind of stage apart from the others. The table holds one row a stage, in the
// order a level plays them; everything that treats the stages differently reads it here.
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
    // The reading the stage must pass (go above) to offer Next. It points at the tunable, which
    // the debug panel may change while the game runs.
    const float* threshold;
    // Seconds from a perfectly clean pane to leaving the stage.
    float perfectDelay;
    // From the tool's origin to the point of it that cleans: where the bot aims it and where a
    // milestone's twinkles look for the glass just cleaned.
    glm::vec2 reach;
    StageSweep sweep;

    static const StageTraits& Of(CleanStep step) { return All()[Index(step)]; }
    static const std::array<StageTraits, Count>& All();
    static size_t Index(CleanStep step) { return static_cast<size_t>(step); }
    // The stage a level ends with: leaving it wins the level, and its perfect pane earns the
    // fireworks.
    static constexpr CleanStep Last() { return static_cast<CleanStep>(Count - 1); }
};

}  // namespace game
