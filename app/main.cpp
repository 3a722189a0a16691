/*
 * Runs the desktop program: the flags are parsed, help and flag errors are answered before
 * anything starts, then GameApp starts the game and the engine runs its frames, with a screenshot
 * if one was asked for. The exit code is 2 for bad flags, 1 for a failed start or a missing
 * screenshot, and otherwise 0.
 */
#include <csignal>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/DemoComponents.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StartPhases.h"
#include "engine/render/RenderSystem.h"
#include "game/boot/GameComponents.h"
#include "game/dialog/catalog/DialogCatalog.h"

namespace {
void OnSignal(int) {
    eng::Engine::RequestQuitFromSignal();
}

void PrintDialogNames() {
    game::RegisterGameComponents();
    std::string names;
    for (const std::string& name : game::DialogCatalog::Names()) names += (names.empty() ? "" : " ") + name;
    std::printf("dialogs for --dialog: %s\n", names.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    eng::StartPhases::ProcessStarted();
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::Parse(args);
    // Help comes before the error check, so "--help --bogus" prints the help and exits with 0.
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        PrintDialogNames();
        return 0;
    }
    if (!cl.error.empty()) {
        std::fprintf(stderr, "tavrin: %s\n%s", cl.error.c_str(), CommandLine::Usage());
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    RegisterDemoComponents();
    // A local, so its destructor shuts the game down on each return below.
    GameApp app;
    if (!app.Start(cl)) return 1;
    eng::Engine& engine = app.Engine();
    if (cl.screenshot.empty()) {
        engine.Run(cl.frames);
        return 0;
    }
    // A screenshot is of the last frame: frame N with --frames N, else the first one.
    eng::RenderSystem* render = eng::Services::Get<eng::RenderSystem>();
    const int64_t frames = cl.frames > 0 ? cl.frames : 1;
    if (render && frames == 1) render->RequestScreenshot(cl.screenshot);
    engine.Run(frames, [&](int64_t done) {
        // With --frames 5 the request is made when done is 4; a one-frame run makes its request
        // before Run.
        if (render && done == frames - 1) render->RequestScreenshot(cl.screenshot);
    });
    const bool written = render && render->ScreenshotResult().value_or(false);
    if (!written) eng::Log::Error("no screenshot written to " + cl.screenshot);
    return written ? 0 : 1;
}
