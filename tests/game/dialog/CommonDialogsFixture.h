#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPlayer.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/DialogStackComponents.h"
#include "game/sdk/AndroidUtils.h"
#include "platform/sdk/ScriptedSdk.h"
#include "tests/support/TestWorld.h"

namespace test {

// A headless level screen's interface root with every dialog's component known, the scripted
// SDK and fresh switches, at the phone's 720 x 1280.
class CommonDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<TestWorld>(TestWorldOptions{.screenEvery = FlowScreenEvery});
        game::AndroidUtils::SetSdk(sdk);
        game::RegisterDialogStackComponents();
        eng::Canvas::RefreshScreen();
        canvas = world->Scene().CreateObject(game::DialogManager::CanvasName);
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    }
    void TearDown() override {
        world.reset();
        game::AndroidUtils::SetSdk(nullptr);
    }

    game::DialogManager& Dialogs() { return *game::DialogManager::Instance(); }
    game::AudioPlayer& Audio() { return *game::AudioPlayer::Instance(); }

    // Presses a button of the view the way a finger does, at its centre on screen.
    void Press(const eng::SceneObject& view, const std::string& path) {
        const eng::SceneObject* button = view.FindChild(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_NE(button->GetComponent<eng::Button>(), nullptr) << path;
        const eng::Rect rect = button->GetComponent<eng::RectTransform>()->ScreenRect();
        world->Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    }

    std::unique_ptr<TestWorld> world;
    std::shared_ptr<plat::ScriptedSdk> sdk = std::make_shared<plat::ScriptedSdk>();
    eng::SceneObject* canvas = nullptr;
};

}  // namespace test
