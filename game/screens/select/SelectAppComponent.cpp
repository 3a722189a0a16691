/*
 * Builds one row per promoted app under the scene's column at start, and on a play press records
 * the selected app before asking for the loader scene.
 */
#include "game/screens/select/SelectAppComponent.h"

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/text/Loc.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioPlayer.h"
#include "game/services/apps/AppsMan.h"

namespace game {

void SelectAppComponent::Start() {
    AddComingSoonRows();
}

void SelectAppComponent::AddComingSoonRows() {
    eng::SceneObject* column = otherApps.Get();
    AppsMan* apps = AppsMan::Instance();
    if (!column) return;
    // Rows are placed by hand: at a spacing of 176 they sit at y 0, -176, -352 and so on.
    float y = 0;
    for (const PromCfg& cfg : apps->GetAppConfigs()) {
        eng::SceneObject* row = eng::Instantiate(RowTemplate, column);
        // Ends the whole loop, since every further row would come from the same template.
        if (!row) return;  // the template's path is in the log
        row->SetName(AppsMan::GetAppPrefix(cfg.name));
        if (auto* rect = row->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({0, y});
        // A row without an icon or title object is still shown and keeps its place in the column.
        if (eng::SceneObject* icon = row->FindChild("Icon"))
            if (auto* image = icon->GetComponent<eng::UiImage>())
                image->sprite = eng::Resources::Load<eng::Sprite>("Tavrin/UI/" + cfg.icon);
        if (eng::SceneObject* title = row->FindChild("Title"))
            if (auto* label = title->GetComponent<eng::Label>()) label->text = eng::Loc::Text(cfg.key);
        y -= RowSpacing;
    }
}

void SelectAppComponent::PlayClicked() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    AppsMan::Instance()->SelectApp(AppName::Tavrin);
    eng::Log::Info(std::string("SelectAppComponent: entering Tavrin through ") + LoaderScene);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->LoadScene(LoaderScene);
}

}  // namespace game
