#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/constants/ItemType.h"
#include "game/data/config/SkinConfig.h"
#include "game/screens/store/TavrinSkinItemComponent.h"

namespace game {

// One page of the skin store: up to nine cells in a 3 x 3 grid, and the flashing run of the
// random unlock over its locked cells.
class TavrinSkinPageComponent : public eng::Component {
    ENG_COMPONENT("TavrinSkinPageComponent")
  public:
    using EndAction = std::function<void(const SkinConfig&)>;

    static constexpr int32_t COL_COUNT = 3;
    static constexpr int32_t ROW_COUNT = 3;
    // Cell spacing of the grid, in canvas units; the middle cell sits at the page's centre.
    static constexpr float CellStepX = 200.0f;
    static constexpr float CellStepY = 240.0f;
    // The flashing run: a cell lights up for this long, until the run has lasted this long.
    static constexpr float FlashSeconds = 0.1f;
    static constexpr float FlashRunSeconds = 3.0f;

    static void Reflect(auto& t) {
        t.Field("itemPrefab", &TavrinSkinPageComponent::itemPrefab);
        t.Field("skinContainer", &TavrinSkinPageComponent::skinContainer);
    }

    // Fills the page with the cells of configs (at most nine), all of the kind type.
    void InitWith(const std::vector<SkinConfig>& configs, ItemType type);
    // Flashes random locked cells for three seconds, then frames the prize's cell and hands the
    // prize to callback.
    void ShowRandomSkinAnim(const SkinConfig& config, EndAction callback);

    // Set in the template: the cell's template under the game prefix, and the cells' parent.
    std::string itemPrefab = "Prefabs/SkinItemView";
    eng::Ref<eng::SceneObject> skinContainer;

    std::vector<SkinConfig> skinConfigs;
    std::vector<eng::Ref<TavrinSkinItemComponent>> cells;
    std::optional<SkinConfig> skinConfig;
    EndAction endAction;
    float totalAnimTime = 0;
    float currentDelayTime = 0;

  private:
    // One step of the run: the next random locked cell lights up, or the run ends on the prize.
    void ShowCellAnim();

    eng::Ref<TavrinSkinItemComponent> litCell_;
    bool running_ = false;
};

}  // namespace game
