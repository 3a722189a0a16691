#pragma once
#include <optional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/AppName.h"
#include "game/services/apps/AppsMan.h"

namespace game {

// The cross-promotion icon on a screen: one of the maker's other games, changing every three
// seconds; a tap opens that game. Where cross-promotion is off (this app) it hides itself.
class ImportComponent : public eng::Component {
    ENG_COMPONENT("ImportComponent")
  public:
    static constexpr float ChangeSeconds = 3.0f;
    // The sibling the icon never shows.
    static constexpr AppName ExcludedSibling = AppName::Marble;
    static constexpr const char* LoadingScene = "LoadingResourcesScene";

    static void Reflect(auto& t) {
        t.Field("icon", &ImportComponent::icon);
        t.Method("ClickIcon", &ImportComponent::ClickIcon);
    }

    void Awake() override;
    void Update() override;

    void RandomIcon();
    void Stop() { stopped = true; }
    void ClickIcon();

    float deltaTime = 0;
    float lastChangeTime = 0;
    // Set in the template.
    eng::Ref<eng::UiImage> icon;
    std::optional<PromCfg> currentCfg;
    bool stopped = false;
};

}  // namespace game
