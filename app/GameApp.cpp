#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/boot/DialogAtStart.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameComponents.h"
#include "game/bot/AutoPlayer.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/services/sdk/AndroidUtils.h"
#include "platform/desktop/AdLayouts.h"
#include "platform/desktop/MakeDesktopSdk.h"

bool GameApp::Start(const CommandLine& cl) {
    if (!engine_.Init(cl.engine)) return false;
    started_ = true;
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine_));
    game::RegisterGameComponents();
    if (!cl.dialog.empty() && !game::DialogCatalog::Has(cl.dialog)) {
        eng::Log::Error("--dialog: no dialog named \"" + cl.dialog + "\" (see --help for the names)");
        Shutdown();
        return false;
    }
    if (!engine_.GetScene().LoadSceneNow(cl.scene)) {
        eng::Log::Error("cannot open the first scene \"" + cl.scene + "\"");
        Shutdown();
        return false;
    }
    // The first scene has loaded but not started: the run is prepared now so the level is set
    // before the boot opens the game scene on it.
    if (cl.level > 0) {
        game::GameBoot::PrepareRun();
        if (game::PlayerMan* player = game::PlayerMan::Instance()) player->ForceSetLevel(cl.level);
    }
    if (!cl.dialog.empty()) {
        eng::SceneObject* opener = engine_.GetScene().CreateObject(game::DialogAtStart::ObjectName);
        engine_.GetScene().DontDestroyOnLoad(opener);
        opener->AddComponent<game::DialogAtStart>()->dialog = cl.dialog;
    }
    if (cl.autoplay) {
        eng::SceneObject* bot = engine_.GetScene().CreateObject(game::AutoPlayer::ObjectName);
        engine_.GetScene().DontDestroyOnLoad(bot);
        // The desktop's stand-in ads wait for their close button like a real ad.
        bot->AddComponent<game::AutoPlayer>()->closeButtons = {plat::AdLayouts::CloseButtonName};
    }
    return true;
}

void GameApp::Shutdown() {
    if (!started_) return;
    started_ = false;
    game::AndroidUtils::SetSdk(nullptr);
    engine_.Shutdown();
}
