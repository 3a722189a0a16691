#pragma once

namespace game {

class TavrinGameView;

// The result check of the two measured stages (spray and wipe): the perfect result once, and
// the threshold once before it; a reading that jumps straight to 1 skips the threshold report.
class StageCheck {
  public:
    using Report = void (TavrinGameView::*)();

    StageCheck() = delete;

    // `passed` says whether the reading is past the stage's threshold (each stage compares in
    // its own way).
    static void Run(float progress, bool passed, bool& ended, bool& stopCheck, Report onThreshold);
};

}  // namespace game
