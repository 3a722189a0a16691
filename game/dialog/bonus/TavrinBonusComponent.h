#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// A modal reward gauge: a needle swings between -42 and 42 degrees over four sectors, one tap
// stops it, the sector under it blinks three times, and the dialog closes and hands the sector's
// amount to the caller. The gauge pays nothing itself.
class TavrinBonusComponent : public DialogComponent {
    ENG_COMPONENT("TavrinBonusComponent")
  public:
    using EndAction = std::function<void(int32_t)>;

    static constexpr const char* ViewPath = "Prefabs/BonusView";  // under the game prefix
    static constexpr float DefaultSpeed = 150.0f;                 // degrees per second
    static constexpr float MaxAngle = 42.0f;
    // Lower edges of sectors 0, 1 and 2; sector 3 reaches down to -MaxAngle.
    static constexpr float SectorFloors[3] = {6.0f, -11.0f, -25.0f};
    static constexpr int SectorCount = 4;
    static constexpr int Blinks = 3;
    static constexpr float BlinkSeconds = 0.15f;

    // Set in the template.
    eng::Ref<eng::SceneObject> center;
    std::vector<eng::Ref<eng::Label>> lblRewards;
    std::vector<eng::Ref<eng::UiImage>> whiteImages;
    std::vector<int32_t> rewards;

    float rotation = 0;
    float speed = DefaultSpeed;
    bool stopped = false;
    EndAction closeAction;
    int32_t reward = 0;

    static void Reflect(auto& t) {
        t.Field("center", &TavrinBonusComponent::center);
        t.Field("lblRewards", &TavrinBonusComponent::lblRewards);
        t.Field("whiteImages", &TavrinBonusComponent::whiteImages);
        t.Field("rewards", &TavrinBonusComponent::rewards);
        t.Field("speed", &TavrinBonusComponent::speed);
        t.Method("TapToStopClicked", &TavrinBonusComponent::TapToStopClicked);
    }

    // Sample: TavrinBonusComponent::CreateAndPop([](int32_t amount) { ... }).
    static TavrinBonusComponent* CreateAndPop(EndAction endAction);
    void Init(EndAction endAction) { closeAction = std::move(endAction); }
    // The sector under a needle angle.
    static int SectorAt(float angle);

    void TapToStopClicked();

    void Awake() override;
    void Start() override;
    void Update() override;

  protected:
    std::function<void()> TakeCloseAction() override;

  private:
    void Highlight(int sector, bool on);
};

}  // namespace game
