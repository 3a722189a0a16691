#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// Not enough diamonds: offers the video's diamonds ("+500"). OK asks for the video and stays
// open; the rules pay the diamonds themselves. Close runs the end action first, then leaves.
// Shows the bottom banner while it exists.
class LackDiamondsComponent : public DialogComponent {
    ENG_COMPONENT("LackDiamondsComponent")
  public:
    using EndAction = std::function<void()>;

    static constexpr const char* ViewPath = "Prefabs/LackDiamondsView";
    static constexpr const char* RewardName = "lack_diamonds";

    static void Reflect(auto& t) {
        t.Field("diamondText", &LackDiamondsComponent::diamondText);
        t.Method("OkClicked", &LackDiamondsComponent::OkClicked);
        t.Method("CloseClicked", &LackDiamondsComponent::CloseClicked);
    }

    static LackDiamondsComponent* CreateAndPop(EndAction action);
    void InitWith(EndAction action);

    void OkClicked();
    void CloseClicked();
    void Close();

    void Awake() override;
    void OnDestroy() override;

    // Set in the template.
    eng::Ref<eng::Label> diamondText;
    EndAction endAction;
};

}  // namespace game
