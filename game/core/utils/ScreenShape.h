#pragma once
#include <glm/vec2.hpp>

namespace game {

// The screen's shape in the game's design units.
class ScreenShape {
  public:
    static constexpr float DesignWidth = 720.0f;
    // Without a screen (no window yet) the reference portrait shape.
    static constexpr float FallbackHeight = 1280.0f;

    // The game's screen 720 units wide: (720, 720 x height / width). On a window wider than the
    // game's shapes that is its portrait column, where the game is played.
    static glm::vec2 GetScreenSize();
};

}  // namespace game
