#include "app/GameApp.h"

#include "app/StoreOnStart.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/boot/DialogAtStart.h"
#include "game/boot/GameComponents.h"
#include "game/boot/GamePrepare.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/Monkey.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/AppSettings.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/catalog/DialogCatalog.h"
#include "game/services/sdk/AndroidUtils.h"
#include "platform/desktop/AdLayouts.h"
#include "platform/desktop/MakeDesktopSdk.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/MakeWebSdk.h"
#endif

namespace {

// TAVRIN_SDK_LOG=1 (any value but empty or 0) turns the SDK's call log on without the flag, for
// runs started by scripts.
bool SdkLogFromEnvironment() {
    const char* value = std::getenv("TAVRIN_SDK_LOG");
    return value && *value && std::string_view(value) != "0";
}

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
#ifdef __EMSCRIPTEN__
    game::AndroidUtils::SetSdk(plat::MakeWebSdk(engine_, cl.sdkLog || SdkLogFromEnvironment()));
#else
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine_, "", cl.sdkLog || SdkLogFromEnvironment()));
#endif
    PointAtServer(cl, engine_.DataDir());
    game::AppConstant::DebugTools = cl.debug;
    if (cl.debug) eng::Log::Info("the testers' tools are on");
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
    // The first scene has loaded but not started. Another scene than the usual first one gets
    // the run set up as the first scene would have, and the record is set before any scene
    // reads it.
    const bool presetRecord = cl.level > 0 || cl.diamonds >= 0 || !cl.skins.empty() || !cl.decors.empty();
    if (presetRecord || cl.scene != CommandLine::FirstScene) game::GamePrepare::PrepareRun();
    if (game::PlayerMan* player = presetRecord ? game::PlayerMan::Instance() : nullptr) {
        if (cl.level > 0) player->ForceSetLevel(cl.level);
        if (cl.diamonds >= 0) player->AddDiamonds(cl.diamonds - player->GetDiamonds(), "debug", "", 0, false);
        for (const auto& [ids, kind] :
             {std::pair{&cl.skins, game::ItemType::SKIN}, std::pair{&cl.decors, game::ItemType::EGG_SKIN}}) {
            for (int32_t id : *ids) player->SetClaimedSkin(id, kind);
            if (!ids->empty()) player->SetCurrentSkinId(ids->back(), kind, true);
        }
    }
    if (!cl.store.empty()) {
        eng::SceneObject* opener = engine_.GetScene().CreateObject(StoreOnStart::ObjectName);
        engine_.GetScene().DontDestroyOnLoad(opener);
        opener->AddComponent<StoreOnStart>()->tab =
            cl.store == "decor" ? game::ItemType::EGG_SKIN : game::ItemType::SKIN;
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
    if (cl.monkeySeconds > 0) {
        game::Monkey::RegisterKnownScreens();
        eng::SceneObject* monkey = engine_.GetScene().CreateObject(game::Monkey::ObjectName);
        engine_.GetScene().DontDestroyOnLoad(monkey);
        const uint64_t seed = cl.engine.seed.value_or(static_cast<uint64_t>(std::time(nullptr)));
        monkey->AddComponent<game::Monkey>()->Configure(cl.monkeySeconds, seed);
    }
    return true;
}

void GameApp::Shutdown() {
    if (!started_) return;
    started_ = false;
    game::AndroidUtils::SetSdk(nullptr);
    engine_.Shutdown();
}
