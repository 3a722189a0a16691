#pragma once
#include <nlohmann/json.hpp>

// Each measurement runs in a process of its own (so memory and caches start cold and the peak
// belongs to one measurement) and answers JSON with "ok" and, when not ok, "error".
namespace scenarios {

// The bot plays `levels` levels from level `first`; frames in play are grouped by stage.
nlohmann::json Stages(int width, int height, int levels, int first = 1);
// Spraying one patch of the pane for `seconds` (a minute in the full run), then the frames
// after it, bubbles and all.
nlohmann::json Spray(int width, int height, float seconds);
// Reward flights of ten diamond icons over the game screen, one after the other.
nlohmann::json Flight(int width, int height);
// The skin store opened over the level on a full page of owned skins, its pages swiped back and
// forth: the frames while it is open.
nlohmann::json Store(int width, int height);
// The chest room over the level with all nine chests open, closed three times over: the frames
// of its payout flight of ten diamond icons.
nlohmann::json ChestRoom(int width, int height);
// The game scene reloaded on each of the levels in turn, from the request to the first frame
// that shows the new level.
nlohmann::json LevelLoads(int width, int height, int levels);
// The player record saved again and again: serialisation and the committed write; then the same
// with a tenth of BenchReport::BigRecordEntries and with all of them in one map.
nlohmann::json Saves();
// Starts the game as the player's copy does and reports the monotonic clock at the end of the
// first frame in which the level takes touches.
nlohmann::json StartupChild();
// The bot plays the levels in order; reports what it won and the process's peak memory.
nlohmann::json BotRun(int width, int height, int levels);

// The game scene loaded on level 5, on the last level and on level 5 twice more: the graphics
// memory of each by name, and what differs from the first visit of level 5.
nlohmann::json LevelSwaps(int width, int height, int levels);

}  // namespace scenarios
