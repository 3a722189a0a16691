/*
 * Keeps a ball count and its label in step: Start shows the initial count, and both setters end in
 * ShowCount.
 */
#include "game/cleaning/obstacles/TavrinChestBox.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/obstacles/EventArgument.h"

namespace game {

void TavrinChestBox::Start() {
    ShowCount();
}

void TavrinChestBox::SetBallCount(int32_t count) {
    ballCount = count;
    ShowCount();
}

void TavrinChestBox::SetBallCountEvent(const std::string& count) {
    int32_t value = 0;
    // "+7" gives 7, while an empty text or "7 " is refused and the old count stays.
    if (!ParseWhole(count, value)) {
        eng::Log::Error("TavrinChestBox " + GetSceneObject().Name() +
                        ": SetBallCount needs a whole number, not \"" + count + "\"");
        return;
    }
    SetBallCount(value);
}

void TavrinChestBox::ShowCount() {
    // Without a label the count is still stored, just not shown.
    if (TavrinWorldText* label = lblCount.Get()) label->SetText(std::to_string(ballCount));
}

}  // namespace game
