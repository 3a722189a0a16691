#pragma once

namespace game::Tavrin {

// The tuning the testers' debug panel may change while a run plays. Every engine run starts from
// these values; the panel's changes last until the run ends.
struct Tuning {
    float moveSensitivity = 1.8f;
    float moveMaxOffset = 3.0f;
    float recoverMulti = 1.0f;
    bool openBox = true;
    bool limitRadius = false;
    // The missed-dirt hint (Constant::DirtHintFrom, Constant::DirtHintStillSeconds).
    bool showDirtHint = true;
};

}  // namespace game::Tavrin
