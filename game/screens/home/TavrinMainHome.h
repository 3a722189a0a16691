#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace game {

// The home screen of "Tavrin_MenuScene": start the game, open the skin store, or erase every
// saved value after a confirmation. It shows the bottom banner while it exists.
class TavrinMainHome : public eng::Component {
    ENG_COMPONENT("TavrinMainHome")
  public:
    static constexpr const char* BannerPlacement = "bottom";
    static constexpr float PadBackgroundScale = 1.2f;
    static constexpr float StartPulseScale = 1.05f;
    static constexpr float StartPulseSeconds = 0.7f;
    static constexpr float RaysTurnSeconds = 40.0f;

    // Set in the scene.
    eng::Ref<eng::SceneObject> bg;
    eng::Ref<eng::Label> lblLevel;
    eng::Ref<eng::Label> lblDiamonds;
    eng::Ref<eng::SceneObject> btnStart;
    eng::Ref<eng::SceneObject> rays;

    static void Reflect(auto& t) {
        t.Field("bg", &TavrinMainHome::bg);
        t.Field("lblLevel", &TavrinMainHome::lblLevel);
        t.Field("lblDiamonds", &TavrinMainHome::lblDiamonds);
        t.Field("btnStart", &TavrinMainHome::btnStart);
        t.Field("rays", &TavrinMainHome::rays);
        t.Method("StartClicked", &TavrinMainHome::StartClicked);
        t.Method("SkinClicked", &TavrinMainHome::SkinClicked);
        t.Method("ClearClicked", &TavrinMainHome::ClearClicked);
    }

    void Start() override;
    void OnDestroy() override;

    void StartClicked();
    // Opens the skin store through the run's hooks (GameHooks::openStore): the store is a screen
    // of its own that this one does not see.
    void SkinClicked();
    // Asks first; only a confirmed clear deletes anything.
    void ClearClicked();

  private:
    // The level and the diamonds of the record as it is now.
    void ShowRecord();
    void Animate();
};

}  // namespace game
