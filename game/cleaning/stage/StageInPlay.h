#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {
class Scene;
}

namespace game {

class CleaningStage;

// Which stage the level is on and how far it has come, as the level view last said. The view
// writes it as its flow moves on; what dresses up the play (the milestone feel, the hints) reads
// it after the view's step and never reaches the view itself. One a game scene, on the view.
class StageInPlay : public eng::Component {
    ENG_COMPONENT("StageInPlay")
  public:
    enum class Phase {
        // No stage is being played: the level is not built yet, is won or lost, or paused.
        None,
        // The player cleans the stage.
        Cleaning,
        // The stage came perfectly clean and moves on by itself in a moment.
        Spotless,
    };

    static void Reflect(auto& /*t*/) {}

    // The stage the level is on, whatever the phase; none before the level is built or when the
    // level leaves that stage out.
    CleaningStage* Stage() const { return stage_.Get(); }
    Phase CurrentPhase() const { return phase_; }
    // The stage, while the player cleans it.
    CleaningStage* Cleaning() const { return phase_ == Phase::Cleaning ? stage_.Get() : nullptr; }

    // The level view's: the stage it is on now and the phase of its play.
    void Set(CleaningStage* stage, Phase phase);

    // The scene's record, for a reader to keep from its start on: the level view adds it as it is
    // created, before anything of the scene starts. None in a scene without a level view.
    static StageInPlay* Find(const eng::Scene* scene);

  private:
    eng::Ref<CleaningStage> stage_;
    Phase phase_ = Phase::None;
};

}  // namespace game
