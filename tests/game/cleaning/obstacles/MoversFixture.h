#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/cleaning/CleaningComponents.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/CoreComponents.h"
#include "tests/support/TestWorld.h"

namespace test {

// A world with a game view that never starts a level of its own: the tests set its step to
// say whether the level runs.
class MoversFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<TestWorld>();
        // The level items' wait marker is one of the core's types.
        game::RegisterCoreComponents();
        game::RegisterCleaningComponents();
        view = world->Scene().CreateObject("View")->AddComponent<game::TavrinGameView>();
        view->SetEnabled(false);
        game::TavrinGameView::instance = view;
        view->gameStep = game::GameStep::Start;
        level = world->Scene().CreateObject("Level");
    }
    void TearDown() override {
        unitBox.reset();
        world.reset();
    }

    template <class T>
    T* Add(const char* name) {
        return world->Scene().CreateObject(name, level)->AddComponent<T>();
    }

    // A plain box of `size` world units drawn on the object, centred on it: something with
    // bounds to move inside or against.
    eng::SpriteRenderer* Box(eng::SceneObject& object, glm::vec2 size) {
        if (!unitBox) {
            const uint8_t white[4] = {255, 255, 255, 255};
            unitBox = eng::Sprite::FromTexture(eng::Texture::FromPixels(1, 1, white, {}, "box"), {0.5f, 0.5f},
                                               1.0f);
        }
        auto* renderer = object.AddComponent<eng::SpriteRenderer>();
        renderer->sprite = unitBox;
        object.GetTransform().SetLocalScale({size.x, size.y, 1});
        return renderer;
    }

    static constexpr float Step = eng::Time::FixedDeltaTime;

    std::unique_ptr<TestWorld> world;
    game::TavrinGameView* view = nullptr;
    eng::SceneObject* level = nullptr;
    // The box sprite's texture lives on the world's GL context: the fixture lets go of it first,
    // so it goes with the last renderer, before the context.
    std::shared_ptr<eng::Sprite> unitBox;
};

}  // namespace test
