/*
 * Formats a score for the label and triggers its animation, as two separate calls. Scene events
 * arrive as text, which is parsed before joining the path of direct callers.
 */
#include "game/cleaning/obstacles/TavrinText.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/SetText.h"
#include "game/cleaning/obstacles/EventArgument.h"

namespace game {

std::string TavrinText::ScoreText(int32_t score) {
    // Only a gain needs its sign added, since to_string already writes the minus of a loss.
    return score > 0 ? "+" + std::to_string(score) : std::to_string(score);
}

void TavrinText::ShowAnim() {
    if (eng::Animator* anim = textAnim.Get()) anim->SetTrigger(ShowTrigger);
}

void TavrinText::UpdateScore(int32_t score) {
    eng::SetText(lblScore, ScoreText(score));
}

void TavrinText::UpdateScoreEvent(const std::string& score) {
    int32_t value = 0;
    if (!ParseWhole(score, value)) {
        eng::Log::Error("TavrinText " + GetSceneObject().Name() +
                        ": UpdateScore needs a whole number, not \"" + score + "\"");
        return;
    }
    UpdateScore(value);
}

}  // namespace game
