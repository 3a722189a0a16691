// The game in a browser: the page's script has mounted the player's data folder from IndexedDB
// (/data) and the game's content (/assets) before main runs, and passes the flags of its URL query
// as arguments. The browser owns the main loop, so main starts the game and hands it one frame at
// each animation frame.
#include <SDL.h>
#include <emscripten.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/data/player/PlayerMan.h"

namespace {

GameApp* app = nullptr;
bool reportedInPlay = false;
// The later levels come in a second package, downloaded while level 1 is played; a player past
// level 1 before it is here waits for it (the page shows its progress).
bool laterLevelsReady = false;
bool waitingForLevels = false;

// clang-format off
EM_JS(void, ShowWaiting, (int waiting), {
    if (Module.tavrinWaiting) Module.tavrinWaiting(waiting !== 0);
});
// clang-format on

bool MustWaitForLevels() {
    if (laterLevelsReady) return false;
    const game::PlayerMan* player = game::PlayerMan::Existing();
    return player && player->GetLevel() > 1;
}

// The page's visibility is the app going to the background and back. It is handled as the page
// reports it (tavrin_page_hidden), at once: a hidden tab gets no more animation frames, so SDL's
// own events for it would only arrive, both together, once the player is back.
int DropVisibilityEvents(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    return event->window.event != SDL_WINDOWEVENT_HIDDEN && event->window.event != SDL_WINDOWEVENT_SHOWN;
}

void Frame(void*) {
    const bool wait = MustWaitForLevels();
    if (wait != waitingForLevels) {
        waitingForLevels = wait;
        eng::Log::Info(wait ? "web: waiting for the later levels" : "web: the later levels are here");
        ShowWaiting(wait ? 1 : 0);
    }
    if (wait) return;
    app->Engine().Frame();
    if (reportedInPlay) return;
    const game::TavrinGameView* view = game::TavrinGameView::instance.Get();
    if (view && view->HasStarted() && view->gameStep == game::GameStep::Start) {
        // The first frame in which the level takes touches: the page stops counting what it
        // downloaded before the player could play.
        reportedInPlay = true;
        eng::Log::Info("web: the level is in play");
        EM_ASM({
            if (Module.tavrinInPlay) Module.tavrinInPlay();
        });
    }
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tavrin_page_hidden(int hidden) {
    if (!app) return;
    eng::Log::Info(std::string("web: the page is ") + (hidden ? "hidden" : "visible"));
    app->Engine().NotifyPause(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void tavrin_content_ready() {
    laterLevelsReady = true;
}

// The browser's back navigation, which the page turns into this call, is the phone's back key.
EMSCRIPTEN_KEEPALIVE void tavrin_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}
}

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine cl = CommandLine::Parse(args);
    if (!cl.error.empty()) {
        eng::Log::Error("web: " + cl.error);
        return 2;
    }
    cl.engine.dataDir = "/data";
    cl.engine.assetRoots = {"/assets"};
    cl.engine.logFile = false;
    app = new GameApp();
    if (!app->Start(cl)) {
        eng::Log::Error("web: the game could not start");
        return 1;
    }
    SDL_SetEventFilter(DropVisibilityEvents, nullptr);
    emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
    return 0;
}
