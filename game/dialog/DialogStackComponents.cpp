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
    // The stack and what every dialog shares: the back key, the captions that are localization
    // terms.
    registry.Register<DialogManager, BackKeyPress, LocalizedText>();
    registry
        .Register<SettingComponent, PauseComponent, FailComponent, ReviveComponent, NoticeComponent,
                  TipsComponent, NewbieComponent, HelpComponent, TavrinDebugComponent, TavrinConfirmComponent,
                  TavrinRateComponent, LuckySpinComponent, Wheel, TavrinBonusComponent>();
    // The reward dialogs and the cross-promotion's pieces.
    registry.Register<GetItemComponent, GetItem3DComponent, LackDiamondsComponent, NativeAdsComponent,
                      ImportComponent, PlayerOtherComponent>();
}

}  // namespace game
