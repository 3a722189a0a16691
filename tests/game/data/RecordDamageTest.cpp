// Both stored records as an outside hand may leave them: whatever the damage, a start does not
// crash, loses only the bad member (or plays on from the last record read in full), keeps the
// original beside it and says so in one line.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/data/apps/AppPlayerMan.h"
#include "game/data/backup/RecordBackup.h"
#include "game/data/player/PlayerInfoJson.h"
#include "game/data/player/PlayerMan.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace test {
namespace {

// Decides three things for a row together: which manager is started, which key its text is stored
// under, and which wording the log line must contain.
enum class Record { Player, Apps };

// One row of the table. `expected` is checked member by member, so it need name just the members
// that matter; others the record saves are not compared. The text pointers refer to string
// literals, so copies of a row stay valid.
struct Damage {
    const char* name;
    Record record;
    std::string stored;
    // Stored and read in full at the start before; empty for none.
    std::string earlier;
    // Members of the record as the damaged start leaves it (and as it saves it next).
    const char* expected;
    // In the one line about the damage.
    const char* logged;
};

// An array nested 60,000 deep: about 120 KB of text, far past what any reader could recurse into.
std::string Deep() {
    // The brackets balance, so the text is well-formed JSON and its depth is the sole thing wrong
    // with it.
    return std::string(60000, '[') + std::string(60000, ']');
}

// A function-local static is built on first use, so the rows are complete whenever the suite asks
// for them, whatever the order in which globals are set up.
const std::vector<Damage>& Damages() {
    // Rows with an empty `earlier` hold text that can be read on past the damage: the bad member
    // falls back to its default (level 1, latestPlayApp -1) or its map entry disappears, and the
    // sound members stay. Rows with an `earlier` hold text that cannot be read as a whole. There
    // nothing of the new text may show: the truncated player row stops at "diamonds":4 with level
    // 10, yet level 9 and 40 diamonds are expected, since a number cut short looks just like a
    // smaller one.
    static const std::vector<Damage> damages = {
        {"DeepInAKnownScalar", Record::Player, R"({"level":)" + Deep() + R"(,"diamonds":55})", "",
         R"({"level":1,"diamonds":55})", "level[0][0][0]...: nests deeper than 64 levels"},
        {"DeepInAMapEntry", Record::Player, R"({"level":7,"itemMap":{"DIAMOND":)" + Deep() + R"(,"BOMB":2}})",
         "", R"({"level":7,"itemMap":{"BOMB":2}})", "itemMap.DIAMOND[0][0]...: nests deeper than 64 levels"},
        {"DeepInAnUnknownMember", Record::Player, R"({"level":7,"retired":{"x":)" + Deep() + "}}", "",
         R"({"level":7})", "retired.x[0][0]...: nests deeper than 64 levels"},
        {"OutOfRangeInAKnownMember", Record::Player, R"({"level":1e400,"diamonds":55})", "",
         R"({"level":1,"diamonds":55})", "level: 1e400 is beyond the range of a number"},
        {"OutOfRangeInAnUnknownMember", Record::Player, R"({"level":7,"retired":{"x":[1,-1e309]}})", "",
         R"({"level":7})", "retired.x[1]: -1e309 is beyond the range of a number"},
        {"DuplicateMembers", Record::Player, R"({"level":3,"diamonds":4321,"level":9,"diamonds":0})", "",
         R"({"level":9,"diamonds":0})", "level: is given more than once (the last one is kept)"},
        {"TruncatedAfterACleanRecord", Record::Player, R"({"level":10,"diamonds":4)",
         R"({"level":9,"diamonds":40})", R"({"level":9,"diamonds":40})",
         "played on from the last record read in full"},
        {"OneTrailingByteAfterACleanRecord", Record::Player, R"({"level":10,"diamonds":45}x)",
         R"({"level":9,"diamonds":40})", R"({"level":9,"diamonds":40})", "after the value"},
        {"InvalidUtf8AfterACleanRecord", Record::Player, "{\"level\":10,\"abTestGroup\":{\"Box\":\"\xff\"}}",
         R"({"level":9,"diamonds":40})", R"({"level":9,"diamonds":40})", "a string that is not UTF-8"},

        {"AppsDeepInAKnownScalar", Record::Apps,
         R"({"playCount":{"Tavrin":4},"latestPlayApp":)" + Deep() + "}", "",
         R"({"playCount":{"Tavrin":4},"latestPlayApp":-1})", "latestPlayApp[0][0][0]..."},
        {"AppsDeepInAMapEntry", Record::Apps,
         R"({"playCount":{"Tavrin":)" + Deep() + R"(,"Marble":2},"latestPlayApp":0})", "",
         R"({"playCount":{"Marble":2},"latestPlayApp":0})", "playCount.Tavrin[0][0]..."},
        {"AppsDeepInAnUnknownMember", Record::Apps, R"({"playCount":{"Tavrin":4},"other":)" + Deep() + "}",
         "", R"({"playCount":{"Tavrin":4}})", "other[0][0][0]..."},
        {"AppsOutOfRangeInAKnownMember", Record::Apps, R"({"playCount":{"Tavrin":1e400,"Marble":2}})", "",
         R"({"playCount":{"Marble":2}})", "playCount.Tavrin: 1e400 is beyond the range"},
        {"AppsOutOfRangeInAnUnknownMember", Record::Apps, R"({"playCount":{"Tavrin":4},"other":[-1e309]})",
         "", R"({"playCount":{"Tavrin":4}})", "other[0]: -1e309 is beyond the range"},
        {"AppsDuplicateMembers", Record::Apps,
         R"({"playCount":{"Tavrin":3},"latestPlayApp":22,"latestPlayApp":0})", "", R"({"latestPlayApp":0})",
         "latestPlayApp: is given more than once"},
        {"AppsTruncatedAfterACleanRecord", Record::Apps, R"({"playCount":{"Tavrin":6},"lat)",
         R"({"playCount":{"Tavrin":5},"latestPlayApp":22})",
         R"({"playCount":{"Tavrin":5},"latestPlayApp":22})", "played on from the last record read in full"},
    };
    return damages;
}

