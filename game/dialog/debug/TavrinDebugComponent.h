#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// The testers' panel. Its upper part sets the player's level and five tunables for the rest of
// the run and restarts the game scene on Confirm; Close leaves everything as it was. Below it, a
// tester section opens any dialog of the catalogue with sample arguments, switches the
// missed-spot hint and loses the running level (through the run's hooks: the level view sits
// above the dialogs; the button is hidden while no hook is bound).
class TavrinDebugComponent : public DialogComponent {
    ENG_COMPONENT("TavrinDebugComponent")
  public:
    static constexpr const char* ViewPath = "Prefabs/DebugView";
    // Tunable = slider value x scale.
    static constexpr float SensitivityScale = 20.0f;
    static constexpr float OffsetScale = 100.0f;
    static constexpr float RecoverMultiScale = 10.0f;
    static constexpr const char* SensitivityText = "敏感度:";
    static constexpr const char* OffsetText = "偏移量:";
    static constexpr const char* RecoverMultiText = "倍数:";
    static constexpr const char* LevelText = "Level:";
    // The catalogue entry of this panel, left out of its own list.
    static constexpr const char* OwnEntry = "Debug";
    // The tester list's cells.
    static constexpr int ListColumns = 4;
    static constexpr float CellWidth = 144.0f;
    static constexpr float CellHeight = 66.0f;
    static constexpr float CellGap = 12.0f;

    eng::Ref<eng::Label> lblLevel;
    eng::Ref<eng::Slider> sensorcitySlider;
    eng::Ref<eng::Label> lblSensorcity;
    eng::Ref<eng::Slider> offsetSlider;
    eng::Ref<eng::Label> lblOffset;
    eng::Ref<eng::Slider> recoverMultiSlider;
    eng::Ref<eng::Label> lblMulti;
    eng::Ref<eng::Toggle> toggleBox;
    eng::Ref<eng::Toggle> toggleRadius;
    int32_t level = 1;
    // The tester section.
    eng::Ref<eng::Toggle> toggleMissedSpot;
    eng::Ref<eng::SceneObject> btnLose;
    eng::Ref<eng::RectTransform> listContent;

    static void Reflect(auto& t) {
        t.Field("lblLevel", &TavrinDebugComponent::lblLevel);
        t.Field("sensorcitySlider", &TavrinDebugComponent::sensorcitySlider);
        t.Field("lblSensorcity", &TavrinDebugComponent::lblSensorcity);
        t.Field("offsetSlider", &TavrinDebugComponent::offsetSlider);
        t.Field("lblOffset", &TavrinDebugComponent::lblOffset);
        t.Field("recoverMultiSlider", &TavrinDebugComponent::recoverMultiSlider);
        t.Field("lblMulti", &TavrinDebugComponent::lblMulti);
        t.Field("toggleBox", &TavrinDebugComponent::toggleBox);
        t.Field("toggleRadius", &TavrinDebugComponent::toggleRadius);
        t.Field("toggleMissedSpot", &TavrinDebugComponent::toggleMissedSpot);
        t.Field("btnLose", &TavrinDebugComponent::btnLose);
        t.Field("listContent", &TavrinDebugComponent::listContent);
        t.Method("AddClicked", &TavrinDebugComponent::AddClicked);
        t.Method("DecreaseClicked", &TavrinDebugComponent::DecreaseClicked);
        t.Method("OnSensorcityChanged", &TavrinDebugComponent::OnSensorcityChanged);
        t.Method("OnOffsetChanged", &TavrinDebugComponent::OnOffsetChanged);
        t.Method("OnRecoverMultiChanged", &TavrinDebugComponent::OnRecoverMultiChanged);
        t.Method("ConfirmClicked", &TavrinDebugComponent::ConfirmClicked);
        t.Method("CloseClicked", &TavrinDebugComponent::CloseClicked);
        t.Method("LoseClicked", &TavrinDebugComponent::LoseClicked);
    }

    static TavrinDebugComponent* CreateAndPop();

    void Awake() override;

    void AddClicked();
    void DecreaseClicked();
    void OnSensorcityChanged();
    void OnOffsetChanged();
    void OnRecoverMultiChanged();
    void ConfirmClicked();
    void CloseClicked();
    // Closes the panel and loses the running level.
    void LoseClicked();
    // Closes the panel and opens the catalogue's entry.
    void OpenEntry(const std::string& name);

    // Shortest decimal form: 1.8, 3, 0.5.
    static std::string FormatValue(float value);

  private:
    void ShowLevel();
    static void ShowValue(const eng::Ref<eng::Label>& label, const char* text,
                          const eng::Ref<eng::Slider>& slider, float scale);
    static float SliderValue(const eng::Ref<eng::Slider>& slider, float fallback);
    void BuildTesterList();
    eng::SceneObject* MakeCell(eng::SceneObject& parent, const std::string& name, int index);
};

}  // namespace game
