#include "game/dialog/DialogStackComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "game/dialog/BackKeyPress.h"
#include "game/dialog/DialogManager.h"
#include "game/dialog/LocalizedText.h"
#include "game/dialog/debug/TavrinDebugComponent.h"
#include "game/dialog/fail/FailComponent.h"
#include "game/dialog/help/HelpComponent.h"
#include "game/dialog/newbie/NewbieComponent.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/pause/PauseComponent.h"
#include "game/dialog/revive/ReviveComponent.h"
#include "game/dialog/settings/SettingComponent.h"
#include "game/dialog/tips/TipsComponent.h"

namespace game {

void RegisterDialogStackComponents() {
    auto& registry = eng::TypeRegistry::Instance();
    registry.Register<DialogManager>();
    registry.Register<BackKeyPress>();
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
}

}  // namespace game
