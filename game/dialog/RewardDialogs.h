#pragma once

namespace game {

// The text of the notice a video button opens when no video can be shown.
inline constexpr const char* NoVideoTerm = "no_video_info";

// Registers the reward dialogs' component types (item reward, 3D item, not enough diamonds,
// native-ad holder, cross-promotion icon, play-other button) and hands the rules the item reward
// dialog as their reward pop-up and the notice that no video is ready. Safe to call more than
// once.
void InstallRewardDialogs();

}  // namespace game
