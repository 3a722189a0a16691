/*
 * Builds a page of skin cells from a list of configs and plays the random unlock's flashing over
 * them. InitWith fills the cell list, which ShowRandomSkinAnim cuts down to the locked cells, so
 * InitWith has to come first. The run is a timeline of callbacks that go through ShowCellAnim, and
 * running_ tells those left over after the end to do nothing. The prize is passed in before the
 * first flash, so the flashing has no say in what is won.
 */
#include "game/screens/store/TavrinSkinPageComponent.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"

namespace game {

void TavrinSkinPageComponent::InitWith(const std::vector<SkinConfig>& configs, ItemType type) {
    // The list is kept whole, even past the nine skins that get a cell; the store picks the prize
    // and checks for a finished page from it.
    skinConfigs = configs;
    eng::SceneObject* container = skinContainer ? skinContainer.Get() : &GetSceneObject();
    for (int32_t r = 0; r < ROW_COUNT; ++r) {
        for (int32_t c = 0; c < COL_COUNT; ++c) {
            const int32_t k = r * COL_COUNT + c;
            if (k >= static_cast<int32_t>(configs.size())) return;
            eng::SceneObject* cell = eng::Instantiate(AppConstant::GamePrefix() + itemPrefab, container);
            TavrinSkinItemComponent* item = cell ? cell->GetComponent<TavrinSkinItemComponent>() : nullptr;
            if (!item) {
                eng::Log::Error("TavrinSkinPageComponent: " + itemPrefab + " makes no skin cell");
                return;
            }
            item->itemType = type;
            item->itemIndex = k;
            item->skinConfig = configs[static_cast<size_t>(k)];
            item->Refresh();
            // The offsets centre the grid: k = 0 lands at (-200, 240), k = 4 at (0, 0) and k = 8
            // at (200, -240).
            if (auto* rect = cell->GetComponent<eng::RectTransform>())
                rect->SetAnchoredPosition({static_cast<float>(c) * CellStepX - CellStepX,
                                           CellStepY - static_cast<float>(r) * CellStepY});
            cell->GetTransform().SetLocalScale({1, 1, 1});
            cells.emplace_back(item);
        }
    }
}

void TavrinSkinPageComponent::ShowRandomSkinAnim(const SkinConfig& config, EndAction callback) {
    skinConfig = config;
    endAction = std::move(callback);
    totalAnimTime = 0;
    for (const auto& cell : cells)
        if (TavrinSkinItemComponent* item = cell.Get()) item->ShowSelect(false);
    // Only locked cells flash; the page keeps this shorter list from now on.
    std::vector<eng::Ref<TavrinSkinItemComponent>> locked;
    for (const auto& cell : cells)
        if (TavrinSkinItemComponent* item = cell.Get(); item && !item->IsOwned()) locked.push_back(cell);
    cells = std::move(locked);
    currentDelayTime = FlashSeconds;
    // Set before the first step, because that step clears it again when no cell is locked.
    running_ = true;
    ShowCellAnim();
    // Every next step on one timeline, so the run lasts its three seconds at any frame rate
    // instead of gaining a part of a frame at each step.
    eng::Sequence& steps = eng::Tweens::Sequence(*this);
    // The first step has just run at time 0, so callback k brings the total to about (k + 1) *
    // 0.1. It passes 3.0 near k = 30, and the spare callbacks leave room for float rounding.
    const int stepCount = static_cast<int>(FlashRunSeconds / FlashSeconds) + 2;
    for (int k = 1; k <= stepCount; ++k) {
        steps.InsertCallback(static_cast<float>(k) * FlashSeconds, [this] {
            if (!running_) return;
            if (TavrinSkinItemComponent* item = litCell_.Get()) item->ShowSelect(false);
            ShowCellAnim();
        });
    }
}

void TavrinSkinPageComponent::ShowCellAnim() {
    totalAnimTime += currentDelayTime;
    if (totalAnimTime <= FlashRunSeconds && !cells.empty()) {
        AudioPlayer::Instance()->PlayEffectByKey("scatter_1");
        // Nothing rules out the cell lit last, so the same one may flash twice in a row.
        litCell_ = cells[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(cells.size())))];
        if (TavrinSkinItemComponent* item = litCell_.Get()) item->ShowSelect(true);
        return;
    }
    running_ = false;
    if (!skinConfig) return;
    for (const auto& cell : cells) {
        TavrinSkinItemComponent* item = cell.Get();
        if (!item || !item->skinConfig || item->skinConfig->id != skinConfig->id) continue;
        item->ShowSelect(true);
        // Still locked here, so this takes the frame off again until the grant redraws it.
        item->Refresh();
        break;
    }
    eng::Log::Info("TavrinSkinPageComponent random skin:" + std::to_string(skinConfig->id));
    // The member is emptied before the call, so the action runs once per run and may itself set a
    // new one.
    if (EndAction end = std::exchange(endAction, nullptr)) end(*skinConfig);
}

}  // namespace game
