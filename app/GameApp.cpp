#include "app/GameApp.h"

#include "app/StoreOnStart.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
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
#include "game/sdk/AndroidUtils.h"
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
    // An unset variable gives null, so the pointer is tested before its text. Only the exact text
    // "0" counts as off; "00" turns the log on.
    return value && *value && std::string_view(value) != "0";
}

// The flag wins, then the data folder's settings.json, then the build's Config/Settings.
void PointAtServer(const CommandLine& cl, const std::string& dataDir) {
    std::string url = cl.serverUrl;
    if (url.empty()) {
        const std::string path = dataDir + "/" + game::AppSettings::DataFolderFile;
        if (auto local = game::AppSettings::LoadFile(path)) url = local->unionAdsUrl;
    }
    // With no address from the flag or the settings file, AppConstant is left untouched.
    if (url.empty()) return;
    game::AppConstant::SetUnionAdsUrl(url);
    eng::Log::Info("server configuration from " + url);
}

}  // namespace

bool GameApp::Start(const CommandLine& cl) {
    // The folder is claimed before anything in it is read: a copy that cannot have it touches
    // nothing there.
    eng::EngineConfig config = cl.engine;
    config.dataDir = eng::Engine::DataDirFor(cl.engine);
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    std::string why;
    switch (instanceLock_.Acquire(config.dataDir, why)) {
        case InstanceLock::Claim::Held:
            break;
        case InstanceLock::Claim::Taken:
            eng::Log::Error(why);
            return false;
        case InstanceLock::Claim::Unavailable:
            // A folder no lock file fits in takes no saves either: the store plays on in memory.
            eng::Log::Warning(why + "; playing without a claim on the data folder");
            break;
    }
    if (!engine_.Init(config)) {
        instanceLock_.Release();
        return false;
    }
    started_ = true;
#ifdef __EMSCRIPTEN__
    game::AndroidUtils::SetSdk(plat::MakeWebSdk(engine_, cl.sdkLog || SdkLogFromEnvironment()));
#else
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine_, "", cl.sdkLog || SdkLogFromEnvironment()));
#endif
    PointAtServer(cl, engine_.DataDir());
    if (game::AppRunValues* values = game::AppConstant::Change()) values->debugTools = cl.debug;
    if (cl.debug) eng::Log::Info("the testers' tools are on");
    game::RegisterGameComponents();
    // Checked before anything opens: a name or arguments the catalogue cannot use stop the run.
    if (!cl.dialog.empty() && !game::DialogCatalog::CanOpen(cl.dialog)) {
        eng::Log::Error("--dialog: cannot open \"" + cl.dialog + "\" (see --help for the names)");
        Shutdown();
        return false;
    }
    // The record is set before any scene reads it, so a run that sets it is set up at once.
    const bool presetRecord = cl.level > 0 || cl.diamonds >= 0 || !cl.skins.empty() || !cl.decors.empty();
    if (!game::GamePrepare::OpenFirstScene(cl.scene, presetRecord)) {
        eng::Log::Error("cannot open the first scene \"" + cl.scene + "\"");
        Shutdown();
        return false;
    }
    if (presetRecord) {
        game::PlayerMan* player = game::PlayerMan::Instance();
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
        // The desktop's stand-in ads wait for their close button like a real ad; a rewarded video
        // is closed once its countdown says the reward is earned.
        game::AutoPlayer* autoPlayer = bot->AddComponent<game::AutoPlayer>();
        autoPlayer->closeButtons = {plat::AdLayouts::CloseButtonName};
        autoPlayer->videoLabel = plat::AdLayouts::CountdownName;
        autoPlayer->videoEndedText = plat::AdLayouts::RewardEarnedText;
    }
    if (cl.monkeySeconds > 0) {
        eng::SceneObject* monkey = engine_.GetScene().CreateObject(game::Monkey::ObjectName);
        engine_.GetScene().DontDestroyOnLoad(monkey);
        const uint64_t seed = cl.engine.seed.value_or(static_cast<uint64_t>(std::time(nullptr)));
        game::Monkey* run = monkey->AddComponent<game::Monkey>();
        run->SetOpeners(game::Monkey::KnownScreens());
        run->Configure(cl.monkeySeconds, seed);
    }
    return true;
}

void GameApp::Shutdown() {
    if (!started_) return;
    started_ = false;
    // The game hears of the quit while it can still reach the SDK: a player who closes the
    // window leaves as one whose phone sends the app to the background.
    engine_.NotifyQuit();
    game::AndroidUtils::SetSdk(nullptr);
    // The store has written what it kept before the folder is let go.
    engine_.Shutdown();
    instanceLock_.Release();
}
