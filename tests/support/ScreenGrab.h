#pragma once
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Image.h"
#include "engine/scene/FrameHook.h"

namespace test {

// Reads the screen back once everything, the interface included, has drawn, in the frames it is
// asked to (a readback every frame would slow every test down). Hook it in late:
// scene.AddHook(&grab, 100000), then set wanted and step a frame.
class ScreenGrab : public eng::FrameHook {
  public:
    // The frame read must draw the screen, whatever the world's screenEvery.
    void EarlyUpdate() override {
        if (wanted) eng::GfxDevice::SetScreenDrawn(true);
    }
    void Render() override {
        if (!wanted) return;
        image = eng::GfxDevice::ReadScreen();
        wanted = false;
    }
    bool wanted = false;
    eng::Image image;
};

}  // namespace test
