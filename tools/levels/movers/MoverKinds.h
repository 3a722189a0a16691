#pragma once
#include "tools/levels/MoverKind.h"

namespace levels {

// The kinds of moving part, one file each; MoverKind::All() lists them.
const MoverKind& FlipKind();
const MoverKind& PendulumKind();
const MoverKind& SliderKind();
const MoverKind& RotorKind();
const MoverKind& SpinnerKind();
const MoverKind& LiftKind();
const MoverKind& HammerKind();
const MoverKind& DoorKind();
const MoverKind& WheelKind();

}  // namespace levels
