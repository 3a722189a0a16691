/*
 * Runs a small state machine over the current clean step: wait, show, settled. A change of step
 * restarts the wait; a touch during it settles the step without help, and a touch while the hint
 * shows settles it and marks the kind as guided. Show builds the dotted trail and the looping hand
 * as children of this object, and Hide takes both down, so each Show must be paired with a Hide.
 */
#include "game/cleaning/hint/FirstStrokeHint.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/feel/PaneArea.h"
#include "game/cleaning/hint/StageGuide.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/effects/frames/DotMarch.h"

namespace game {
namespace {

const char* KindName(CleanStep kind) {
    switch (kind) {
        case CleanStep::Step1:
            return "scrape";
        case CleanStep::Step2:
            return "spray";
        case CleanStep::Step3:
            return "wipe";
    }
    return "?";
}

}  // namespace

bool FirstStrokeHint::TouchBegan() {
    const eng::Input* input = eng::Services::Get<eng::Input>();
    return input && input->AnyBegan();
}

void FirstStrokeHint::Update() {
    const TavrinGameView* view = TavrinGameView::instance.Get();
    const float now = eng::Time::TimeSinceStart();
    // Leaving play takes the hint down without marking the kind as guided, since no touch has
    // answered it.
    if (!view || view->gameStep != GameStep::Start) {
        if (showing) Hide();
        return;
    }
    // watchedStep starts empty, so the first step seen also counts as a change and starts the
    // delay.
    if (watchedStep != view->cleanStep) {
        if (showing) Hide();
        watchedStep = view->cleanStep;
        watchedSince = now;
        settled = false;
    }
    if (settled) return;
    const CleanStep kind = view->cleanStep;
    if (showing) {
        if (!TouchBegan()) return;
        Hide();
        settled = true;
        StageGuide::MarkGuided(kind);
        eng::Log::Info(std::string("FirstStrokeHint ") + KindName(kind) + " guided");
        return;
    }
    if (TouchBegan()) {
        // The player found the stroke without help; the hint waits for the next stage of the kind.
        settled = true;
        return;
    }
    // The delay is measured from the change of step. Touches are checked before it, so an early
    // one settles the step even while the tool is still sliding in.
    if (now - watchedSince < ShowDelay) return;
    if (StageGuide::IsGuided(kind)) {
        settled = true;
        return;
    }
    Show(kind, *view);
}

std::vector<glm::vec3> FirstStrokeHint::StrokePath(const TavrinGameView& view) {
    const eng::Bounds box = PaneArea::Of(view);
    const glm::vec3 centre = box.Center();
    const glm::vec3 half = box.Extents();
    const float x = half.x * 0.6f;
    const float y = half.y * 0.4f;
    // For a box with half extents 2.5 by 3.2, x is 1.5 and y is 1.28, giving corners (-1.5, 1.28),
    // (1.5, 0.45), (-1.5, -0.45) and (1.5, -1.28) about the centre.
    std::vector<glm::vec3> path{{-x, y, 0}, {x, y * 0.35f, 0}, {-x, -y * 0.35f, 0}, {x, -y, 0}};
    for (glm::vec3& p : path) p = glm::vec3(centre.x + p.x, centre.y + p.y, HintZ);
    return path;
}

void FirstStrokeHint::Show(CleanStep kind, const TavrinGameView& view) {
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!scene) return;
    // Set only once a scene is known; otherwise Update would take the hint as visible and wait for
    // a touch to answer it.
    showing = kind;
    const std::vector<glm::vec3> path = StrokePath(view);

    eng::SceneObject* dots = scene->CreateObject("HintTrail", &GetSceneObject());
    trail = dots->AddComponent<DottedLine>();
    trail->Dot = dot;
    trail->Size = DotSize;
    trail->Delta = DotSpacing;
    // Each segment keeps its start and leaves out its end, so the joined segments make one
    // unbroken path without a doubled dot at the corners.
    for (size_t i = 0; i + 1 < path.size(); ++i) trail->DrawDottedLine(path[i], path[i + 1]);
    trail->Render();
    dots->AddComponent<DotMarch>()->Apply();

    eng::SceneObject* handObject = scene->CreateObject("Hand", &GetSceneObject());
    handObject->GetTransform().SetPosition(path.front());
    auto* renderer = handObject->AddComponent<eng::SpriteRenderer>();
    renderer->sprite = handSprite;
    renderer->sortingOrder = 1;
    hand = handObject;

    // One round: the finger presses down at the start, draws the stroke, lifts, rests, and the
    // hand jumps back to the start.
    eng::Transform& t = handObject->GetTransform();
    eng::Sequence& round = eng::Tweens::Sequence(*handObject);
    // Runs at the head of every loop, long after Show has returned. It therefore holds its own
    // copy of the start point and a Ref that can be checked, not the local path or a bare pointer.
    round.AppendCallback([h = eng::Ref<eng::SceneObject>(handObject), start = path.front()] {
        if (eng::SceneObject* o = h.Get()) o->GetTransform().SetPosition(start);
    });
    round.Append(eng::Tweens::Scale(t, 0.85f, 0.18f).SetEase(eng::Ease::OutQuad));
    for (size_t i = 1; i < path.size(); ++i) {
        // Time follows length, so long and short segments keep the same average speed: 3.11 units
        // at 4.5 a second take about 0.69 s.
        const float seconds = glm::distance(path[i - 1], path[i]) / HandSpeed;
        round.Append(eng::Tweens::Move(t, path[i], seconds).SetEase(eng::Ease::InOutSine));
    }
    round.Append(eng::Tweens::Scale(t, 1.0f, 0.18f).SetEase(eng::Ease::OutBack));
    round.AppendInterval(RoundPause);
    round.SetLoops(eng::Tween::InfiniteLoops);
    // The loop never ends by itself, so this handle is kept for Hide to stop it.
    handMotion = eng::Ref<eng::Tween>(&round);
    eng::Log::Info(std::string("FirstStrokeHint shows the ") + KindName(kind) + " stroke");
}

void FirstStrokeHint::Hide() {
    showing.reset();
    // Stopped before the hand is destroyed below, because the tween drives the hand's transform.
    if (eng::Tween* motion = handMotion.Get()) motion->Kill();
    handMotion.Reset();
    eng::Scene* scene = GetSceneObject().GetScene();
    if (DottedLine* dots = trail.Get()) {
        dots->Clear();
        if (scene) scene->Destroy(&dots->GetSceneObject());
    }
    trail.Reset();
    if (eng::SceneObject* o = hand.Get(); o && scene) scene->Destroy(o);
    hand.Reset();
}

}  // namespace game
