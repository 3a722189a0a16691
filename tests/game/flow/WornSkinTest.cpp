// The tool skin the player wears shows beyond the tools: on the level screen's skin button and in
// the home screen's picture, from the start and as soon as another is chosen.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/GraphicsMemory.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/ItemType.h"
#include "game/screens/home/TavrinMainHome.h"
#include "tests/game/flow/FlowFixture.h"

namespace test {
namespace {

class WornSkinTest : public GameFlowTest {
  protected:
    // The name of the picture an interface image shows.
    std::string Picture(const std::string& path) const {
        const eng::SceneObject* object = world->Scene().Find(path);
        const auto* image = object ? object->GetComponent<eng::UiImage>() : nullptr;
        return image && image->sprite ? image->sprite->Name() : "";
    }
    static void Wear(int32_t skin) {
        game::PlayerMan* player = game::PlayerMan::Instance();
        player->SetClaimedSkin(skin, game::ItemType::SKIN);
        player->SetCurrentSkinId(skin, game::ItemType::SKIN, true);
    }
    static bool SkinIconsAlive() {
        for (const eng::GraphicsAllocation& a : eng::GraphicsMemory::Live())
            if (a.kind == eng::GraphicsKind::Texture &&
                a.name.find("/Atlases/SkinIcons") != std::string::npos)
                return true;
        return false;
    }
    static constexpr const char* SkinButton = "Canvas/GameUI/TopBar/SkinButton/Icon";
};

TEST_F(WornSkinTest, TheLevelsSkinButtonShowsTheSkinWorn) {
    ASSERT_TRUE(Boot());
    world->Step();
    EXPECT_EQ(Picture(SkinButton), "icon_skins");
    EXPECT_FALSE(SkinIconsAlive()) << "the classic skin needs no page of skin cards";

    // Chosen in the store over the level: the button follows at once.
    Wear(7);
    world->Step();
    EXPECT_EQ(Picture(SkinButton), "skin_1_7");
    Snapshot("skin-button-skin7");

    // The next level starts dressed in it; the classic skin again is the classic card.
    const eng::Ref<game::TavrinGameView> before(game::TavrinGameView::instance.Get());
    world->Scene().LoadScene(game::AppConstant::ScenePrefix() + "GameScene");
    ASSERT_TRUE(world->StepUntil([&] { return !before.Get(); }, 1.0f));
    ASSERT_TRUE(WaitForLevel());
    world->Step();
    EXPECT_EQ(Picture(SkinButton), "skin_1_7");
    Wear(1);
    world->Step();
    EXPECT_EQ(Picture(SkinButton), "icon_skins");
}

TEST_F(WornSkinTest, TheHomeScreensToolsAreTheSkinWorn) {
    ASSERT_TRUE(Boot());
    Wear(16);
    world->Scene().LoadScene("Tavrin_MenuScene");
    ASSERT_TRUE(
        world->StepUntil([this] { return world->Scene().FindObjectOfType<game::TavrinMainHome>(); }, 1.0f));
    world->StepSeconds(0.3f);
    EXPECT_EQ(Picture("Canvas/Bg/Scene/Spray"), "spray_bottle_16");
    EXPECT_EQ(Picture("Canvas/Bg/Scene/Brush"), "brush_16");
    Snapshot("home-skin16");

    Wear(4);
    world->Step();
    EXPECT_EQ(Picture("Canvas/Bg/Scene/Spray"), "spray_bottle_4");
    EXPECT_EQ(Picture("Canvas/Bg/Scene/Brush"), "brush_4");
    Wear(1);
    world->Step();
    EXPECT_EQ(Picture("Canvas/Bg/Scene/Spray"), "spray_bottle");
    EXPECT_EQ(Picture("Canvas/Bg/Scene/Brush"), "brush");
}

}  // namespace
}  // namespace test
