#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/core/constants/CleanStep.h"
#include "game/effects/frames/DottedLine.h"

namespace game {

class CleaningStage;
class StageInPlay;

// The first time the player meets a kind of stage, a hand slides along a dotted path over the
// pane, showing the stroke, until the player's first touch. The dots pop in along the path and
// then march along it towards its end (DotMarch), so the picture reads as a direction; after that touch the
// kind counts as guided (StageGuide) and the hint never shows for it again. It watches the stage in
// play (StageInPlay): one being cleaned whose tool has slid in, with no finger down yet, gets the hint.
class FirstStrokeHint : public eng::Component {
    ENG_COMPONENT("FirstStrokeHint")
  public:
    // Seconds after a stage starts before the hint shows: its tool slides in first.
    static constexpr float ShowDelay = 0.7f;
    // World units a second the hand moves along the path, and the rest between two rounds.
    static constexpr float HandSpeed = 4.5f;
    static constexpr float RoundPause = 0.6f;
    // Depth of the hint, nearer the viewer than every tool at rest.
    static constexpr float HintZ = -4.0f;
    // The path's dots: their scale and the world distance between two of them.
    static constexpr float DotSize = 0.75f;
    static constexpr float DotSpacing = 0.35f;

    std::shared_ptr<eng::Sprite> handSprite;
    // One dot of the path.
    std::shared_ptr<eng::Template> dot;

    static void Reflect(auto& t) {
        t.Field("handSprite", &FirstStrokeHint::handSprite);
        t.Field("dot", &FirstStrokeHint::dot);
    }

    void Start() override;
    void Update() override;

    bool IsShowing() const { return showing.has_value(); }
    // The hand, while the hint shows.
    eng::SceneObject* Hand() const { return hand.Get(); }
    // The dotted path, while the hint shows.
    const DottedLine* Trail() const { return trail.Get(); }
    // The stroke over the stage's pane: a wide zigzag from its upper left down to its lower right.
    static std::vector<glm::vec3> StrokePath(const CleaningStage& stage);

  private:
    void Show(const CleaningStage& stage);
    void Hide();
    static bool TouchBegan();

    eng::Ref<StageInPlay> play;
    std::optional<CleanStep> watchedStep;
    float watchedSince = 0;
    // This stage has had its chance: the hint showed and was answered, or a finger came first.
    bool settled = false;
    std::optional<CleanStep> showing;
    eng::Ref<eng::SceneObject> hand;
    eng::Ref<DottedLine> trail;
    eng::Ref<eng::Tween> handMotion;
};

}  // namespace game
