/*
 * Waits frame by frame for the level screen, opens the store through it, selects the tab and then
 * destroys its own object, so it acts once.
 */
#include "app/StoreOnStart.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/screens/store/TavrinStoreComponent.h"

void StoreOnStart::Update() {
    game::TavrinGameView* view = game::TavrinGameView::instance.Get();
    if (!view) return;
    // Through the level screen's own button, as a player opens it.
    view->OnSkinClicked();
    eng::Scene* scene = GetSceneObject().GetScene();
    // Looked up right after the click, so the store has to exist by the time OnSkinClicked
    // returns; otherwise the warning is logged.
    game::TavrinStoreComponent* store =
        scene ? scene->FindObjectOfType<game::TavrinStoreComponent>() : nullptr;
    if (store)
        store->SetCurrentTab(tab);
    else
        eng::Log::Warning("StoreOnStart: the skin store did not open");
    // Runs whether or not the store opened, so a failure is not retried every frame.
    if (scene) scene->Destroy(&GetSceneObject());
}
