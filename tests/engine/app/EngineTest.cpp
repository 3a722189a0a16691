/*
 * Runs whole engine worlds in the test process and checks what a run owes the game: lifecycle
 * calls, frame timings, the contents of its data folder, and services that exist only as long as
 * their run. Worlds that must end during a test live in an inner block, so leaving it shuts the
 * engine down and the checks below it see what shutdown did. Components write words into one
 * shared list, which outlives the worlds and is cleared by each test that reads it. The last test
 * needs no world and checks how command-line flags are parsed and refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "engine/core/DriverTime.h"
#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/core/Wiring.h"
#include "engine/gfx/PresentQueue.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/RenderTargetRegistry.h"
#include "engine/gfx/ScreenColumn.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TestWorld.h"

namespace {
// A service of a layer above the engine, as a game declares one.
struct RunNote {
    std::string text;
    // Points at a flag that must outlive the note, since the destructor writes through it; null
    // means nobody is watching.
    bool* gone = nullptr;
    ~RunNote() {
        if (gone) *gone = true;
    }
};
}  // namespace

namespace eng {
// A specialization has to be declared before the first use that would instantiate the general
// template, so this stands above every use of RunNote as a service.
template <>
inline constexpr bool IsRunService<RunNote> = true;
}  // namespace eng

namespace {

// The list is a function-local static, so words added while a world shuts down can still be read
// after it is gone.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

struct LifecycleListener : eng::Component {
    void OnApplicationPause(bool paused) override { Heard().push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Heard().push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Heard().push_back("quit"); }
};

// The first check compares the whole list, so a repeated "pause" or an early "quit" would fail it.
// Run returning after 3 frames is not yet the quit; that word comes when the world is destroyed at
// the end of the block.
TEST(EngineTest, LifecycleReachesComponentsAndQuitComesOnceBeforeExit) {
    Heard().clear();
    {
        test::TestWorld world;
        world.Scene().CreateObject("Listener")->AddComponent<LifecycleListener>();
        world.Step();
        world.Engine().NotifyPause(true);
        world.Engine().NotifyPause(true);  // the platform may say it twice; components hear it once
        world.Engine().NotifyPause(false);
        world.Engine().NotifyFocus(false);
        world.Engine().Run(3);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"pause", "resume", "blur"}));
    }
    EXPECT_EQ(Heard().back(), "quit");
    EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "quit"), 1);
}

// Spins until the thread has used this much more CPU time.
void BurnCpu(int64_t nanoseconds) {
    // The deadline is in the thread's own CPU time, not wall time, so a thread that is descheduled
    // for a while still does the full amount of work.
    const int64_t until = eng::DriverTime::ThreadCpuNanoseconds() + nanoseconds;
    while (eng::DriverTime::ThreadCpuNanoseconds() < until) {
    }
}

struct BusyUpdate : eng::Component {
    // Created together with the component, so the world and its graphics must be up before the
    // component is added.
    std::shared_ptr<eng::RenderTarget> target = eng::RenderTarget::Create(256, 256, false, "BusyUpdate");
    void Update() override {
        BurnCpu(3'000'000);
        for (int i = 0; i < 50; ++i) target->Clear({0, 0, 0, 1});  // driver work during the update
    }
};

struct BusyDrawing : eng::FrameHook {
    void Render() override { BurnCpu(2'000'000); }
};

// The two loads differ so that a mix-up shows. Update burns 3 ms and drawing 2 ms: an update that
// also counted the drawing would reach 3 + 2 = 5 ms and miss its upper bound, and a draw time that
// included the update would pass 3 ms.
TEST(EngineTest, AFrameTellsItsUpdateItsDrawingAndTheDriverApart) {
    test::TestWorld world;
    world.Scene().CreateObject("Busy")->AddComponent<BusyUpdate>();
    world.Engine().AddService(std::make_shared<BusyDrawing>(), 1000);
    eng::DriverTime::SetMeasuring(true);
    world.Step(3);
    // Measuring is switched for the whole process, so it goes off again before other tests run.
    eng::DriverTime::SetMeasuring(false);
    const eng::FrameTimes times = world.Engine().LastFrameTimes();
    constexpr int64_t Ms = 1'000'000;
    EXPECT_GE(times.update, 3 * Ms);
    EXPECT_LT(times.update, 5 * Ms) << "the drawing's 2 ms must not count as update";
    EXPECT_GE(times.draw, 2 * Ms);
    EXPECT_LT(times.draw, 3 * Ms);
    // The cost of the clears depends on the driver, so only its presence is checked, not its size.
    EXPECT_GT(times.driver, 0);
    EXPECT_GE(times.wall, times.update + times.draw);
}

TEST(EngineTest, DataFolderHoldsTheLogAndThePreferences) {
    test::TempDir dir;
    {
        test::TestWorld world({.dataDir = dir.Path()});
        eng::Prefs::SetInt("level", 7);
        world.Step();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("tavrin.log")));
    // The first world is gone by now and the two share nothing but the folder, so the 7 must have
    // been written there and read back.
    test::TestWorld again({.dataDir = dir.Path()});
    EXPECT_EQ(eng::Prefs::GetInt("level"), 7);
}

// Two runs in one process: each has its own preferences store, named render targets and state
// (asset roots and cache, the work waiting for the present, the canvas's screen, the portrait
// column), and between them there are none to reach.
TEST(EngineTest, EachRunOwnsItsServicesAndStateAndTheNextStartsFresh) {
    const eng::Preferences* firstStore = nullptr;
    // Declared outside the first run's block so the folder and its note still exist during the
    // second run. When the second run can't read the note, that shows its roots are its own, not
    // that the file has gone.
    test::TempDir firstAssets;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(firstAssets.File("note.txt")) << "first";
    int marker = 0;
    // The queued lambda holds this by reference, so it must outlive both runs: work leaking into
    // the second would set it there.
    bool firstRunsWorkRan = false;
    {
        test::TestWorld world({.portraitColumn = true});
        firstStore = eng::Services::Get<eng::Preferences>();
        ASSERT_NE(firstStore, nullptr);
        EXPECT_EQ(firstStore->FilePath(),
                  (std::filesystem::path(world.DataDir()) / eng::Prefs::FileName).string());
        auto* targets = eng::Services::Get<eng::RenderTargetRegistry>();
        ASSERT_NE(targets, nullptr);
        targets->SetMaxSize(64);
        ASSERT_TRUE(targets->GetOrCreate("GlassMask", 128, 128, false));
        EXPECT_NE(eng::RenderTarget::GetNamed("GlassMask"), nullptr);
        ASSERT_TRUE(eng::Prefs::SetInt("level", 7));

        eng::Resources::SetRoots({firstAssets.Path()});
        EXPECT_EQ(eng::Resources::ReadText("note", {".txt"}), "first");
        eng::Resources::Add<int>("Tests/first", std::make_shared<int>(1));
        EXPECT_EQ(eng::Canvas::ScreenSize(), glm::vec2(720, 1280));
        EXPECT_TRUE(eng::ScreenColumn::Enabled());
        // Queued for a present this run never reaches.
        eng::PresentQueue::Add(&marker, [&] { firstRunsWorkRan = true; });
        EXPECT_EQ(eng::PresentQueue::Count(), 1u);
    }
    EXPECT_EQ(eng::Services::Get<eng::Preferences>(), nullptr);
    EXPECT_EQ(eng::Services::Get<eng::RenderTargetRegistry>(), nullptr);
    EXPECT_EQ(eng::Services::Get<eng::RunState>(), nullptr);
    EXPECT_EQ(eng::RenderTarget::GetNamed("GlassMask"), nullptr);
    EXPECT_TRUE(eng::Resources::Roots().empty());
    EXPECT_FALSE(eng::ScreenColumn::Enabled());
    {
        // Between the runs each of the two calls below returns its fallback and reports one wiring
        // error, hence the count of 2.
        eng::Wiring::Expect expect;
        EXPECT_EQ(eng::Prefs::GetInt("level", -1), -1) << "no run, no store";
        EXPECT_EQ(eng::Resources::Load<eng::Template>("Scenes/Boot"), nullptr) << "no run, no assets";
        EXPECT_EQ(expect.Count(), 2);
    }

    // A size other than the first run's 720 by 1280, so a screen size left over from that run
    // would be noticed.
    test::TestWorld second({.width = 360, .height = 640});
    ASSERT_NE(eng::Services::Get<eng::Preferences>(), nullptr);
    EXPECT_EQ(eng::Services::Get<eng::Preferences>()->FilePath(),
              (std::filesystem::path(second.DataDir()) / eng::Prefs::FileName).string());
    EXPECT_FALSE(eng::Prefs::HasKey("level"));
    auto* targets = eng::Services::Get<eng::RenderTargetRegistry>();
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->MaxSize(), 0);
    EXPECT_TRUE(targets->Names().empty());

    // This run may have roots of its own, so the check is that the first run's folder is not among
    // them, not that the list is empty.
    EXPECT_EQ(std::count(eng::Resources::Roots().begin(), eng::Resources::Roots().end(), firstAssets.Path()),
              0);
    EXPECT_EQ(eng::Resources::ReadText("note", {".txt"}), std::nullopt);
    EXPECT_FALSE(eng::Resources::IsCached<int>("Tests/first"));
    EXPECT_EQ(eng::Canvas::ScreenSize(), glm::vec2(360, 640)) << "this run's screen, before any frame";
    EXPECT_FALSE(eng::ScreenColumn::Enabled());
    EXPECT_EQ(eng::PresentQueue::Count(), 0u);
    // Gives work left from the first run a frame in which it could run, before the flag is
    // checked.
    second.Step();
    EXPECT_FALSE(firstRunsWorkRan);
}

// The scene's last calls, from OnDestroy at shutdown, still find what the run kept.
struct RunNoteReader : eng::Component {
    void OnDestroy() override {
        const RunNote* note = eng::Services::Get<RunNote>();
        // Writes a word even when the note is missing, so the test can tell a note released too
        // early from an OnDestroy that never ran.
        Heard().push_back(note ? note->text : "none");
    }
};

TEST(EngineTest, WhatARunKeepsForTheGameStaysUntilItsSceneIsGone) {
    Heard().clear();
    bool gone = false;
    {
        test::TestWorld world;
        auto note = std::make_unique<RunNote>();
        note->text = "kept";
        note->gone = &gone;
        // Ownership passes to the engine here; the reference is to the very object that Services
        // then finds, and is good only while the run lasts.
        RunNote& kept = world.Engine().Keep(std::move(note));
        EXPECT_EQ(eng::Services::Get<RunNote>(), &kept);
        world.Scene().CreateObject("Reader")->AddComponent<RunNoteReader>();
        world.Step();
        EXPECT_FALSE(gone);
    }
    // "kept" rather than "none" shows the order of shutdown: the scene's OnDestroy came first and
    // the note's destructor later.
    EXPECT_EQ(Heard(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(gone);
    EXPECT_EQ(eng::Services::Get<RunNote>(), nullptr) << "a second run starts without it";
}

TEST(CommandLineTest, FlagsAndTheirErrors) {
    CommandLine ok = CommandLine::Parse({"--headless", "--frames", "120", "--window", "360x640", "--data-dir",
                                         "/tmp/x", "--seed", "42", "--screenshot", "a.png"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_TRUE(ok.engine.headless);
    EXPECT_EQ(ok.frames, 120);
    EXPECT_EQ(ok.engine.width, 360);
    EXPECT_EQ(ok.engine.height, 640);
    EXPECT_EQ(ok.engine.dataDir, "/tmp/x");
    EXPECT_EQ(ok.engine.seed, 42u);
    EXPECT_EQ(ok.screenshot, "a.png");
    EXPECT_FALSE(ok.sdkLog);
    EXPECT_EQ(ok.debug, CommandLine::DebugBuild) << "the testers' tools follow the build unless asked for";
    EXPECT_TRUE(CommandLine::Parse({"--debug"}).debug);

    CommandLine bot = CommandLine::Parse({"--autoplay", "--level", "12", "--fixed-dt", "0.033", "--sdk-log"});
    EXPECT_TRUE(bot.error.empty()) << bot.error;
    EXPECT_TRUE(bot.autoplay);
    EXPECT_TRUE(bot.sdkLog);
    EXPECT_EQ(bot.level, 12);
    EXPECT_FLOAT_EQ(bot.engine.fixedFrameTime, 0.033f);
    EXPECT_EQ(CommandLine::Parse({"--dialog", "Settings"}).dialog, "Settings");

    CommandLine server = CommandLine::Parse({"--server-url", "http://127.0.0.1:8000/union_ads.json"});
    EXPECT_TRUE(server.error.empty()) << server.error;
    EXPECT_EQ(server.serverUrl, "http://127.0.0.1:8000/union_ads.json");

    // Each row holds arguments that must be refused and a piece of text the error must contain:
    // the flag's name for a bad value, or the kind of mistake for a missing value or an unknown
    // flag.
    struct Bad {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {{{"--frames", "0"}, "--frames"},
               {{"--frames", "ten"}, "--frames"},
               {{"--window", "100"}, "--window"},
               {{"--window", "10x10"}, "--window"},
               {{"--seed"}, "needs a value"},
               {{"--fly"}, "unknown flag"},
               {{"--level", "0"}, "--level"},
               {{"--fixed-dt", "2"}, "--fixed-dt"},
               {{"--server-url", "file:///etc/passwd"}, "--server-url"},
               {{"--dialog"}, "needs a value"}};
    for (const Bad& b : bad) {
        CommandLine cl = CommandLine::Parse(b.args);
        // Arguments wrongly accepted fail here too, because an empty error contains none of these
        // texts.
        EXPECT_NE(cl.error.find(b.says), std::string::npos) << cl.error;
    }
}

}  // namespace
