/*
 * Loads the game's config tables through ConfigMan and checks both the shipped data and the
 * handling of odd or broken tables. A test writes its own version of a table into a scratch folder
 * that is searched before the shipped assets, then loads, so the order is Shadow first, Loaded
 * after. The captured log is a second result beside the tables, since bad input is reported by
 * file, row and member while loading goes on with the rest. A last test, without any tables,
 * checks which pictures the reward records choose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "game/data/config/BoxConfig.h"
#include "game/data/config/ConfigMan.h"
#include "game/data/config/DailyBonusConfig.h"
#include "game/data/config/RewardConfig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using game::ConfigMan;
using game::DifficultType;
using game::ItemType;

// The shipped tables, with a scratch root in front where a test can shadow one of them.
class ConfigManTest : public ::testing::Test {
  protected:
    // The first root that has a table wins, so only shadowed tables change and the rest still come
    // from the shipped assets.
    void SetUp() override { eng::Resources::SetRoots({scratch.Path(), TAVRIN_SOURCE_ASSETS_DIR}); }
    // The roots are static and would otherwise go on naming the scratch folder after the test is
    // over.
    void TearDown() override { eng::Resources::SetRoots({}); }

    void Shadow(const std::string& table, const std::string& text) {
        std::filesystem::create_directories(scratch.Path() + "/Tavrin/Config");
        // Opening replaces what an earlier Shadow wrote for this table, and the temporary stream
        // closes at the end of the statement, so the text is written out before anything reloads.
        std::ofstream(scratch.Path() + "/Tavrin/Config/" + table + ".json") << text;
    }
    std::string ShadowFile(const std::string& table) const {
        return scratch.Path() + "/Tavrin/Config/" + table + ".json";
    }
    ConfigMan& Loaded() {
        ConfigMan& man = *ConfigMan::Instance();
        // Reload runs each time, so the tables match the files as they are now, even if the
        // manager had already read them.
        man.Reload();
        return man;
    }

    test::TempDir scratch;
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    eng::Scene scene;
    eng::ServiceScope<eng::Scene> sceneService{scene};
    test::LogCapture log;
};

TEST_F(ConfigManTest, ShippedTablesLoadWellFormed) {
    ConfigMan& man = Loaded();
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    // Two full store pages of each catalogue.
    ASSERT_EQ(man.skinConfigs.size(), 18u);
    ASSERT_EQ(man.decorateSkinConfigs.size(), 18u);
    // Lookups index catalogues by id, so each id must be its row's position.
    for (size_t i = 0; i < 18; ++i) {
        EXPECT_EQ(man.skinConfigs[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(man.skinConfigs[i].image, "skin_1_" + std::to_string(i + 1));
        EXPECT_EQ(man.decorateSkinConfigs[i].id, static_cast<int>(i + 1));
        EXPECT_EQ(man.decorateSkinConfigs[i].image, "skin_" + std::to_string(i + 1));
    }
    // Pictures drawn from a skin's id alone (chest rewards) must name the row's own picture.
    for (const game::SkinCatalog* catalog : game::SkinCatalog::All()) {
        for (const game::SkinConfig& row : man.Skins(*catalog))
            EXPECT_EQ(row.image, catalog->pictureStem + std::to_string(row.id)) << catalog->tablePath;
    }
    ASSERT_FALSE(man.levelConfigs.empty());
    EXPECT_EQ(man.levelConfigs.front().id, 1);
    for (size_t i = 1; i < man.levelConfigs.size(); ++i)
        EXPECT_EQ(man.levelConfigs[i].id, man.levelConfigs[i - 1].id + 1);
    // Ids run on from 1 without a gap, which makes the last row's id both the highest level and
    // the number of rows.
    EXPECT_EQ(man.GetMaxLevel(), man.levelConfigs.back().id);
    EXPECT_EQ(man.GetFragmentCount(), 12);
    EXPECT_EQ(man.difficultConfigs.size(), 4u);
    EXPECT_EQ(man.difficultConfigs[1].fragments, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(man.GetLevelGroupCount(DifficultType::Mid), 3);
    EXPECT_EQ(man.enemyConfigs.size(), 3u);
    EXPECT_EQ(man.enemyConfigs[1].positions.size(), 3u);
    EXPECT_EQ(man.skinConfigs[0].GetPos(), glm::vec3(0.0f));
    EXPECT_EQ(man.skinConfigs[0].pourScale, 1.0f);
}

TEST_F(ConfigManTest, LookupsAndTheirNoneAnswers) {
    // Two rows share type 1; the lookup for Easy below answers 4, the count of the first, not 9.
    Shadow("LevelGroupConfigs",
           R"([{"type":1,"name":"Easy","count":4},{"type":1,"name":"Easy2","count":9}])");
    Shadow("EnemyConfigs", R"([{"id":7,"positions":[[1,2,3]]},{"id":3,"positions":[]}])");
    Shadow("DecorateSkinConfigs",
           R"([{"id":1,"image":"a"},{"id":2,"image":"b"},{"id":9,"image":"c","pos":[4,5]}])");
    ConfigMan& man = Loaded();

    EXPECT_EQ(man.GetLevelConfig(1).id, 1);
    // A level without a row still gets a config carrying the id asked for.
    EXPECT_EQ(man.GetLevelConfig(99).id, 99);

    auto third = man.GetSkinConfig(3, ItemType::EGG_SKIN);
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->id, 9);  // by position, whatever id the row holds
    EXPECT_EQ(third->GetPos(), glm::vec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(man.GetSkinConfig(2, ItemType::SKIN)->image, "skin_1_2");
    // Positions start at 1 and the shadowed table has three rows, so 4 is past its end; 0 lies
    // before the start of either catalogue.
    EXPECT_FALSE(man.GetSkinConfig(4, ItemType::EGG_SKIN).has_value());
    EXPECT_FALSE(man.GetSkinConfig(0, ItemType::SKIN).has_value());

    EXPECT_EQ(man.GetSkinListByType(ItemType::SKIN).size(), 18u);
    EXPECT_EQ(man.GetSkinListByType(ItemType::EGG_SKIN).size(), 3u);
    std::vector<game::SkinConfig> none = man.GetSkinListByType(ItemType::DIAMOND);
    EXPECT_TRUE(none.empty());
    // The answer was copied into none, so a row added to it must not show up in the next answer.
    none.push_back({});
    EXPECT_TRUE(man.GetSkinListByType(ItemType::DIAMOND).empty());

    EXPECT_EQ(man.GetEnemyConfig(7)->positions, (std::vector<std::vector<float>>{{1, 2, 3}}));
    // An unknown id falls back on the table's last row, here id 3.
    EXPECT_EQ(man.GetEnemyConfig(42)->id, 3);
    EXPECT_EQ(man.GetLevelGroupCount(DifficultType::Easy), 4);
    EXPECT_EQ(man.GetLevelGroupCount(DifficultType::Hard), 0);
}

TEST_F(ConfigManTest, AddedLevelRowsRaiseTheMaximum) {
    std::string rows = "[";
    for (int id = 1; id <= 40; ++id)
        rows += (id > 1 ? "," : "") + std::string("{\"id\":") + std::to_string(id) + "}";
    Shadow("LevelConfigs", rows + "]");
    ConfigMan& man = Loaded();
    EXPECT_EQ(man.GetMaxLevel(), 40);

    Shadow("LevelConfigs", R"([{"id":1},{"id":2}])");
    man.ReloadABTest();
    // 2, not 40 or 42: the reloaded rows take the place of the old ones.
    EXPECT_EQ(man.GetMaxLevel(), 2);
}

// What a level pays on the payout face: the row's own values, an ordinary level's where the row
// leaves them out, and values no payout can use named and replaced by the ordinary level's.
TEST_F(ConfigManTest, LevelRowsCarryTheirPayoutAndBadPayoutsAreNamed) {
    // Row 1 sets its own pay, row 2 leaves it out, row 3 has three numbers out of range and row 4
    // a text for a number; the last three rows end up at 20, 1.5 and 0.5.
    Shadow("LevelConfigs", R"([{"id":1,"reward":50,"multi":2,"skinPercent":0.25},{"id":2},
        {"id":3,"reward":-5,"multi":0,"skinPercent":1.5},{"id":4,"multi":"x"}])");
    ConfigMan& man = Loaded();
    struct Row {
        int32_t reward;
        float multi, skinPercent;
    } const expected[] = {{50, 2, 0.25f}, {20, 1.5f, 0.5f}, {20, 1.5f, 0.5f}, {20, 1.5f, 0.5f}};
    ASSERT_EQ(man.levelConfigs.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(man.levelConfigs[i].reward, expected[i].reward);
        EXPECT_FLOAT_EQ(man.levelConfigs[i].multi, expected[i].multi);
        EXPECT_FLOAT_EQ(man.levelConfigs[i].skinPercent, expected[i].skinPercent);
    }
    for (const char* member :
         {"reward\" must not be negative", "multi\" must be above 0", "skinPercent\" must be from 0 to 1"})
        EXPECT_TRUE(log.Contains(ShadowFile("LevelConfigs") + " row 3: member \"" + member)) << member;
    EXPECT_TRUE(log.Contains(ShadowFile("LevelConfigs") + " row 4: member \"multi\""));
    EXPECT_EQ(man.GetLevelConfig(9).reward, 20) << "a level the table lacks pays as an ordinary one";
}

TEST_F(ConfigManTest, BadTablesNameTheirFile) {
    Shadow("LevelConfigs", "[{\"id\":1},\n{\"id\":");
    Shadow("FragmentConfigs", R"({"id":1})");
    Shadow("SkinConfigs", R"([{"id":1,"image":5,"pourScale":"big"},7,{"id":2}])");
    ConfigMan& man = Loaded();

    EXPECT_TRUE(man.levelConfigs.empty());
    EXPECT_EQ(man.GetMaxLevel(), 0);
    EXPECT_TRUE(log.Contains(ShadowFile("LevelConfigs") + ": malformed JSON at line 2"));
    EXPECT_TRUE(man.fragmentConfigs.empty());
    EXPECT_TRUE(log.Contains(ShadowFile("FragmentConfigs") + ": a table must be an array of rows"));
    // Of three rows two remain: the first keeps its id though two of its members are bad, while
    // the 7 is no object and is dropped.
    ASSERT_EQ(man.skinConfigs.size(), 2u);
    EXPECT_EQ(man.skinConfigs[0].id, 1);
    EXPECT_EQ(man.skinConfigs[0].image, "");
    EXPECT_TRUE(log.Contains(ShadowFile("SkinConfigs") + " row 1: member \"image\""));
    EXPECT_TRUE(log.Contains(ShadowFile("SkinConfigs") + " row 1: member \"pourScale\""));
    EXPECT_TRUE(log.Contains(ShadowFile("SkinConfigs") + " row 2: a row must be an object"));
}

TEST_F(ConfigManTest, MissingTableIsNamedAndEmpty) {
    eng::Resources::SetRoots({scratch.Path()});
    ConfigMan& man = Loaded();
    EXPECT_TRUE(man.skinConfigs.empty());
    EXPECT_TRUE(log.Contains("ConfigMan: no table at \"Tavrin/Config/SkinConfigs\""));
    // The fallback to the last row needs a row to fall back on.
    EXPECT_FALSE(man.GetEnemyConfig(1).has_value());
}

TEST(RewardRecords, ItemConfigTakesThePictureOfItsKind) {
    game::SkinConfig skin;
    skin.id = 4;
    skin.image = "skin_1_4";
    struct Case {
        ItemType type;
        const char* box;
        const char* reward;
        const char* daily;
    };
    // The skin has id 4 and picture skin_1_4, but the daily bonus also carries a 9 of its own. Its
    // picture is made from that: skin_1_9 for SKIN, skin_9 for EGG_SKIN. Where "own" is expected,
    // the picture given to the record is kept; an empty text means no picture for that kind.
    const Case cases[] = {
        {ItemType::DIAMOND, "diamond_2", "icon_coin", "own"},
        {ItemType::SKIN, "skin_1_4", "skin_1_4", "skin_1_9"},
        {ItemType::EGG_SKIN, "skin_1_4", "skin_1_4", "skin_9"},
        {ItemType::WALL_SKIN, "skin_1_4", "", ""},
        {ItemType::COINS, "icon_coin_2", "", "own"},
        {ItemType::BOMB, "", "", ""},
    };
    for (const Case& c : cases) {
        game::BoxConfig box{3, c.type, skin, true};
        game::RewardConfig reward{1, c.type, 3, "own", 50, true, {}, skin};
        game::DailyBonusConfig daily{1, c.type, 3, 9, "own", true, skin};
        for (const game::ItemConfig& item :
             {box.CreateItemCfg(), reward.CreateItemCfg(), daily.CreateItemCfg()}) {
            EXPECT_EQ(item.type, c.type);
            EXPECT_EQ(item.count, 3);
            EXPECT_TRUE(item.experienceSkin);
            ASSERT_TRUE(item.skinConfig.has_value());
            // The attached skin stays the one with id 4 even where the daily picture was made from
            // 9.
            EXPECT_EQ(item.skinConfig->id, 4);
        }
        EXPECT_EQ(box.CreateItemCfg().image, c.box) << static_cast<int>(c.type);
        EXPECT_EQ(reward.CreateItemCfg().image, c.reward) << static_cast<int>(c.type);
        EXPECT_EQ(daily.CreateItemCfg().image, c.daily) << static_cast<int>(c.type);
    }
}

}  // namespace
