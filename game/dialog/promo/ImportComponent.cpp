/*
 * Shows the icon of a promoted app, swaps it on a timer and, on a tap, selects that app and loads
 * the loading scene. Awake either picks the first icon or stops the timer and hides the object.
 * The picture and the tap share currentCfg, so a tap opens whatever RandomIcon chose last.
 */
#include "game/dialog/promo/ImportComponent.h"

#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioPlayer.h"
#include "game/services/analytics/AnalyseManager.h"

namespace game {

void ImportComponent::Awake() {
    if (AppsMan::Instance()->IsCrossOpened()) {
        RandomIcon();
    } else {
        stopped = true;
        GetSceneObject().SetActive(false);
    }
}

void ImportComponent::Update() {
    if (stopped) return;
    deltaTime += eng::Time::DeltaTime();
    if (deltaTime - lastChangeTime >= ChangeSeconds) {
        // deltaTime is a running total, not one frame: a change at 3.02 s puts the next at 6.02 s
        // or later.
        lastChangeTime = deltaTime;
        RandomIcon();
    }
}

void ImportComponent::RandomIcon() {
    currentCfg = AppsMan::Instance()->GetRandomPromCfg(ExcludedSibling);
    // With nothing to promote the old picture stays, but currentCfg is now empty and a tap only
    // plays the sound.
    if (!currentCfg) return;
    if (eng::UiImage* image = icon.Get())
        image->sprite = eng::Resources::Load<eng::Sprite>("Tavrin/UI/" + currentCfg->icon);
}

void ImportComponent::ClickIcon() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    AppsMan* apps = AppsMan::Instance();
    if (!currentCfg) return;
    eng::Tweens::KillAll();
    const PromCfg chosen = *currentCfg;
    apps->SelectApp(chosen.name);
    AnalyseManager::Instance()->TrackEvent("CrossClicked", {{"name", AppsMan::GetAppPrefix(chosen.name)}},
                                           true);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(LoadingScene);
}

}  // namespace game
