/*
 * Runs the chest room from its creation to its payout. InitWith resets the counters kept in
 * GameMan, rolls the pool and builds the grid; after that an OpenKeyBox event raises the opened
 * count and UpdateKey chooses which button to show. Chests also report to OnChestOpened, which
 * gathers their positions for the closing flight. Closing goes through ShowClaimAnim, which pays
 * when the first icon lands and closes the room after the flight. GameMan holds the keys, opened
 * count and diamonds, so these must be reset before the chests appear.
 */
#include "game/screens/chest/TavrinBoxComponent.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/routine/RoutineWait.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SetActive.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SetText.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/constants/Constant.h"
#include "game/data/player/PlayerMan.h"
#include "game/dialog/DialogManager.h"
#include "game/effects/EffectMan.h"
#include "game/rules/GameMan.h"
#include "game/rules/store/StoreMan.h"
#include "game/screens/chest/TavrinBoxItemComponent.h"

namespace game {
namespace {

// The parameters are taken by value because they must outlive the wait; references could dangle
// once the caller has returned. The room is looked up again afterwards, since it may have gone in
// the meantime.
eng::Routine CloseAfter(eng::Ref<TavrinBoxComponent> room, float seconds, std::function<void()> endAction) {
    co_await eng::Wait(seconds);
    if (room.Get() && endAction) endAction();
}

}  // namespace

void TavrinBoxComponent::CreateAndPop(Action callback) {
    TavrinBoxComponent* room = InstantiateView<TavrinBoxComponent>(ViewPath);
    if (!room) {
        // Without the room there is nothing to win; the caller still moves on.
        if (callback) callback();
        return;
    }
    // Filled before Popup, so the room has its rewards, keys and chests by the time it is shown.
    room->InitWith(std::move(callback));
    room->Popup();
}

TavrinBoxComponent* TavrinBoxComponent::instance() {
    // The run's dialog stack holds what is shown; the newest room is the open one.
    const DialogManager* dialogs = DialogManager::Existing();
    if (!dialogs) return nullptr;
    // Walks from the top of the stack down, so a room is still found when another dialog lies over
    // it.
    for (auto view = dialogs->dialogStack.rbegin(); view != dialogs->dialogStack.rend(); ++view) {
        if (eng::SceneObject* object = view->Get()) {
            if (auto* room = object->GetComponent<TavrinBoxComponent>()) return room;
        }
    }
    return nullptr;
}

void TavrinBoxComponent::InitWith(Action callback) {
    SetCloseAction(std::move(callback));
    GameMan* rules = GameMan::Instance();
    // GameMan outlives the room: diamonds left from an earlier one would be paid again at the
    // close.
    rules->giftDiamonds = 0;
    configs = rules->GetBoxRewards();
    // The room also keeps its own list, whose front entry stays the mark by which OnChestOpened
    // recognises the top reward.
    rules->boxConfigs = configs;
    rules->unlockBoxCount = 0;
    ShowTopReward();
    // Must be set before UpdateKey below, which colours the icons and picks the button from this
    // count.
    rules->currentKeyCount = KEY_COUNT;
    eng::SetActive(ndWatchAds, false);
    ShowTableView();
    UpdateKey();
    if (configs.empty()) {
        eng::Log::Error("ChestRoom: opened with no rewards to draw");
        return;
    }
    eng::Log::Info("ChestRoom: opened, top reward " + configs.front().Describe());
}

void TavrinBoxComponent::ShowTopReward() {
    eng::UiImage* image = spTopReward.Get();
    if (!image || configs.empty()) return;
    const BoxConfig& top = configs.front();
    image->sprite = eng::Resources::Load<eng::Sprite>(top.GetSprite());
    image->SetNativeSize();
    const bool diamonds = top.type == ItemType::DIAMOND;
    const float scale = diamonds ? TopDiamondScale : TopSkinScale;
    image->GetTransform().SetLocalScale({scale, scale, 1});
    // A skin is its own prize; diamonds say how many.
    eng::SetText(lbTopCount, TavrinBoxItemComponent::CountText(top.count));
    eng::SetActive(lbTopCount, diamonds);
}

void TavrinBoxComponent::ShowTableView() {
    eng::SceneObject* container = ndContainer.Get();
    if (!container) {
        eng::Log::Error(std::string(ViewPath) + ": no ndContainer for the chests");
        return;
    }
    const auto chest =
        eng::Resources::Load<eng::Template>(AppConstant::GamePrefix() + TavrinBoxItemComponent::ViewPath);
    if (!chest) return;
    cells.clear();
    // Column by column, from the bottom left.
    for (int32_t i = 0; i < COL_COUNT; ++i) {
        for (int32_t j = 0; j < ROW_COUNT; ++j) {
            eng::SceneObject* cell = eng::Instantiate(*chest, container);
            if (!cell) continue;
            // Column 2, row 1 gives 2 * 3 + 1, so that cell is Chest7.
            cell->SetName("Chest" + std::to_string(i * ROW_COUNT + j));
            // Subtracting one centres a grid of three: the columns and rows sit at -175, 0 and
            // 175, and Chest7 lands at (175, 0). Another grid size would need another offset.
            const glm::vec2 at{static_cast<float>(i - 1) * CellSpacing,
                               static_cast<float>(j - 1) * CellSpacing};
            if (auto* rect = cell->GetComponent<eng::RectTransform>()) {
                rect->SetAnchoredPosition(at);
            } else {
                cell->GetTransform().SetLocalPosition({at, 0});
            }
            cell->GetTransform().SetLocalScale({1, 1, 1});
            if (auto* item = cell->GetComponent<TavrinBoxItemComponent>()) item->ShowClosed();
            cells.emplace_back(cell);
        }
    }
}

void TavrinBoxComponent::Awake() {
    openKeyBox_ = EventSubscription(Tavrin::Constant::OpenKeyBox, this, &TavrinBoxComponent::OnOpenKeyBox);
}

void TavrinBoxComponent::OnOpenKeyBox(const TTEvent& /*e*/) {
    // Counted before UpdateKey, so the ninth chest already reads as nine there and brings up the
    // completed button instead of the video.
    GameMan::Instance()->unlockBoxCount += 1;
    UpdateKey();
}

void TavrinBoxComponent::UpdateKey() {
    GameMan* rules = GameMan::Instance();
    for (size_t k = 0; k < keyIcons.size(); ++k) {
        if (eng::UiImage* key = keyIcons[k].Get()) {
            // Icons light from the first: with two keys left, icons 0 and 1 are white and icon 2
            // is dim.
            key->color =
                static_cast<int32_t>(k) < rules->currentKeyCount ? eng::Color::White() : SpentKeyTint;
        }
    }
    // Both are hidden first, so at most one shows however often this runs. With no keys left,
    // three or six opened chests bring the video button and nine the completed one.
    eng::SetActive(ndWatchAds, false);
    eng::SetActive(ndAllCompleted, false);
    if (rules->currentKeyCount > 0) return;
    if (rules->unlockBoxCount < BoxCount) {
        eng::SetActive(ndWatchAds, true);
    } else {
        eng::SetActive(ndAllCompleted, true);
    }
}

void TavrinBoxComponent::OnChestOpened(const glm::vec3& world, const BoxConfig& reward) {
    // Kept as a running sum; FlightSource divides it by effectCount, so the two must change
    // together.
    effectPos += world;
    effectCount += 1;
    // The top reward is the only skin of the pool and the only 500 diamonds.
    if (!configs.empty() && reward.type == configs.front().type && reward.count == configs.front().count) {
        eng::Log::Info("ChestRoom: the top reward is won");
        eng::SetActive(ndTopWon, true);
    }
}

glm::vec3 TavrinBoxComponent::FlightSource() const {
    if (effectCount > 0) return effectPos / static_cast<float>(effectCount);
    // No chest opened: the flight (of nothing) starts from the middle chest, the grid's centre.
    if (eng::SceneObject* container = ndContainer.Get()) return container->GetTransform().Position();
    return GetTransform().Position();
}

void TavrinBoxComponent::WatchAdsClicked() {
    PlayButtonSound();
    if (isWatching || isClaiming) return;
    StoreMan* store = StoreMan::Instance();
    // Set before the request because the answer can come inside the call, as when no video is
    // ready. Set afterwards, it would stay true and block the button.
    isWatching = true;
    eng::Log::Info("ChestRoom: key video asked for");
    store->CheckAndShowRewardVideo(KeyVideoName, [self = eng::Ref<TavrinBoxComponent>(this)](bool watched) {
        TavrinBoxComponent* room = self.Get();
        if (!room) return;
        room->isWatching = false;
        if (!watched) {
            eng::Log::Info("ChestRoom: key video not watched, no keys");
            return;
        }
        // Assigned rather than added, so a watched video leaves exactly three keys.
        GameMan::Instance()->currentKeyCount = KEY_COUNT;
        eng::Log::Info("ChestRoom: three more keys");
        room->UpdateKey();
    });
}

void TavrinBoxComponent::CloseClicked() {
    PlayButtonSound();
    ShowClaimAnim(GameMan::Instance()->giftDiamonds, [self = eng::Ref<TavrinBoxComponent>(this)] {
        if (TavrinBoxComponent* room = self.Get()) room->Close();
    });
}

void TavrinBoxComponent::AllCompletedClicked() {
    // Shares the close path, so pressing both buttons still starts a single payout.
    CloseClicked();
}

void TavrinBoxComponent::ShowClaimAnim(int32_t amount, Action endAction) {
    if (isClaiming) return;
    // No method here lowers this again, so a room pays at most once and stays busy until it
    // closes.
    isClaiming = true;
    const glm::vec3 source = FlightSource();
    eng::SceneObject* end = endEffect.Get();
    // Without an end marker the icons fly to where they started, and the payment still goes
    // through.
    const glm::vec3 target = end ? end->GetTransform().Position() : source;
    eng::Log::Info("ChestRoom: paying " + std::to_string(amount) + " diamonds from " +
                   std::to_string(effectCount) + " chests");
    const auto icon =
        eng::Resources::Load<eng::Template>(AppConstant::GamePrefix() + EffectMan::DiamondViewPath);
    // Holds a copy of the amount and nothing of the room, so it can still pay after the room is
    // gone.
    auto pay = [amount] { PlayerMan::Instance()->AddDiamonds(amount, "pass", "none", 0, true); };
    EffectMan::Instance()->Play(0, icon, source, target, FlightIcons,
                                [self = eng::Ref<TavrinBoxComponent>(this), pay, endAction](int32_t what) {
                                    if (what == EffectMan::FirstLanded) {
                                        // Paid whether or not the room is still there to see it.
                                        pay();
                                        return;
                                    }
                                    if (TavrinBoxComponent* room = self.Get()) {
                                        // Closing waits for a later report than the first landing,
                                        // so the remaining icons can arrive before the delay
                                        // begins.
                                        eng::StartRoutine(*room, CloseAfter(self, CloseDelay, endAction));
                                    }
                                });
}

}  // namespace game
