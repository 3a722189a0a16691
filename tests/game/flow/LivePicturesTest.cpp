#include <map>
#include <string>

#include "engine/gfx/GraphicsMemory.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "game/boot/ResidentAssets.h"
#include "game/core/constants/ItemType.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

// The level pictures alive in the graphics memory ledger, by kind ("frame_", "mask_", "view_"):
// the level numbers of the live ones.
std::map<std::string, std::vector<std::string>> LiveLevelPictures() {
    std::map<std::string, std::vector<std::string>> live;
    for (const eng::GraphicsAllocation& a : eng::GraphicsMemory::Live()) {
        if (a.kind != eng::GraphicsKind::Texture) continue;
        for (const char* kind : {"frame_", "mask_", "view_"}) {
            const std::string marker = std::string("/Textures/") + kind;
            const size_t at = a.name.find(marker);
            if (at == std::string::npos) continue;
            std::string id = a.name.substr(at + marker.size());
            id = id.substr(0, id.find('.'));
            live[kind].push_back(id);
        }
    }
    return live;
}

// The tool skin pages alive in the ledger: "SkinTools7" for skin 7's.
std::vector<std::string> LiveToolSkinPages() {
    std::vector<std::string> pages;
    for (const eng::GraphicsAllocation& a : eng::GraphicsMemory::Live()) {
        const size_t at = a.name.find("/Atlases/SkinTools");
        if (a.kind == eng::GraphicsKind::Texture && at != std::string::npos) {
            const std::string file = a.name.substr(at + std::string("/Atlases/").size());
            pages.push_back(file.substr(0, file.find('.')));
        }
    }
    return pages;
}

// A level's frame, mask and view pictures go as the next level comes in: only one level's are
// ever alive after a level change, not the last one's as well until the level after.
TEST_F(GameFlowTest, ALevelChangeLeavesOnlyTheNewLevelsPicturesAlive) {
    ASSERT_TRUE(Boot());
    for (const int32_t level : {2, 3, 2}) {
        game::PlayerMan::Instance()->ForceSetLevel(level);
        const eng::Ref<game::TavrinGameView> before(game::TavrinGameView::instance.Get());
        world->Scene().LoadScene(game::AppConstant::ScenePrefix() + "GameScene");
        ASSERT_TRUE(world->StepUntil([&] { return !before.Get(); }, 1.0f));
        game::TavrinGameView* view = WaitForLevel();
        ASSERT_TRUE(view);
        ASSERT_EQ(view->levelId, level);
        const auto live = LiveLevelPictures();
        for (const char* kind : {"frame_", "mask_", "view_"}) {
            ASSERT_TRUE(live.count(kind)) << "level " << level << " shows no " << kind << " picture";
            EXPECT_EQ(live.at(kind), std::vector<std::string>{std::to_string(level)})
                << kind << " pictures alive on level " << level;
        }
    }
}

// What every level uses (atlases, the glass's shaders and dirt) is the same object
// after a level change: a level loads only its own pictures, and compiles and decodes nothing twice.
TEST_F(GameFlowTest, ALevelChangeKeepsWhatEveryLevelUses) {
    ASSERT_TRUE(Boot());
    world->Step();
    std::vector<std::pair<std::string, std::weak_ptr<void>>> shared;
    for (const char* path : game::ResidentAssets::Paths)
        for (const auto& asset : eng::Resources::CachedAt(path)) shared.emplace_back(path, asset);
    ASSERT_GE(shared.size(), 10u) << "the first level uses most of them";
    game::PlayerMan::Instance()->ForceSetLevel(2);
    const eng::Ref<game::TavrinGameView> before(game::TavrinGameView::instance.Get());
    world->Scene().LoadScene(game::AppConstant::ScenePrefix() + "GameScene");
    ASSERT_TRUE(world->StepUntil([&] { return !before.Get(); }, 1.0f));
    ASSERT_TRUE(WaitForLevel());
    for (const auto& [path, asset] : shared) EXPECT_FALSE(asset.expired()) << path << " was made again";
}

// Each tool skin's tools are a page of their own: a player pays for the skin being worn, and the
// page of one taken off goes with the next level change. The classic skin needs none.
TEST_F(GameFlowTest, OnlyTheWornToolSkinsPageIsAlive) {
    game::TavrinGameView* view = Boot();
    ASSERT_TRUE(view);
    SlideIn();
    EXPECT_EQ(LiveToolSkinPages(), std::vector<std::string>{});
    game::PlayerMan* player = game::PlayerMan::Instance();
    for (const int32_t skin : {4, 7}) {
        player->SetClaimedSkin(skin, game::ItemType::SKIN);
        player->SetCurrentSkinId(skin, game::ItemType::SKIN, true);
        world->Step();
        const auto* renderer = view->scraper->FindChild("Sprite")->GetComponent<eng::SpriteRenderer>();
        ASSERT_TRUE(renderer && renderer->sprite);
        EXPECT_EQ(renderer->sprite->Name(), "scraper_" + std::to_string(skin));
        // The next level, dressed in the same skin.
        const eng::Ref<game::TavrinGameView> before(view);
        world->Scene().LoadScene(game::AppConstant::ScenePrefix() + "GameScene");
        ASSERT_TRUE(world->StepUntil([&] { return !before.Get(); }, 1.0f));
        view = WaitForLevel();
        ASSERT_TRUE(view);
        SlideIn();
        EXPECT_EQ(LiveToolSkinPages(), std::vector<std::string>{"SkinTools" + std::to_string(skin)});
    }
}

// The sweep after a scene's teardown keeps the templates a background load prepared for the next
// scene: they are held by the cache alone until the scene is built from them.
TEST_F(GameFlowTest, TheCleanUpBetweenScenesKeepsWhatABackgroundLoadPrepared) {
    ASSERT_TRUE(Boot());
    const std::string next = game::AppConstant::ScenePrefix() + "GameScene";
    const auto scene = eng::Resources::Load<eng::Template>("Scenes/" + next);
    ASSERT_TRUE(scene);
    ASSERT_FALSE(scene->NestedTemplates().empty());
    const eng::Ref<game::TavrinGameView> before(game::TavrinGameView::instance.Get());
    auto load = world->Scene().LoadSceneAsync(next);
    load->allowSceneActivation = false;
    ASSERT_TRUE(world->StepUntil([&] { return load->progress >= 0.9f; }, 2.0f));
    for (const std::string& nested : scene->NestedTemplates())
        ASSERT_TRUE(eng::Resources::IsCached<eng::Template>(nested)) << nested;
    std::vector<std::weak_ptr<eng::Template>> prepared;
    for (const std::string& nested : scene->NestedTemplates())
        prepared.push_back(eng::Resources::Load<eng::Template>(nested));
    load->allowSceneActivation = true;
    ASSERT_TRUE(world->StepUntil([&] { return load->isDone; }, 1.0f));
    EXPECT_FALSE(before.Get());
    for (size_t i = 0; i < prepared.size(); ++i)
        EXPECT_FALSE(prepared[i].expired()) << scene->NestedTemplates()[i] << " was dropped and read again";
}

}  // namespace
}  // namespace test
