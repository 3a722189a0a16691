#pragma once
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "tools/atlas/Image.h"

namespace contactsheet {

// Photographs one dialog of the catalogue over a freshly started level, in a given language:
// the game scene is opened anew for every shot, so no dialog sees another's leftovers.
class DialogShooter {
  public:
    static constexpr const char* GameScene = "Tavrin_GameScene";
    static constexpr float FrameTime = 1.0f / 30.0f;
    // Long enough for the pop-in to settle and a tip to be fully in; short enough that the
    // revive countdown still runs.
    static constexpr float SettleSeconds = 0.8f;

    DialogShooter(eng::Engine& engine, std::string scratchDir)
        : engine_(engine), scratchDir_(std::move(scratchDir)) {}

    std::optional<atlas::Image> Shoot(const std::string& dialog, const std::string& language,
                                      std::string& error);

  private:
    void StepSeconds(float seconds);

    eng::Engine& engine_;
    std::string scratchDir_;
};

}  // namespace contactsheet
