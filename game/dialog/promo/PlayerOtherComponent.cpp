/*
 * Answers the tap on a button that leads to another app: it asks AppsMan for a pick with
 * excludeAppName left out, reports the tap, then selects the pick and loads the loading scene.
 */
#include "game/dialog/promo/PlayerOtherComponent.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/AudioPlayer.h"
#include "game/dialog/promo/ImportComponent.h"
#include "game/services/analytics/AnalyseManager.h"
#include "game/services/apps/AppsMan.h"

namespace game {

void PlayerOtherComponent::PlayOtherClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    AppsMan* apps = AppsMan::Instance();
    const std::optional<PromCfg> picked = apps->GetRandomPromCfg(excludeAppName);
    // Sent before the pick is checked, so a tap is reported even when there is nothing to open.
    // The name sent is the excluded app's, not the picked one's.
    AnalyseManager::Instance()->TrackEvent("ZPlayOther", {{"name", AppsMan::GetAppPrefix(excludeAppName)}},
                                           true);
    // With no other game to offer the button stays where it is rather than leave for nothing.
    if (!picked) {
        eng::Log::Info("PlayerOtherComponent: no other game to play");
        return;
    }
    apps->SelectApp(picked->name);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(ImportComponent::LoadingScene);
}

}  // namespace game