class RecordDamageTest : public ::testing::TestWithParam<Damage> {
  protected:
    // GoogleTest builds a new fixture for each row, so every row starts on a store in a directory
    // of its own and finds no copies left by another.
    void SetUp() override {
        prefs.Make();
        ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
    }
    // Undone in reverse order: the scope refers to the scene, so it goes first, and the scene with
    // its managers goes while the store is still open.
    void TearDown() override {
        sceneService.reset();
        scene.reset();
        eng::Prefs::Close();
    }

    static const std::string& Key(Record record) {
        return record == Record::Player ? game::PlayerMan::PLAYER_KEY : game::AppPlayerMan::PLAYER_KEY;
    }

    // A start of the app: a new scene holds new managers, which read what is stored now. Answers
    // the record as it would be saved.
    std::string Start(Record record) {
        // The scope holds on to the old scene, which the next line destroys, so it has to be let
        // go first. On the first start both are empty and this does nothing.
        sceneService.reset();
        scene = std::make_unique<eng::Scene>();
        sceneService = std::make_unique<eng::ServiceScope<eng::Scene>>(*scene);
        if (record == Record::Player) {
            // Asked for after the new scene is installed. A manager pointer kept from an earlier
            // start would belong to a scene that is gone.
            game::PlayerMan* man = game::PlayerMan::Instance();
            man->InitData();
            return game::PlayerInfoJson::ToText(man->player);
        }
        game::AppPlayerMan* man = game::AppPlayerMan::Instance();
        man->InitData();
        return man->player.ToText();
    }

    // Members are destroyed in reverse order of declaration, so the directory outlives the store
    // opened in it, and the scene outlives its scope.
    TempDir dir;
    ::test::InstalledService<eng::Preferences> prefs;
    std::unique_ptr<eng::Scene> scene;
    std::unique_ptr<eng::ServiceScope<eng::Scene>> sceneService;
};

TEST_P(RecordDamageTest, OnlyTheDamageIsLostTheOriginalIsKeptAndOneLineSaysSo) {
    const Damage& damage = GetParam();
    const std::string& key = Key(damage.record);
    // A clean start first, so that there is a last good record to play on from. It runs before the
    // log capture exists, and the single copy expected below means that it must not leave a copy
    // itself.
    if (!damage.earlier.empty()) {
        ASSERT_TRUE(eng::Prefs::SetString(key, damage.earlier));
        Start(damage.record);
    }
    // Overwrites the earlier text under the same key, so good values that turn up afterwards must
    // have been kept somewhere else.
    ASSERT_TRUE(eng::Prefs::SetString(key, damage.stored));
    // Made after the set-up start, so the counts below cover the damaged start alone.
    LogCapture log;
    const std::string record = Start(damage.record);

    const nlohmann::json saved = nlohmann::json::parse(record);
    const nlohmann::json expected = nlohmann::json::parse(damage.expected);
    // Each member is compared whole. An itemMap of {"BOMB":2} therefore also proves that the
    // damaged DIAMOND entry is gone, not merely that BOMB survived.
    for (const auto& [member, value] : expected.items()) EXPECT_EQ(saved[member], value) << member;

    const char* about =
        damage.record == Record::Player ? "the stored player record" : "the stored cross-app record";
    // Exactly one: silence fails this just as a repeated notice does.
    EXPECT_EQ(log.Count(about), 1) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Count(damage.logged), 1) << ::testing::PrintToString(log.Lines());
    const std::vector<std::string> copies = game::RecordBackup::Copies(key);
    // Stops the test here on a mismatch, because copies[0] is read next.
    ASSERT_EQ(copies.size(), 1u);
    // Compared byte for byte, including the invalid UTF-8 byte and the 120,000 brackets, so the
    // copy has to be the raw text and not a re-written form of what was read.
    EXPECT_EQ(eng::Prefs::GetString(copies[0], ""), damage.stored);
    EXPECT_EQ(eng::Prefs::GetString(key, ""), damage.stored) << "loading saves nothing";
}

// The row's name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants no two alike, which binds the `name` of a new row.
INSTANTIATE_TEST_SUITE_P(Damages, RecordDamageTest, ::testing::ValuesIn(Damages()),
                         [](const ::testing::TestParamInfo<Damage>& damage) {
                             return std::string(damage.param.name);
                         });

}  // namespace
}  // namespace test
