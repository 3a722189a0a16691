#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The steering hint: a wheel turns one way with its arrows and text for three seconds, then the
// other way, until the player closes it.
class HelpComponent : public DialogComponent {
    ENG_COMPONENT("HelpComponent")
  public:
    static constexpr const char* ViewPath = "Prefabs/HelpView";
    static constexpr float SwitchSeconds = 3.0f;
    static constexpr float DegreesPerSecond = 200.0f;
    // The aspect ratio the trails are drawn for; a taller notched screen thins them.
    static constexpr float DesignAspect = 16.0f / 9.0f;

    eng::Ref<eng::SceneObject> ndControl;
    eng::Ref<eng::SceneObject> ndLeftUp;
    eng::Ref<eng::SceneObject> ndLeftDown;
    eng::Ref<eng::SceneObject> ndRightUp;
    eng::Ref<eng::SceneObject> ndRightDown;
    eng::Ref<eng::Label> lblTips;
    // The two trails; their width is their x scale.
    eng::Ref<eng::SceneObject> redTail;
    eng::Ref<eng::SceneObject> blueTail;
    bool leftRotation = false;
    eng::Ref<eng::Tween> sequence;

    static void Reflect(auto& t) {
        t.Field("ndControl", &HelpComponent::ndControl);
        t.Field("ndLeftUp", &HelpComponent::ndLeftUp);
        t.Field("ndLeftDown", &HelpComponent::ndLeftDown);
        t.Field("ndRightUp", &HelpComponent::ndRightUp);
        t.Field("ndRightDown", &HelpComponent::ndRightDown);
        t.Field("lblTips", &HelpComponent::lblTips);
        t.Field("redTail", &HelpComponent::redTail);
        t.Field("blueTail", &HelpComponent::blueTail);
        t.Method("CloseClicked", &HelpComponent::CloseClicked);
    }

    static HelpComponent* CreateAndPop();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowGuide();
    void CloseClicked();
};

}  // namespace game
