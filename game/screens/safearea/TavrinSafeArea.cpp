/*
 * Lowers its own object by the inset at start, and only when the device reports a notch; otherwise
 * the position set in the scene stays.
 */
#include "game/screens/safearea/TavrinSafeArea.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/sdk/AndroidUtils.h"

namespace game {

void TavrinSafeArea::Start() {
    if (!AndroidUtils::Instance()->IsNotchScreen()) return;
    auto* rect = GetSceneObject().GetComponent<eng::RectTransform>();
    if (!rect) return;
    // Positive y points up, so subtracting moves it down.
    rect->SetAnchoredPosition(rect->AnchoredPosition() - glm::vec2(0.0f, notchInset));
    eng::Log::Info("TavrinSafeArea " + GetSceneObject().Name() + " moved below the notch by " +
                   std::to_string(static_cast<int>(notchInset)));
}

}  // namespace game
