#include "game/boot/DialogAtStart.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/dialog/catalog/DialogCatalog.h"

namespace game {

void DialogAtStart::Update() {
    // The level screen is up once its view has loaded a level.
    const TavrinGameView* view = TavrinGameView::instance.Get();
    if (!view || !view->levelComp) return;
    DialogCatalog::Open(dialog);
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->Destroy(&GetSceneObject());
}

}  // namespace game
