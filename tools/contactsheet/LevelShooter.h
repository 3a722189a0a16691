#pragma once
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "tools/atlas/Image.h"

namespace contactsheet {

// Plays a level's first moments in the real game scene and photographs the screen twice: at
// the start, once the first tool has slid in, and with every stage finished as the player
// leaves it: the dirt knocked off, the foam wiped away and the whole pane wiped clear (the
// wipe stage's look on, its mask full), the tools put away.
class LevelShooter {
  public:
    static constexpr const char* GameScene = "Tavrin_GameScene";
    static constexpr float FrameTime = 1.0f / 30.0f;

    struct Shots {
        atlas::Image start;
        atlas::Image clean;
    };

    // `scratchDir` holds the screenshots on their way from the screen to the sheet.
    LevelShooter(eng::Engine& engine, std::string scratchDir)
        : engine_(engine), scratchDir_(std::move(scratchDir)) {}

    std::optional<Shots> Shoot(int levelId, std::string& error);

    void StepSeconds(float seconds);
    // The next frame's whole window.
    std::optional<atlas::Image> Capture(const std::string& name, std::string& error);

  private:
    eng::Engine& engine_;
    std::string scratchDir_;
};

}  // namespace contactsheet
