#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/dialog/DialogManager.h"
#include "tests/support/TestWorld.h"

namespace test {

// A headless world with an interface root named "Canvas", the dialog stack, and a journal of the
// stack's events.
class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override { Boot({.screenEvery = FlowScreenEvery}); }
    void TearDown() override { world.reset(); }

    void Boot(TestWorldOptions options) {
        world.reset();
        world = std::make_unique<TestWorld>(options);
        eng::Canvas::RefreshScreen();
        canvas = world->Scene().CreateObject(game::DialogManager::CanvasName);
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->SetAnchors({0, 0}, {1, 1});
        dialogs = game::DialogManager::Instance();
        ASSERT_NE(dialogs, nullptr);
        auto* bus = game::TTEventDispatcher::Instance();
        for (const char* name : {game::AppConstant::DialogPoped, game::AppConstant::DialogClosed}) {
            bus->AddEventListener(name,
                                  game::TTListenerSelector::FromCallable(
                                      [this](const game::TTEvent& e) { events.push_back(e.eventType); }));
        }
    }

    // A plain view, made as a root the way a template instance starts out.
    eng::SceneObject* MakeView(const std::string& name) {
        eng::SceneObject* view = world->Scene().CreateObject(name);
        view->AddComponent<eng::RectTransform>()->SetSizeDelta({400, 300});
        return view;
    }

    // The element's centre on screen, in pixels.
    static glm::vec2 Centre(const eng::SceneObject& element) {
        const eng::Rect rect = element.GetComponent<eng::RectTransform>()->ScreenRect();
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    }

    // Names of the canvas's children that are not on their way out, in drawing order.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> names;
        for (const auto& child : canvas->Children()) {
            if (!child->IsBeingDestroyed()) names.push_back(child->Name());
        }
        return names;
    }

    std::unique_ptr<TestWorld> world;
    eng::SceneObject* canvas = nullptr;
    game::DialogManager* dialogs = nullptr;
    std::vector<std::string> events;
};

}  // namespace test
