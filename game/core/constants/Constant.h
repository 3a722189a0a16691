#pragma once
#include <array>
#include <cstdint>

namespace game::Tavrin {

// The game's event names and tuning values. The static fields are the ones the debug panel
// may edit at run time.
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
    static inline float DirtyPercent = 0.96f;
    static inline float CleanerPercent = 0.97f;
    static inline float GlassPercent = 0.98f;
    // Reward multiplier by slot of the result screen's pointer, slot 0 at the centre.
    static inline std::array<int32_t, 4> MultiClaimIndex = {5, 4, 3, 2};
    // Lowest and highest multiplier shown in a diamond level's video-claim caption.
    static inline std::array<int32_t, 2> DiamondLevelRange = {5, 20};
    // Rows of (lowest value, highest value, chance in percent); the chances add up to 100.
    static inline std::array<std::array<int32_t, 3>, 5> DiamondLevelPossibility = {
        {{5, 7, 20}, {8, 10, 30}, {11, 13, 30}, {14, 16, 15}, {17, 20, 5}}};
    static inline float MoveSensitivity = 1.8f;
    static inline float MoveMaxOffset = 3.0f;
    static inline float RecoverMulti = 1.0f;
    static inline bool OpenBox = true;
    static inline bool LimitRadius = false;
    // Whether a finished stage points out the spots the player missed; a tester switch.
    static inline bool MissedSpotHint = true;
};

}  // namespace game::Tavrin
