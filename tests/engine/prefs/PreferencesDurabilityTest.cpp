#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/prefs/Preferences.h"
#include "tests/support/TempDir.h"

using test::TempDir;

namespace {

// The child dies the moment SetString returns, without closing the store: whatever the parent
// reads afterwards was on its way to disk before the call came back.
TEST(PreferencesDurability, AWriteSurvivesTheProcessBeingKilled) {
    TempDir dir;
    std::string path = dir.File("prefs.sqlite");
    const std::string record = R"({"level":7,"diamonds":1250,"name":"O'Brien \"Bo\""})";
    {
        eng::Preferences first;
        ASSERT_TRUE(first.Open(path));
        ASSERT_TRUE(first.SetString("kestrel_loom_player_key", "{\"level\":6}"));
    }

    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        eng::Preferences prefs;
        bool stored = prefs.Open(path) && prefs.SetString("kestrel_loom_player_key", record) &&
                      prefs.SetInt("music_on", 0);
        if (stored) raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not write: exit " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The log was never folded back into the file, so reopening has to recover it.
    EXPECT_TRUE(std::filesystem::exists(path + "-wal"));

    eng::Preferences prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetString("kestrel_loom_player_key"), record);
    EXPECT_EQ(prefs.GetInt("music_on", 1), 0);
}

}  // namespace
