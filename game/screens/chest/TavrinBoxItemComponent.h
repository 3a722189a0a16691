#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/data/config/BoxConfig.h"

namespace game {

// One chest of the chest room. It carries no reward while closed: a tap with a key left spends
// the key, draws the reward from the room's pool at that moment, shows it, plays the lid's
// "Open" animation and tells the room through "OpenKeyBox". A tap with no key, or on an open
// chest, only clicks.
class TavrinBoxItemComponent : public eng::Component {
    ENG_COMPONENT("TavrinBoxItemComponent")
  public:
    static constexpr const char* ViewPath = "Prefabs/GiftBox";  // under the game prefix
    static constexpr const char* OpenTrigger = "Open";
    static constexpr const char* OpenSound = "chest_opened";
    // A skin's picture is large; in a chest it shows small and a little lower, without a count.
    static constexpr float SkinScale = 0.4f;
    static constexpr float SkinDrop = 20.0f;
    // How a reward's count reads on a chest and on the room's top prize: "X" and the count.
    static std::string CountText(int32_t count) { return "X" + std::to_string(count); }

    static void Reflect(auto& t) {
        t.Field("ndItem", &TavrinBoxItemComponent::ndItem);
        t.Field("ndBox", &TavrinBoxItemComponent::ndBox);
        t.Field("sprItem", &TavrinBoxItemComponent::sprItem);
        t.Field("lbCount", &TavrinBoxItemComponent::lbCount);
        t.Method("BoxClicked", &TavrinBoxItemComponent::BoxClicked);
    }

    // Closed: the chest shown, the reward hidden.
    void ShowClosed();
    void BoxClicked();

    // Set in the template.
    eng::Ref<eng::SceneObject> ndItem;
    eng::Ref<eng::SceneObject> ndBox;
    eng::Ref<eng::UiImage> sprItem;
    eng::Ref<eng::Label> lbCount;

    // The reward drawn when the chest opened.
    std::optional<BoxConfig> data;
    bool opened = false;

  private:
    void ShowReward(const BoxConfig& reward);
};

}  // namespace game
