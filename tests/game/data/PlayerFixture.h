/*
 * Gives each test a preferences store in a temporary folder, a fixed time, and hooks and listeners
 * that write down what they receive. SetUp puts all of that in place but loads no record, so a
 * test picks its starting point by calling InitData on an empty store or Loaded with a given text.
 * After that it compares the recorded vectors, the log and the stored text with what it expects.
 * TearDown takes the hooks out, releases the clock and closes the store, in that order.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Services.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "game/core/Utils.h"
#include "game/core/events/DiamondsUpdate.h"
#include "game/core/events/TTEventDispatcher.h"
#include "game/data/backup/RecordBackup.h"
#include "game/data/player/PlayerMan.h"
#include "tests/support/InstalledService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace test {

// A fresh preferences store, a pinned UTC clock, and everything PlayerMan reports recorded.
class PlayerFixture : public ::testing::Test {
  protected:
    static constexpr int64_t Now = 1700000000000;  // 2023-11-14 22:13:20 UTC

    struct Tracked {
        std::string name;
        game::GameHooks::EventParams parameters;
        bool ignorePrefix;
    };

    void SetUp() override {
        // The C library rereads TZ only in tzset, so the two calls go together and make local time
        // UTC whatever the machine's own zone is.
        setenv("TZ", "UTC0", 1);
        tzset();
        game::Utils::SetClockForTests(Now);
        prefs.Make();
        // A failed ASSERT ends SetUp here, and googletest then skips the test body instead of
        // running it without a store.
        ASSERT_TRUE(eng::Prefs::Open(dir.Path()));
        game::GameHooks& hooks = installedHooks.Make();
        hooks.trackEvent = [this](const std::string& name, const game::GameHooks::EventParams& parameters,
                                  bool ignorePrefix) {
            tracked.push_back({name, parameters, ignorePrefix});
        };
        hooks.playEffectByKey = [this](const std::string& key, bool loop, float pitch, float volume) {
            // One string per effect, with six decimals from to_string: a single play at normal
            // pitch and volume reads "add_diamonds once 1.000000 1.000000".
            effects.push_back(key + (loop ? " loop " : " once ") + std::to_string(pitch) + " " +
                              std::to_string(volume));
        };
        hooks.vibrateShort = [this] { ++vibrations; };
        for (const char* name : {"UpdateDiamonds", "UpdateSkin", "UpdateEggSkin", "UpdateItem"}) {
            const std::string eventName = name;
            bus()->AddEventListener(eventName,
                                    game::TTListenerSelector::FromCallable([this](const game::TTEvent& e) {
                                        events.push_back(e.eventType);
                                        // The other events carry no DiamondsUpdate, so they add
                                        // only their name to events.
                                        if (const auto* update = e.DataAs<game::DiamondsUpdate>()) {
                                            diamondUpdates.push_back({update->diamonds, update->delta});
                                        }
                                    }));
        }
    }

    void TearDown() override {
        // The hooks write into vectors declared after installedHooks, which are destroyed before
        // it. Removing the hooks here means none can run against a vector that is gone.
        installedHooks.reset();
        game::Utils::SetClockForTests(std::nullopt);
        eng::Prefs::Close();
        unsetenv("TZ");
        tzset();
    }

    static game::TTEventDispatcher* bus() { return game::TTEventDispatcher::Instance(); }
    static game::PlayerMan& man() { return *game::PlayerMan::Instance(); }
    // A missing record reads as an empty string, so a test about absence asks HasKey instead.
    static std::string Stored() { return eng::Prefs::GetString(game::PlayerMan::PLAYER_KEY, ""); }
    static void Store(const std::string& text) { eng::Prefs::SetString(game::PlayerMan::PLAYER_KEY, text); }
    // The kept copies of damaged records, oldest first.
    static std::vector<std::string> Backups() {
        return game::RecordBackup::Copies(game::PlayerMan::PLAYER_KEY);
    }
    static std::string NewestBackup() {
        const std::vector<std::string> keys = Backups();
        // The two fallback texts differ, so a failed comparison shows whether there was no copy at
        // all or a copy that does not read as text.
        return keys.empty() ? std::string("(no copy)") : eng::Prefs::GetString(keys.back(), "(not text)");
    }
    // A record loaded from the given stored text.
    static game::PlayerMan& Loaded(const std::string& text) {
        // InitData loads once per run, so a test that loads a second time has to set inited to
        // false first.
        Store(text);
        man().InitData();
        return man();
    }

    TempDir dir;
    // The store an engine run would install, the test's own; closed before the folder goes.
    ::test::InstalledService<eng::Preferences> prefs;
    // What the boot would bind the record's hooks to, recorded instead.
    ::test::InstalledService<game::GameHooks> installedHooks;
    eng::Scene scene;
    // Declared after scene, so the registration ends before the scene it refers to is destroyed.
    eng::ServiceScope<eng::Scene> sceneService{scene};
    LogCapture log;
    std::vector<Tracked> tracked;
    std::vector<std::string> effects;
    int vibrations = 0;
    std::vector<std::string> events;
    // The balance after the change comes first and the change itself second, as in {-700, -1000}.
    std::vector<std::pair<int32_t, int32_t>> diamondUpdates;
};

}  // namespace test
