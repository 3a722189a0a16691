/*
 * Decides from the object's current turn about z whether it knocks.
 */
#include "game/cleaning/obstacles/DirtKnocker.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace game {

bool DirtKnocker::KnocksNow() const {
    if (fromAngle <= 0) return true;
    // Folds the angle into -180 to 180, so 350 becomes -10 and counts as 10 degrees turned.
    const float turned = std::remainder(GetTransform().EulerAngles().z, 360.0f);
    return std::fabs(turned) >= fromAngle;
}

}  // namespace game
