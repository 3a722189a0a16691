#include "game/dialog/RewardDialogs.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/text/Loc.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/promo/ImportComponent.h"
#include "game/dialog/promo/PlayerOtherComponent.h"
#include "game/dialog/reward/GetItem3DComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/reward/LackDiamondsComponent.h"
#include "game/dialog/reward/NativeAdsComponent.h"
#include "game/rules/store/StoreMan.h"

namespace game {
namespace {

// One notice at a time: a player tapping a video button again while it is up gets no second one.
void ShowNoVideoNotice(const std::string& rewardName) {
    static eng::Ref<NoticeComponent> shown;
    if (shown) return;
    eng::Log::Info("no video for \"" + rewardName + "\": the player is told");
    shown.Reset(NoticeComponent::CreateAndPopYes(eng::Loc::Text(NoVideoTerm), nullptr));
}

}  // namespace

void InstallRewardDialogs() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<GetItemComponent>();
    registry.Register<GetItem3DComponent>();
    registry.Register<LackDiamondsComponent>();
    registry.Register<NativeAdsComponent>();
    registry.Register<ImportComponent>();
    registry.Register<PlayerOtherComponent>();
    registry.Register<NoticeComponent>();
    StoreMan::SetRewardPopup(
        [](const std::string& spritePath, const std::string& text, StoreMan::ResultAction endAction) {
            if (!GetItemComponent::CreateAndPop(spritePath, text, endAction) && endAction) endAction(false);
        });
    StoreMan::SetNoVideoNotice(ShowNoVideoNotice);
}

}  // namespace game
