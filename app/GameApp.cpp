#include "app/GameApp.h"

#include "app/StoreOnStart.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameComponents.h"
#include "game/bot/AutoPlayer.h"
#include "game/data/player/PlayerMan.h"
#include "game/services/sdk/AndroidUtils.h"
#include "platform/desktop/AdLayouts.h"
#include "platform/desktop/MakeDesktopSdk.h"

bool GameApp::Start(const CommandLine& cl) {
    if (!engine_.Init(cl.engine)) return false;
    started_ = true;
    game::AndroidUtils::SetSdk(plat::MakeDesktopSdk(engine_));
    game::RegisterGameComponents();
    if (!engine_.GetScene().LoadSceneNow(cl.scene)) {
        eng::Log::Error("cannot open the first scene \"" + cl.scene + "\"");
        Shutdown();
        return false;
    }
    // The first scene has loaded but not started: the run is prepared now so the level is set
    // before the boot opens the game scene on it.
    const bool presetRecord = cl.level > 0 || cl.diamonds >= 0 || !cl.skins.empty() || !cl.decors.empty();
    if (presetRecord) game::GameBoot::PrepareRun();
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
