/*
 * Stores the stage and phase, replacing the reference only when the stage differs, and finds the
 * record; a null scene gives null.
 */
#include "game/cleaning/stage/StageInPlay.h"

#include "engine/scene/Scene.h"
#include "game/cleaning/stage/CleaningStage.h"

namespace game {

void StageInPlay::Set(CleaningStage* stage, Phase phase) {
    if (stage_.Get() != stage) stage_ = eng::Ref<CleaningStage>(stage);
    phase_ = phase;
}

StageInPlay* StageInPlay::Find(const eng::Scene* scene) {
    return scene ? scene->FindObjectOfType<StageInPlay>(true) : nullptr;
}

}  // namespace game
