#pragma once
#include <nlohmann/json.hpp>

namespace scenarios {

// The engine alone (no game) with a large scene: 2,000 objects in 20 groups, 500 of them
// sprites, an orthographic camera and a canvas of 12 widgets (images, labels, buttons). What a
// frame costs there grows with how the systems find their components, not with the game.
// `moving`: every sprite moves every frame (the peer engine's workload), and each frame's main-
// thread CPU time and wall time, the moving included, are reported beside the engine's own split.
nlohmann::json LargeScene(int width, int height, bool moving = false);

}  // namespace scenarios
