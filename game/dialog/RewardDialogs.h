#pragma once

namespace game {

// Registers the reward dialogs' component types (item reward, 3D item, not enough diamonds,
// native-ad holder, cross-promotion icon, play-other button) and hands the item reward dialog
// to the rules as their reward pop-up. Safe to call more than once.
void InstallRewardDialogs();

}  // namespace game
