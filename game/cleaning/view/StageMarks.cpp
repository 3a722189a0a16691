/*
 * Turns the level view's step and stage record into one state for each mark, compares it with the
 * state last shown, and redraws only the marks that differ. The row is laid out once, when the
 * view has left TapToStart, because the stage record is filled by then. Rails are recoloured after
 * the marks, since their colour depends on the stored states.
 */
#include "game/cleaning/view/StageMarks.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/EnumNames.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/cleaning/view/TavrinGameView.h"

namespace game {
namespace {

void Tint(eng::SceneObject& mark, const char* child, const eng::Color& color) {
    eng::SceneObject* part = mark.FindChild(child);
    if (auto* image = part ? part->GetComponent<eng::UiImage>() : nullptr) image->color = color;
}

void SetActive(eng::SceneObject& mark, const char* child, bool active) {
    if (eng::SceneObject* part = mark.FindChild(child)) part->SetActive(active);
}

}  // namespace

// The order of the checks matters: a win makes every present stage Done, the last one included,
// before the step is compared. With the view on the second step, the first is Done and the third
// Ahead.
StageMarks::MarkState StageMarks::StateOf(const TavrinGameView& view, CleanStep step) {
    if (!view.stageRecord.Has(step)) return MarkState::Absent;
    if (view.gameStep == GameStep::Win || step < view.cleanStep) return MarkState::Done;
    if (step > view.cleanStep) return MarkState::Ahead;
    // A spotless stage is done the moment it is, not when it moves on a second or two later.
    return view.gameStep == GameStep::StageWin ? MarkState::Done : MarkState::Playing;
}

void StageMarks::LateUpdate() {
    const TavrinGameView* view = TavrinGameView::instance.Get();
    // Until the level is loaded the view does not know its stages.
    if (!view || view->gameStep == GameStep::TapToStart) return;
    if (!laidOut_) LayOut(*view);
    bool changed = false;
    // Both bounds are needed, as the template may supply fewer marks than there are states.
    for (size_t i = 0; i < shown_.size() && i < marks.size(); ++i) {
        const MarkState state = StateOf(*view, static_cast<CleanStep>(i));
        if (state == shown_[i]) continue;
        Show(i, state);
        changed = true;
        if (state == MarkState::Playing) {
            eng::Log::Info("StageMarks: " + std::string(eng::EnumName(view->cleanStep)) + " lit, " +
                           std::to_string(view->stageRecord.StageCount()) + " stages");
        }
    }
    if (changed) ShowLinks();
}

void StageMarks::LayOut(const TavrinGameView& view) {
    laidOut_ = true;
    const int32_t count = view.stageRecord.StageCount();
    int32_t placed = 0;
    for (size_t i = 0; i < marks.size() && i < shown_.size(); ++i) {
        eng::SceneObject* mark = marks[i].Get();
        if (!mark) continue;
        const bool has = view.stageRecord.Has(static_cast<CleanStep>(i));
        mark->SetActive(has);
        if (!has) continue;
        // The last placed mark lands on 0 and earlier ones to its left: three stages give -140,
        // -70 and 0, two give -70 and 0.
        const float x = static_cast<float>(placed - (count - 1)) * Spacing;
        if (auto* rect = mark->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({x, 0});
        ++placed;
    }
    // A rail between each pair of neighbours, halfway between them.
    for (size_t k = 0; k < links.size(); ++k) {
        eng::SceneObject* link = links[k].Get();
        if (!link) continue;
        const bool used = static_cast<int32_t>(k) + 1 < count;
        link->SetActive(used);
        // With three stages the rails sit at -105 and -35; with two, only the first is used, at
        // -35.
        const float x = (static_cast<float>(k) + 0.5f - static_cast<float>(count - 1)) * Spacing;
        if (auto* rect = link->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({x, 0});
    }
}

void StageMarks::Show(size_t index, MarkState state) {
    const MarkState before = shown_[index];
    // Stored before the null check, so an empty mark is not retried each frame and its rail still
    // gets the right colour.
    shown_[index] = state;
    eng::SceneObject* mark = marks[index].Get();
    if (!mark || state == MarkState::Absent) return;
    const bool done = state == MarkState::Done;
    SetActive(*mark, "Tick", done);
    SetActive(*mark, "Ring", !done);
    SetActive(*mark, "Badge", !done);
    SetActive(*mark, "Icon", !done);
    const bool playing = state == MarkState::Playing;
    Tint(*mark, "Ring", playing ? PlayingRing : AheadRing);
    Tint(*mark, "Badge", playing ? PlayingBadge : AheadBadge);
    Tint(*mark, "Icon", playing ? eng::Color::White() : AheadIcon);

    eng::Transform& transform = mark->GetTransform();
    // A grow or pop still running would otherwise go on writing the scale against the one set
    // below.
    eng::Tweens::KillTweensOf(*mark);
    // The first look of a level is set at once; later changes are what the player should notice.
    if (before == MarkState::Absent) {
        // States start as Absent, so this branch catches each mark's first change and skips the
        // animation.
        transform.SetLocalScale(
            glm::vec3(playing ? PlayingScale : 1.0f, playing ? PlayingScale : 1.0f, 1.0f));
        return;
    }
    if (done) {
        transform.SetLocalScale({TickPopScale, TickPopScale, 1.0f});
        eng::Tweens::Scale(transform, {1.0f, 1.0f, 1.0f}, TickPopSeconds).SetEase(eng::Ease::OutBack);
    } else {
        // Grows from whatever scale the mark has now, so an interrupted tween continues without a
        // jump.
        const float to = playing ? PlayingScale : 1.0f;
        eng::Tweens::Scale(transform, {to, to, 1.0f}, GrowSeconds).SetEase(eng::Ease::OutBack);
    }
}

void StageMarks::ShowLinks() {
    // The rails join shown marks in order; one is green once the stage on its left is done.
    std::vector<size_t> shownMarks;
    for (size_t i = 0; i < shown_.size(); ++i) {
        if (shown_[i] != MarkState::Absent) shownMarks.push_back(i);
    }
    for (size_t k = 0; k < links.size() && k + 1 < shownMarks.size(); ++k) {
        eng::SceneObject* link = links[k].Get();
        auto* image = link ? link->GetComponent<eng::UiImage>() : nullptr;
        // Rail k follows the k-th shown mark, not stage k: if the level starts at the second
        // stage, rail 0 takes its colour from index 1.
        if (image) image->color = shown_[shownMarks[k]] == MarkState::Done ? DoneLink : AheadLink;
    }
}

}  // namespace game
