/*
 * Ties member names to the Mover fields behind them, with a fallback and limits, so kinds that
 * share a member accept the same range.
 */
#include "tools/levels/movers/SharedMembers.h"

#include <utility>

namespace levels {

MoverMember SharedMembers::Speed(std::string note) {
    return MoverMember::Number("speed", &Mover::speed, 1.0f, 0.05f, 10.0f, std::move(note));
}

MoverMember SharedMembers::Length() {
    return MoverMember::Number("length", &Mover::length, 4.0f, 0.5f, 14.6f);
}

// The limits are shared, the fallback is the kind's own.
MoverMember SharedMembers::Wait(float fallback) {
    return MoverMember::Number("wait", &Mover::wait, fallback, 0.0f, 10.0f);
}

MoverMember SharedMembers::Left() {
    return MoverMember::YesNo("left", &Mover::left, false);
}

}  // namespace levels
