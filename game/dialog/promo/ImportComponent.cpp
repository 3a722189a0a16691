/*
 * Rotates a promotion icon and opens the promoted game on a tap. Awake either picks the first icon
 * or stops and hides the object, Update picks again on a timer, and ClickIcon acts on whatever
 * currentCfg holds at that moment.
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
    const AppsMan* apps = AppsMan::Instance();
    if (apps && apps->IsCrossOpened()) {
        RandomIcon();
    } else {
        stopped = true;
        GetSceneObject().SetActive(false);
    }
}

void ImportComponent::Update() {
    if (stopped) return;
    deltaTime += eng::Time::DeltaTime();
    // deltaTime is the running total, not one frame: a change at 3.02 s puts the next at 6.02 s or
    // later.
    if (deltaTime - lastChangeTime >= ChangeSeconds) {
        lastChangeTime = deltaTime;
        RandomIcon();
    }
}

void ImportComponent::RandomIcon() {
    const AppsMan* apps = AppsMan::Instance();
    if (!apps) return;
    currentCfg = apps->GetRandomPromCfg(ExcludedSibling);
    // An empty pick leaves the old sprite showing, but a tap then does nothing because currentCfg
    // is empty.
    if (!currentCfg) return;
    if (eng::UiImage* image = icon.Get())
        image->sprite = eng::Resources::Load<eng::Sprite>("Tavrin/UI/" + currentCfg->icon);
}

void ImportComponent::ClickIcon() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayEffectByKey("button");
    AppsMan* apps = AppsMan::Instance();
    if (!apps || !currentCfg) return;
    // Done before the scene is replaced, so no tween is left running on its objects.
    eng::Tweens::KillAll();
    const PromCfg chosen = *currentCfg;
    apps->SelectApp(chosen.name);
    if (AnalyseManager* analytics = AnalyseManager::Instance())
        analytics->TrackEvent("CrossClicked", {{"name", AppsMan::GetAppPrefix(chosen.name)}}, true);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(LoadingScene);
}

}  // namespace game
