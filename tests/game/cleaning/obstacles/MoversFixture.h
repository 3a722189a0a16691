#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "tests/support/TestWorld.h"

namespace test {

// A world with a game view that never starts a level of its own: the tests set its step to
// say whether the level runs.
class MoversFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<TestWorld>();
        game::RegisterCleaningComponents();
        view = world->Scene().CreateObject("View")->AddComponent<game::TavrinGameView>();
        view->SetEnabled(false);
        game::TavrinGameView::instance = view;
        view->gameStep = game::GameStep::Start;
        level = world->Scene().CreateObject("Level");
    }
    void TearDown() override { world.reset(); }

    template <class T>
    T* Add(const char* name) {
        return world->Scene().CreateObject(name, level)->AddComponent<T>();
    }

    static constexpr float Step = eng::Time::FixedDeltaTime;

    std::unique_ptr<TestWorld> world;
    game::TavrinGameView* view = nullptr;
    eng::SceneObject* level = nullptr;
};

}  // namespace test
