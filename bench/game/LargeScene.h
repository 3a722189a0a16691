#pragma once
#include <nlohmann/json.hpp>

namespace scenarios {

// The engine alone (no game) with a large scene: 2,000 objects in 20 groups, 500 of them
// sprites, an orthographic camera and a canvas of 12 widgets (images, labels, buttons). What a
// frame costs there grows with how the systems find their components, not with the game.
nlohmann::json LargeScene(int width, int height);

}  // namespace scenarios
