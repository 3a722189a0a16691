#pragma once

namespace eng {

// The shape of a tween's progress over its duration. Default is OutQuad: a move that starts
// quickly and settles gently reads as natural for interface motion, and it is what the usual
// tweening libraries use when nothing is said.
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
};

// The eased value of a progress t in [0, 1] (clamped). Every curve answers exactly 0 at 0 and 1
// at 1; Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);

}  // namespace eng
