#pragma once
#include "game/core/quality/GraphicsPreset.h"
#include "game/core/singleton/SceneSingleton.h"

namespace game {

// The graphics preset of this run, kept by a manager of the run's scene: the loading screen
// chooses it by the device's memory, the spray stage reads how many bubbles it may keep. Until
// start-up chooses, the run has the best preset; a new engine run starts from it again.
class GraphicsQuality : public SceneSingleton<GraphicsQuality> {
    ENG_COMPONENT("GraphicsQuality")
  public:
    static void Reflect(auto& /*t*/) {}

    const GraphicsPreset& Preset() const { return preset_; }
    void Select(const GraphicsPreset& preset) { preset_ = preset; }

  private:
    GraphicsPreset preset_ = GraphicsPreset::ForLevel(5);
};

}  // namespace game
