#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "tools/atlas/Image.h"

namespace game {
class TavrinGameView;
}

namespace contactsheet {

// Plays a level's first moments in the real game scene and photographs the screen twice: at
// the start, once the first tool has slid in, and with every stage finished as the player
// leaves it: the dirt knocked off, the foam wiped away and the whole pane wiped clear (the
// wipe stage's look on, its mask full), the tools put away.
class LevelShooter {
  public:
    static constexpr const char* GameScene = "Tavrin_GameScene";
    static constexpr float FrameTime = 1.0f / 30.0f;
    // The node of a level template that holds its moving parts.
    static constexpr const char* MoversNode = "movers";

    struct Shots {
        atlas::Image start;
        atlas::Image clean;
    };

    // `scratchDir` holds the screenshots on their way from the screen to the sheet.
    LevelShooter(eng::Engine& engine, std::string scratchDir)
        : engine_(engine), scratchDir_(std::move(scratchDir)) {}

    std::optional<Shots> Shoot(int levelId, std::string& error);
    // A level with moving parts in motion: a picture at each of `seconds` after its first tool
    // has slid in (the level running, no finger on it). Answers an empty list, and no error,
    // for a level without moving parts.
    std::optional<std::vector<atlas::Image>> ShootMoving(int levelId, const std::vector<float>& seconds,
                                                         std::string& error);

    void StepSeconds(float seconds);
    // The next frame's whole window.
    std::optional<atlas::Image> Capture(const std::string& name, std::string& error);

  private:
    // Opens the game scene on a level and lets its first tool slide in; none (and why) when the
    // level does not start.
    game::TavrinGameView* Open(int levelId, std::string& error);

    eng::Engine& engine_;
    std::string scratchDir_;
};

}  // namespace contactsheet
