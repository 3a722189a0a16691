/*
 * Builds on the base dialog world for tests of the reward pop-ups. Set-up boots that world first,
 * because the SDK double, the registered component types, the grab hook and the backdrop are put
 * on top of it. Tear-down takes the hook off, drops the world and then clears the SDK.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Image.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/bonus/TavrinBonusComponent.h"
#include "game/dialog/luckyspin/LuckySpinComponent.h"
#include "game/dialog/luckyspin/Wheel.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/game/dialog/DialogFixture.h"
#include "tests/support/ScreenGrab.h"

namespace test {

// The dialog world with the reward pop-ups' components, the scripted SDK (for the vibration)
// and a sky-blue backdrop, and a screen grab for looking at them.
class PopupTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        game::AndroidUtils::SetSdk(sdk);
        auto& registry = eng::TypeRegistry::Instance();
        registry.Register<game::LuckySpinComponent>();
        registry.Register<game::Wheel>();
        registry.Register<game::TavrinBonusComponent>();
        world->Scene().AddHook(&grab, 100000);
        eng::SceneObject* backdrop = world->Scene().CreateObject("Backdrop", canvas);
        auto* rect = backdrop->AddComponent<eng::RectTransform>();
        // Anchored to opposite corners with no extra size, the backdrop fills the canvas whatever
        // its resolution.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        backdrop->AddComponent<eng::UiImage>()->color = {0.45f, 0.75f, 0.95f, 1.0f};
    }
    void TearDown() override {
        // The scene was given this member's address, so the hook comes off while there is still a
        // world to remove it from; the base tear-down resets it.
        world->Scene().RemoveHook(&grab);
        DialogTest::TearDown();
        game::AndroidUtils::SetSdk(nullptr);
    }

    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    ScreenGrab grab;
};

}  // namespace test
