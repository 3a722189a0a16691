/*
 * Rewards the player when the current stage's reading first gets half way and when it first passes
 * the threshold. Start looks up the stage tracker once; each Update clears the milestone flags if
 * the step has changed, samples the tool's place at intervals and then tests the reading. Both
 * milestones end in Reward, which plays a chime, pops twinkles over the glass and pulses the
 * progress bar.
 */
#include "game/cleaning/feel/MilestoneFeel.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioPlayer.h"
#include "game/cleaning/feel/PaneArea.h"
#include "game/cleaning/stage/CleaningStage.h"
#include "game/cleaning/stage/StageInPlay.h"

namespace game {

void MilestoneFeel::Start() {
    play = StageInPlay::Find(GetSceneObject().GetScene());
}

void MilestoneFeel::Update() {
    const StageInPlay* inPlay = play.Get();
    const CleaningStage* stage = inPlay ? inPlay->Stage() : nullptr;
    if (!stage) return;
    // This comes before the phase test, so a change of step reopens both milestones even while no
    // phase is in play.
    if (watchedStep != stage->Step()) {
        watchedStep = stage->Step();
        passedHalf = false;
        passedThreshold = false;
        trailCount = 0;
    }
    if (inPlay->CurrentPhase() == StageInPlay::Phase::None) return;
    // Where the tool has been lately is where the glass was just cleaned.
    sinceSample += eng::Time::DeltaTime();
    if (const eng::SceneObject* tool = stage->Tool(); tool && sinceSample >= TrailInterval) {
        // Starting again from zero drops any overshoot, so samples lie at least TrailInterval
        // apart rather than on an exact beat.
        sinceSample = 0;
        // The reach moves the sample from the tool's origin to the point that cleans: with the
        // spray stage's reach of {0, 5}, a sprayer at y = -3 is recorded at y = 2.
        toolTrail[trailNext] = tool->GetTransform().Position() + glm::vec3(stage->Traits().reach, 0);
        trailNext = (trailNext + 1) % TrailLength;
        trailCount = std::min(trailCount + 1, TrailLength);
    }
    const float reading = stage->GetProgressPercent();
    if (!passedHalf && reading >= HalfWay) {
        passedHalf = true;
        // A reading that leaps past both at once is rewarded once, as the threshold.
        if (!stage->PassedThreshold(reading)) Reward(false, *stage);
    }
    if (!passedThreshold && stage->PassedThreshold(reading)) {
        passedThreshold = true;
        // This matters when the threshold is passed with the reading still under HalfWay: the
        // lesser reward must not follow the greater one.
        passedHalf = true;
        Reward(true, *stage);
    }
}

void MilestoneFeel::Reward(bool threshold, const CleaningStage& stage) {
    ++rewards;
    eng::Log::Info(std::string("MilestoneFeel ") + (threshold ? "threshold" : "half way") + " of stage " +
                   std::to_string(static_cast<int>(stage.Step()) + 1));
    // Both milestones share one chime; half way plays it at pitch 1, the threshold at
    // ThresholdPitch.
    AudioPlayer::Instance()->PlayEffectByKey(ChimeKey, false, threshold ? ThresholdPitch : 1.0f, ChimeVolume);
    Twinkle(stage);
    GlowBar();
}

void MilestoneFeel::Twinkle(const CleaningStage& stage) {
    eng::Scene* scene = GetSceneObject().GetScene();
    // Without a sprite there are no twinkles, but the chime and the bar's pulse still happen.
    if (!scene || !twinkleSprite) return;
    // On the glass, a little in from its edges, however far out the tool may have been.
    const eng::Bounds pane = PaneArea::Of(stage);
    const glm::vec3 low = pane.min + glm::vec3(0.4f, 0.4f, 0);
    // A pane less than 0.8 across would put high below low, and clamp needs them in order. For a
    // side from 0 to 0.6, low is 0.4 and high would be 0.2, so high is raised to 0.4.
    const glm::vec3 high = glm::max(pane.max - glm::vec3(0.4f, 0.4f, 0), low);
    for (int i = 0; i < TwinkleCount; ++i) {
        // Around a recent place of the tool; without one, around the middle of the glass.
        glm::vec3 at = pane.Center();
        if (trailCount > 0)
            at = toolTrail[static_cast<size_t>(random.Range(0, static_cast<int>(trailCount)))];
        at += glm::vec3(random.Range(-1.1f, 1.1f), random.Range(-1.1f, 1.1f), 0);
        at = glm::clamp(at, low, high);
        // Set after the clamp, which also limits z to the pane's own depth and would undo it.
        at.z = TwinkleZ;
        eng::SceneObject* star = scene->CreateObject("Twinkle", &GetSceneObject());
        eng::Transform& t = star->GetTransform();
        t.SetPosition(at);
        t.SetLocalScale(glm::vec3(0.01f));
        auto* renderer = star->AddComponent<eng::SpriteRenderer>();
        renderer->sprite = twinkleSprite;
        renderer->sortingOrder = 2;
        const float size = random.Range(0.6f, 1.1f);
        // The stars pop one after another, 0.05 seconds apart: the fourth waits 0.15 seconds.
        const float delay = 0.05f * static_cast<float>(i);
        eng::Sequence& pop = eng::Tweens::Sequence(*star);
        pop.AppendInterval(delay);
        pop.Append(eng::Tweens::Scale(t, size, 0.2f).SetEase(eng::Ease::OutBack));
        pop.Join(eng::Tweens::LocalRotate(t, {0, 0, random.Range(60.0f, 120.0f)}, 0.55f,
                                          eng::RotateMode::FastBeyond360));
        pop.Append(eng::Tweens::Scale(t, 0.01f, 0.35f).SetEase(eng::Ease::InQuad));
        pop.AppendCallback([s = eng::Ref<eng::SceneObject>(star)] {
            eng::SceneObject* o = s.Get();
            if (eng::Scene* current = o ? o->GetScene() : nullptr) current->Destroy(o);
        });
    }
}

void MilestoneFeel::GlowBar() {
    eng::UiImage* fill = bar.Get();
    eng::SceneObject* barObject = fill ? fill->GetSceneObject().Parent() : nullptr;
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!barObject || !scene) return;
    // The halo is built on the first reward that finds a bar and reused by later ones.
    if (!glow) {
        // A warm halo behind the bar: the first child draws first.
        eng::SceneObject* halo = scene->CreateObject("Glow", barObject);
        halo->SetLayer(barObject->Layer());
        auto* rect = halo->AddComponent<eng::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        // With the anchors on the bar's corners, this is added to the bar's size: a 400 x 40 bar
        // gets a 436 x 70 halo.
        rect->SetSizeDelta({36, 30});
        rect->SetAnchoredPosition({0, 0});
        glow = halo->AddComponent<eng::UiImage>();
        glow->sprite = glowSprite;
        glow->raycastTarget = false;
        halo->SetAsFirstSibling();
    }
    eng::UiImage* image = glow.Get();
    // The second milestone can come while the first one's pulse is still running; two sequences
    // would then both write the alpha.
    eng::Tweens::KillTweensOf(*image);
    image->color = eng::Color(1.0f, 0.93f, 0.45f, 0.0f);
    eng::Sequence& pulse = eng::Tweens::Sequence(*image);
    auto alpha = [image](float a) { image->color.a = a; };
    pulse.Append(eng::Tweens::To(
        *image, [image] { return image->color.a; }, alpha, 0.9f, 0.15f));
    pulse.Append(eng::Tweens::To(
                     *image, [image] { return image->color.a; }, alpha, 0.0f, 0.6f)
                     .SetEase(eng::Ease::InQuad));
    eng::Transform& barTransform = barObject->GetTransform();
    eng::Tweens::KillTweensOf(*barObject);
    // A punch killed midway can leave the bar stretched, and the next punch would start from that
    // size. The scale is therefore put back first, which fixes the bar's resting scale at 1.
    barTransform.SetLocalScale(glm::vec3(1));
    eng::Tweens::PunchScale(barTransform, glm::vec3(0.08f, 0.12f, 0), 0.4f, 6, 0.5f);
}

}  // namespace game
