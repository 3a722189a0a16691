#pragma once
#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/constants/CleanStep.h"

namespace game {

class TavrinGameView;

// By the progress bar: one mark for each stage the level plays (scrape, spray, wipe; a level may
// start at the spray or the wipe), so a bar that starts again at 0 % reads as the next stage, not
// a setback. The stage being played is lit, the ones done are ticked, those ahead wait dimmed.
// It reads the level view once a frame and changes only what changed.
class StageMarks : public eng::Component {
    ENG_COMPONENT("StageMarks")
  public:
    enum class MarkState { Absent, Ahead, Playing, Done };

    // Units between the centres of neighbouring marks.
    static constexpr float Spacing = 70.0f;
    static constexpr float PlayingScale = 1.2f;
    static constexpr float GrowSeconds = 0.3f;
    // A mark ticked pops from this scale back to its own.
    static constexpr float TickPopScale = 1.45f;
    static constexpr float TickPopSeconds = 0.35f;
    static constexpr eng::Color PlayingBadge{1.0f, 0.72f, 0.12f, 1.0f};
    static constexpr eng::Color AheadBadge{0.106f, 0.165f, 0.29f, 0.55f};
    static constexpr eng::Color PlayingRing{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr eng::Color AheadRing{1.0f, 1.0f, 1.0f, 0.35f};
    static constexpr eng::Color AheadIcon{1.0f, 1.0f, 1.0f, 0.6f};
    static constexpr eng::Color DoneLink{0.25f, 0.81f, 0.23f, 1.0f};
    static constexpr eng::Color AheadLink{1.0f, 1.0f, 1.0f, 0.35f};

    // Set in the template: the marks of the three stages in order, each with the children
    // "Ring", "Badge", "Icon" (images) and "Tick"; and the two rails that join shown neighbours.
    std::vector<eng::Ref<eng::SceneObject>> marks;
    std::vector<eng::Ref<eng::SceneObject>> links;

    static void Reflect(auto& t) {
        t.Field("marks", &StageMarks::marks);
        t.Field("links", &StageMarks::links);
    }

    void LateUpdate() override;

    // What the mark of a stage shows now.
    MarkState Shown(CleanStep step) const { return shown_[static_cast<size_t>(step)]; }
    // What it should show for the view's level as it stands.
    static MarkState StateOf(const TavrinGameView& view, CleanStep step);

  private:
    // Shows the marks of the level's stages side by side, the last one on the component's own
    // place (the row's right end), joined by rails.
    void LayOut(const TavrinGameView& view);
    void Show(size_t index, MarkState state);
    void ShowLinks();

    std::array<MarkState, 3> shown_{};
    bool laidOut_ = false;
};

}  // namespace game
