#pragma once
#include <array>
#include <cstdint>

#include "engine/core/RunState.h"
#include "game/core/constants/Tuning.h"

namespace game::Tavrin {

// The game's event names and tuning values. What the debug panel may change during a run is the
// run's Tuning (CurrentTuning, ChangeTuning).
class Constant {
  public:
    Constant() = delete;

    static constexpr const char* GameHide = "GameHide";
    static constexpr const char* UpdateSkin = "UpdateSkin";
    static constexpr const char* UpdateEggSkin = "UpdateEggSkin";
    static constexpr const char* UpdateDiamonds = "UpdateDiamonds";
    static constexpr const char* UpdateItem = "UpdateItem";
    static constexpr const char* OpenKeyBox = "OpenKeyBox";
    static constexpr const char* LevelUpdate = "LevelUpdate";
    static constexpr const char* PlayerTriggerBox = "PlayerTriggerBox";
    static constexpr const char* PlayerTriggerItem = "PlayerTriggerItem";
    static constexpr const char* BendStart = "BendStart";
    static constexpr const char* BendEnd = "BendEnd";

    // Diamonds paid for a rewarded video watched for diamonds.
    static constexpr int32_t WatchAdsDiamonds = 500;
    static constexpr int32_t DayInSeconds = 86400;

    // Fractions at which the scrape, spray and wipe stages are complete.
    static constexpr float DirtyPercent = 0.96f;
    static constexpr float CleanerPercent = 0.97f;
    static constexpr float GlassPercent = 0.98f;
    // The missed-dirt hint: once a stage reads past DirtHintFrom and the finger has rested for
    // DirtHintStillSeconds, the dirt still on the pane glows softly until the finger moves
    // (unless the run's tuning turns it off).
    static constexpr float DirtHintFrom = 0.8f;
    static constexpr float DirtHintStillSeconds = 3.0f;
    // Reward multiplier by slot of the result screen's pointer, slot 0 at the centre.
    static constexpr std::array<int32_t, 4> MultiClaimIndex = {5, 4, 3, 2};
    // Lowest and highest multiplier shown in a diamond level's video-claim caption.
    static constexpr std::array<int32_t, 2> DiamondLevelRange = {5, 20};
    // Rows of (lowest value, highest value, chance in percent); the chances add up to 100.
    static constexpr std::array<std::array<int32_t, 3>, 5> DiamondLevelPossibility = {
        {{5, 7, 20}, {8, 10, 30}, {11, 13, 30}, {14, 16, 15}, {17, 20, 5}}};

    // This run's tuning; with no engine run, the tuning every run starts from.
    static const Tuning& CurrentTuning() { return eng::RunState::Read<Tuning>(); }
    // This run's tuning to change; none (a wiring error) with no engine run.
    static Tuning* ChangeTuning() {
        return eng::RunState::Require<Tuning>("Constant: no engine run to change the tuning of");
    }
};

}  // namespace game::Tavrin
