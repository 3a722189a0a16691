#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/effects/EffectComponents.h"
#include "tests/support/TestWorld.h"

namespace test {

// A headless world at the frame time a test asks for, with a screen's interface root: a
// "Canvas" holding one full-screen backdrop.
class EffectsTest : public ::testing::Test {
  protected:
    void Boot(float frameTime) {
        TestWorldOptions options;
        options.frameTime = frameTime;
        world = std::make_unique<TestWorld>(options);
        game::RegisterEffectComponents();
        eng::Canvas::RefreshScreen();
        canvas = world->Scene().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>();
        backdrop = world->Scene().CreateObject("Backdrop", canvas);
        auto* rect = backdrop->AddComponent<eng::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        backdrop->AddComponent<eng::UiImage>();
        // One frame first, so the frame time is the one asked for from the first test step on.
        world->Step();
    }
    void TearDown() override { world.reset(); }

    std::unique_ptr<TestWorld> world;
    eng::SceneObject* canvas = nullptr;
    eng::SceneObject* backdrop = nullptr;
};

}  // namespace test
