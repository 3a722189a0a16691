#include <gtest/gtest.h>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/boot/GamePrepare.h"
#include "game/boot/ResidentAssets.h"
#include "game/core/Utils.h"
#include "tests/support/TestWorld.h"

namespace test {
namespace {

// A scene switch drops every unheld asset; what all levels use must survive it, or the next level
// decodes the same atlases and compiles the same shaders again while the player waits.
TEST(ResidentAssetsTest, WhatEveryLevelUsesOutlivesTheCleanUpAndALevelsOwnDoesNot) {
    TestWorld world;
    game::GamePrepare::PrepareRun();
    world.Step();
    const auto* resident = world.Scene().FindObjectOfType<game::ResidentAssets>(true);
    ASSERT_TRUE(resident);
    EXPECT_EQ(resident->HeldCount(), 0u) << "nothing used them yet: nothing is loaded for them";
    // Something uses them, whatever their kind; from then on they are held.
    ASSERT_TRUE(eng::Resources::Load<eng::SpriteAtlas>(game::ResidentAssets::Paths[0]));
    for (const char* path : game::ResidentAssets::Paths)
        eng::Resources::Add<int>(path, std::make_shared<int>(1));
    world.Step();
    EXPECT_EQ(resident->HeldCount(), std::size(game::ResidentAssets::Paths));

    // Something only a level used goes with the clean-up.
    eng::Resources::Add<int>("Tests/level-only", std::make_shared<int>(7));
    game::Utils::DoGC(false);
    EXPECT_FALSE(eng::Resources::IsCached<int>("Tests/level-only"));
    EXPECT_TRUE(eng::Resources::IsCached<eng::SpriteAtlas>(game::ResidentAssets::Paths[0]));
    for (const char* path : game::ResidentAssets::Paths)
        EXPECT_TRUE(eng::Resources::IsCached<int>(path)) << path;
}

}  // namespace
}  // namespace test
