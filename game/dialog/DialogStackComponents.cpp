#include "game/dialog/DialogStackComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/dialog/BackKeyPress.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/LocalizedText.h"
#include "game/dialog/bonus/TavrinBonusComponent.h"
#include "game/dialog/confirm/TavrinConfirmComponent.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "game/dialog/fail/FailComponent.h"
#include "game/dialog/help/HelpComponent.h"
#include "game/dialog/luckyspin/LuckySpinComponent.h"
#include "game/dialog/luckyspin/Wheel.h"
#include "game/dialog/newbie/NewbieComponent.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/pause/PauseComponent.h"
#include "game/dialog/promo/ImportComponent.h"
#include "game/dialog/promo/PlayerOtherComponent.h"
#include "game/dialog/rate/TavrinRateComponent.h"
#include "game/dialog/revive/ReviveComponent.h"
#include "game/dialog/reward/GetItem3DComponent.h"
#include "game/dialog/reward/GetItemComponent.h"
#include "game/dialog/reward/LackDiamondsComponent.h"
#include "game/dialog/reward/NativeAdsComponent.h"
#include "game/dialog/settings/SettingComponent.h"
#include "game/dialog/tips/TipsComponent.h"

namespace game {

void RegisterDialogStackComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<DialogManager>();
    registry.Register<BackKeyPress>();
    // The captions of dialogs and screens that are localization terms.
    registry.Register<LocalizedText>();
    registry.Register<SettingComponent>();
    registry.Register<PauseComponent>();
    registry.Register<FailComponent>();
    registry.Register<ReviveComponent>();
    registry.Register<NoticeComponent>();
    registry.Register<TipsComponent>();
    registry.Register<NewbieComponent>();
    registry.Register<HelpComponent>();
    registry.Register<TavrinDebugComponent>();
    registry.Register<TavrinConfirmComponent>();
    registry.Register<TavrinRateComponent>();
    registry.Register<LuckySpinComponent>();
    registry.Register<Wheel>();
    registry.Register<TavrinBonusComponent>();
    // The reward dialogs and the cross-promotion's pieces.
    registry.Register<GetItemComponent>();
    registry.Register<GetItem3DComponent>();
    registry.Register<LackDiamondsComponent>();
    registry.Register<NativeAdsComponent>();
    registry.Register<ImportComponent>();
    registry.Register<PlayerOtherComponent>();
}

}  // namespace game
