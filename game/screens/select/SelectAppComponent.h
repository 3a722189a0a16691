#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The app selection of "SelectScene": this game's row opens it through the app-switch loader;
// the family's other apps are listed below it as coming soon, in the promotion's order.
class SelectAppComponent : public eng::Component {
    ENG_COMPONENT("SelectAppComponent")
  public:
    static constexpr const char* RowTemplate = "Tavrin/Prefabs/AppRow";
    static constexpr const char* LoaderScene = "LoadingResourcesScene";
    static constexpr float RowSpacing = 176.0f;

    // Set in the scene: the column the coming-soon rows are added to, top down.
    eng::Ref<eng::SceneObject> otherApps;

    static void Reflect(auto& t) {
        t.Field("otherApps", &SelectAppComponent::otherApps);
        t.Method("PlayClicked", &SelectAppComponent::PlayClicked);
    }

    void Start() override;
    void PlayClicked();

  private:
    void AddComingSoonRows();
};

}  // namespace game
