#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/boot/GameComponents.h"
#include "game/boot/GamePrepare.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/AppSettings.h"
#include "game/data/player/PlayerMan.h"
#include "game/services/sdk/AndroidUtils.h"
#include "platform/desktop/AdLayouts.h"
#include "platform/desktop/MakeDesktopSdk.h"

namespace {

// The flag wins, then the data folder's settings.json, then the build's Config/Settings.
void PointAtServer(const CommandLine& cl, const std::string& dataDir) {
    std::string url = cl.serverUrl;
    if (url.empty()) {
        const std::string path = dataDir + "/" + game::AppSettings::DataFolderFile;
        if (auto local = game::AppSettings::LoadFile(path)) url = local->unionAdsUrl;
    }
    if (url.empty()) return;
    game::AppConstant::SetUnionAdsUrl(url);
    eng::Log::Info("server configuration from " + url);
}

}  // namespace

bool GameApp::Start(const CommandLine& cl) {
    if (!engine_.Init(cl.engine)) return false;
    started_ = true;
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine_));
    PointAtServer(cl, engine_.DataDir());
    game::RegisterGameComponents();
    if (!engine_.GetScene().LoadSceneNow(cl.scene)) {
        eng::Log::Error("cannot open the first scene \"" + cl.scene + "\"");
        Shutdown();
        return false;
    }
    // The first scene has loaded but not started. Another scene than the usual first one gets
    // the run set up as the first scene would have, and the level is set before any scene
    // reads it.
    if (cl.scene != CommandLine::FirstScene || cl.level > 0) game::GamePrepare::PrepareRun();
    if (cl.level > 0) {
        if (game::PlayerMan* player = game::PlayerMan::Instance()) player->ForceSetLevel(cl.level);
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
