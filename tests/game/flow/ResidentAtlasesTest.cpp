#include <gtest/gtest.h>

#include "engine/gfx/SpriteAtlas.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/boot/GamePrepare.h"
#include "game/boot/ResidentAtlases.h"
#include "game/core/Utils.h"
#include "tests/support/TestWorld.h"

namespace test {
namespace {

// A level's end drops every unheld asset; the atlases all levels draw from must survive it, or
// the next level decodes them again while the player waits.
TEST(ResidentAtlasesTest, TheSharedAtlasesOutliveALevelsCleanUp) {
    TestWorld world;
    game::GamePrepare::PrepareRun();
    world.Step();
    const auto* resident = world.Scene().FindObjectOfType<game::ResidentAtlases>(true);
    ASSERT_TRUE(resident);
    EXPECT_EQ(resident->HeldCount(), 0u) << "nothing drew from them yet: nothing is loaded for them";
    // A screen draws from them; from then on they are held.
    for (const char* path : game::ResidentAtlases::Paths)
        ASSERT_TRUE(eng::Resources::Load<eng::SpriteAtlas>(path));
    world.Step();
    EXPECT_EQ(resident->HeldCount(), std::size(game::ResidentAtlases::Paths));

    // Something only a level used goes with the clean-up.
    eng::Resources::Add<int>("Tests/level-only", std::make_shared<int>(7));
    game::Utils::DoGC(false);
    EXPECT_FALSE(eng::Resources::IsCached<int>("Tests/level-only"));
    for (const char* path : game::ResidentAtlases::Paths)
        EXPECT_TRUE(eng::Resources::IsCached<eng::SpriteAtlas>(path)) << path;
}

}  // namespace
}  // namespace test
