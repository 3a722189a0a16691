/*
 * Builds and tears down the headless world that the screen tests run in. SetUp makes the world,
 * hands the scripted SDK to the game, registers the components and hooks, and then builds the
 * interface root; derived fixtures call it before their own set-up. Tests drive the world with
 * taps and steps, read the recorded SDK calls and take pictures through the grab hook.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Image.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/boot/InstallGameHooks.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/effects/EffectComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/TestWorld.h"

namespace test {

// A headless world with the screens' components, the run's hooks bound as the boot binds them,
// the scripted SDK, and a level screen's interface root: a "Canvas" with a sky-blue backdrop.
class ScreenTest : public ::testing::Test {
  protected:
    // Named because picture checks work from it: the dimmed blue beside the result view is
    // expected near 0.95 x 0.2 x 255, about 48.
    static constexpr eng::Color Backdrop{0.45f, 0.75f, 0.95f, 1.0f};

    void SetUp() override {
        world = std::make_unique<TestWorld>(TestWorldOptions{.screenEvery = FlowScreenEvery});
        game::AndroidUtils::SetSdk(sdk);
        game::RegisterEffectComponents();
        game::RegisterDialogStackComponents();
        game::RegisterScreenComponents();
        game::InstallGameHooks();
        eng::Canvas::RefreshScreen();
        world->Scene().AddHook(&grab, 100000);
        canvas = world->Scene().CreateObject(game::DialogManager::CanvasName);
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>();
        eng::SceneObject* backdrop = world->Scene().CreateObject("Backdrop", canvas);
        auto* rect = backdrop->AddComponent<eng::RectTransform>();
        // Anchored to both corners with no extra size, the backdrop fills the root.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        backdrop->AddComponent<eng::UiImage>()->color = Backdrop;
    }
    void TearDown() override {
        // Unhooks the grab while the scene still exists, then ends the world while the game still
        // has its SDK.
        world->Scene().RemoveHook(&grab);
        world.reset();
        game::AndroidUtils::SetSdk(nullptr);
    }

    // The centre on screen, in pixels, of an element under the root.
    static glm::vec2 Centre(const eng::SceneObject& root, const std::string& path) {
        // A wrong path fails the test without stopping it, since a fatal assertion can't be used
        // in a function that returns a value. The caller then goes on with the point (0, 0).
        const eng::SceneObject* element = root.FindChild(path);
        EXPECT_NE(element, nullptr) << path;
        if (!element) return {0, 0};
        const eng::Rect rect = element->GetComponent<eng::RectTransform>()->ScreenRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }

    std::unique_ptr<TestWorld> world;
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    // Owned by the scene, so not to be used once the world is reset.
    eng::SceneObject* canvas = nullptr;
    ScreenGrab grab;
};

}  // namespace test
