/*
 * Makes the reward and promotion components known to the type registry, then gives StoreMan a
 * callback that opens the item reward dialog, so StoreMan needs no call into dialog code.
 */
#include "game/dialog/RewardDialogs.h"

#include <utility>

#include "engine/scene/TypeRegistry.h"
#include "game/dialog/promo/ImportComponent.h"
#include "game/dialog/promo/PlayerOtherComponent.h"
#include "game/dialog/reward/GetItem3DComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/reward/LackDiamondsComponent.h"
#include "game/dialog/reward/NativeAdsComponent.h"
#include "game/rules/store/StoreMan.h"

namespace game {

void InstallRewardDialogs() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<GetItemComponent>();
    registry.Register<GetItem3DComponent>();
    registry.Register<LackDiamondsComponent>();
    registry.Register<NativeAdsComponent>();
    registry.Register<ImportComponent>();
    registry.Register<PlayerOtherComponent>();
    StoreMan::SetRewardPopup(
        [](const std::string& spritePath, const std::string& text, StoreMan::ResultAction endAction) {
            // endAction is passed without a move because it is needed again here: when no dialog
            // can be made, the requester gets false at once.
            if (!GetItemComponent::CreateAndPop(spritePath, text, endAction) && endAction) endAction(false);
        });
}

}  // namespace game
