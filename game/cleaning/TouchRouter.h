#pragma once
#include "engine/input/Input.h"

namespace game {

// Feeds this frame's touches to a stage's finger handlers, in index order. Fingers are not
// told apart: every finger drives the one tool, and any finger lifting ends the stroke.
class TouchRouter {
  public:
    TouchRouter() = delete;

    template <class Stage>
    static void Route(Stage& stage) {
        // The count is read again before each touch: a handler may change what the frame holds.
        for (int i = 0; i < eng::Input::TouchCount(); ++i) {
            const eng::Touch touch = eng::Input::GetTouch(i);
            switch (touch.phase) {
                case eng::TouchPhase::Began:
                    stage.hasTouch = stage.OnTouchBegan(touch.position, touch.fingerId);
                    break;
                case eng::TouchPhase::Moved:
                    if (stage.hasTouch) stage.OnTouchMoved(touch.position, touch.fingerId);
                    break;
                case eng::TouchPhase::Stationary:
                    break;
                case eng::TouchPhase::Ended:
                case eng::TouchPhase::Canceled:
                    if (stage.hasTouch) stage.OnTouchEnd(touch.position, touch.fingerId);
                    stage.hasTouch = false;
                    break;
            }
        }
    }
};

}  // namespace game
