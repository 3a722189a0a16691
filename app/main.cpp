#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/DemoComponents.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/boot/GameBoot.h"
#include "game/core/boot/GameComponents.h"
#include "game/data/player/PlayerMan.h"
#include "game/services/sdk/AndroidUtils.h"
#include "platform/desktop/AdLayouts.h"
#include "platform/desktop/MakeDesktopSdk.h"

namespace {
void OnSignal(int) { eng::Engine::RequestQuitFromSignal(); }

// The SDK goes first: its ad screens live in the engine's scene.
void Shutdown(eng::Engine& engine) {
    game::AndroidUtils::SetSdk(nullptr);
    engine.Shutdown();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::Parse(args);
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "tavrin: %s\n%s", cl.error.c_str(), CommandLine::Usage());
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    eng::Engine engine;
    if (!engine.Init(cl.engine)) return 1;
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine));
    game::RegisterGameComponents();
    RegisterDemoComponents();
    if (!engine.GetScene().LoadSceneNow(cl.scene)) {
        eng::Log::Error("cannot open the first scene \"" + cl.scene + "\"");
        Shutdown(engine);
        return 1;
    }
    // The first scene has loaded but not started: the run is prepared now so the level is set
    // before the boot opens the game scene on it.
    if (cl.level > 0) {
        game::GameBoot::PrepareRun();
        if (game::PlayerMan* player = game::PlayerMan::Instance()) player->ForceSetLevel(cl.level);
    }
    if (cl.autoplay) {
        eng::SceneObject* bot = engine.GetScene().CreateObject(game::AutoPlayer::ObjectName);
        engine.GetScene().DontDestroyOnLoad(bot);
        // The desktop's stand-in ads wait for their close button like a real ad.
        bot->AddComponent<game::AutoPlayer>()->closeButtons = {plat::AdLayouts::CloseButtonName};
    }
    if (cl.screenshot.empty()) {
        engine.Run(cl.frames);
        Shutdown(engine);
        return 0;
    }
    // A screenshot is of the last frame: frame N with --frames N, else the first one.
    eng::RenderSystem* render = engine.FindService<eng::RenderSystem>();
    const int64_t frames = cl.frames > 0 ? cl.frames : 1;
    if (render && frames == 1) render->RequestScreenshot(cl.screenshot);
    engine.Run(frames, [&](int64_t done) {
        if (render && done == frames - 1) render->RequestScreenshot(cl.screenshot);
    });
    const bool written = render && render->ScreenshotResult().value_or(false);
    if (!written) eng::Log::Error("no screenshot written to " + cl.screenshot);
    Shutdown(engine);
    return written ? 0 : 1;
}
