#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Label;
}

namespace game {

// A frame-rate meter to place in a scene while testing: it holds the engine to 60 frames a second,
// measures over half a second of real time and shows "FPS:" with the rate in the bottom left
// corner of the scene's canvas, green above 50, yellow above 40 and red below.
class FPS : public eng::Component {
    ENG_COMPONENT("FPS")
  public:
    static constexpr int TargetFrameRate = 60;
    // The reading's box: 100 x 30, 10 units in from the left and the bottom edge (its top 40
    // units above the bottom, as the meter is placed in screen space from the top).
    static constexpr float BoxWidth = 100;
    static constexpr float BoxHeight = 30;
    static constexpr float Margin = 10;

    static void Reflect(auto& /*t*/) {}

    void Awake() override;
    void Start() override;
    void Update() override;

    float f_Fps = 0;
    float f_UpdateInterval = 0.5f;
    float f_LastInterval = 0;
    int32_t i_Frames = 0;

  private:
    void Show();

    eng::Ref<eng::Label> label_;
};

}  // namespace game
