#include "game/dialog/RewardDialogs.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Loc.h"
#include "game/dialog/notice/NoticeComponent.h"
#include "game/dialog/reward/GetItemComponent.h"

namespace game {

void ShowRewardPopup(const std::string& spritePath, const std::string& text,
                     GameHooks::ResultAction endAction) {
    if (!GetItemComponent::CreateAndPop(spritePath, text, endAction) && endAction) endAction(false);
}

void ShowNoVideoNotice(const std::string& rewardName) {
    // A player tapping a video button again while the notice is up gets no second one.
    static eng::Ref<NoticeComponent> shown;
    if (shown) return;
    eng::Log::Info("no video for \"" + rewardName + "\": the player is told");
    shown.Reset(NoticeComponent::CreateAndPopYes(eng::Loc::Text(NoVideoTerm), nullptr));
}

}  // namespace game
