/*
 * Each link from stage to level to frame to renderer may be null, and a break anywhere falls
 * through to a fixed box 5 wide and 6.4 high about the origin.
 */
#include "game/cleaning/feel/PaneArea.h"

#include "engine/render/Renderer.h"
#include "game/cleaning/level/TavrinLevelComponent.h"
#include "game/cleaning/stage/CleaningStage.h"

namespace game {

eng::Bounds PaneArea::Of(const CleaningStage& stage) {
    const TavrinLevelComponent* level = stage.Level();
    const eng::SceneObject* frame = level ? level->frame.Get() : nullptr;
    if (const eng::Renderer* pane = frame ? frame->GetComponent<eng::Renderer>() : nullptr)
        return pane->Bounds();
    eng::Bounds box;
    box.min = {-2.5f, -3.2f, 0};
    box.max = {2.5f, 3.2f, 0};
    return box;
}

}  // namespace game
