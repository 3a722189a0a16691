#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/FullscreenAdHold.h"
#include "game/cleaning/glass/MaterialMan.h"
#include "game/cleaning/meter/Progress.h"

namespace game {

// What a stage works with, lent by the level view when it builds the level: the scene owns them
// and the stage only uses them. What a stage does not work with stays empty.
struct StageTools {
    // The scraper, the sprayer or the brush.
    eng::Ref<eng::SceneObject> tool;
    // What the tool stamps into its mask while a finger is down (the brush's stamp).
    eng::Ref<eng::SceneObject> stamp;
    // Measures the stage's mask; a stage that counts pieces has none.
    eng::Ref<Progress> meter;
    // The mask camera that draws what the stage leaves on the glass.
    eng::Ref<eng::Camera> camera;
    // The glass materials, told when the wipe begins.
    eng::Ref<MaterialMan> materials;
    // Holds the level still while a full-screen ad covers it: no stroke starts or moves.
    eng::Ref<FullscreenAdHold> adHold;
};

}  // namespace game
