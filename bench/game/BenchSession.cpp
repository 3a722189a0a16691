/*
 * Runs the game headless in a temporary data folder and steps it frame by frame for measuring.
 * Start must come first: it makes the folder, configures the app and turns driver timing on. Frame
 * and FramesUntil then move the game on, while the lookups find the level view and the bot in
 * whatever scene is loaded. The destructor shuts the app down and deletes the folder.
 */
#include "bench/game/BenchSession.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/core/DriverTime.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/bot/AutoPlayer.h"
#include "game/cleaning/view/TavrinGameView.h"

BenchSession::~BenchSession() {
    // The app goes down before its data folder is removed, so the folder still exists for anything
    // it does while shutting down.
    app_.Shutdown();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

bool BenchSession::Start(const Options& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so dataDir_ is taken only once it has succeeded;
    // otherwise it stays empty and the destructor removes nothing.
    if (!mkdtemp(pattern.data())) return false;
    dataDir_ = pattern;

    CommandLine cl;
    cl.engine.headless = true;
    cl.engine.width = options.width;
    cl.engine.height = options.height;
    cl.engine.dataDir = dataDir_;
    cl.engine.seed = 1;
    cl.engine.fixedFrameTime = options.frameSeconds;
    cl.level = options.level;
    cl.autoplay = options.autoplay;
    eng::DriverTime::SetMeasuring(true);
    return app_.Start(cl);
}

void BenchSession::Frame() {
    Engine().Frame();
}

bool BenchSession::FramesUntil(const std::function<bool()>& done, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame();
    }
    // One last check for a condition met by the final frame: with maxFrames 1, done() is asked
    // before and after that frame.
    return done();
}

eng::GfxStats BenchSession::LastGfx() {
    const eng::RenderSystem* render = eng::Services::Get<eng::RenderSystem>();
    return render ? render->LastFrameStats() : eng::GfxStats{};
}

game::TavrinGameView* BenchSession::View() {
    game::TavrinGameView* view = game::TavrinGameView::instance.Get();
    return view && view->HasStarted() ? view : nullptr;
}

bool BenchSession::InPlay() {
    const game::TavrinGameView* view = View();
    return view && view->gameStep == game::GameStep::Start;
}

game::AutoPlayer* BenchSession::Bot() {
    eng::Scene& scene = Engine().GetScene();
    const std::vector<game::AutoPlayer*> bots = scene.FindObjectsOfType<game::AutoPlayer>();
    return bots.empty() ? nullptr : bots.front();
}

void BenchSession::FingerDown(glm::vec2 pixel) {
    eng::Services::Require<eng::Input>("input")->FingerDown(FingerId, pixel);
}
void BenchSession::FingerMove(glm::vec2 pixel) {
    eng::Services::Require<eng::Input>("input")->FingerMove(FingerId, pixel);
}
void BenchSession::FingerUp(glm::vec2 pixel) {
    eng::Services::Require<eng::Input>("input")->FingerUp(FingerId, pixel);
}
