#pragma once
#include <string>

#include "game/core/hooks/GameHooks.h"

namespace game {

// The text of the notice a video button opens when no video can be shown.
inline constexpr const char* NoVideoTerm = "no_video_info";

// What the rules show through the run's hooks (GameHooks::rewardPopup and ::noVideoNotice): the
// item reward dialog as the reward pop-up, whose end action hears false when it cannot open, so
// the reward is still paid; and the notice that no video is ready, one at a time.
void ShowRewardPopup(const std::string& spritePath, const std::string& text,
                     GameHooks::ResultAction endAction);
void ShowNoVideoNotice(const std::string& rewardName);

}  // namespace game
