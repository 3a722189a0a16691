/*
 * Runs the scrape stage: Awake adds up the declared pieces and takes hold of the scraper, MoveTool
 * drags it and touches the dirt along its path, and each completed piece raises the count that
 * progress is read from. StopWork ends the stage, slides the tool out and drops what is left.
 */
#include "game/cleaning/scrape/DirtyClean.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/cleaning/scrape/BladeSweep.h"
#include "game/cleaning/scrape/ObstacleGroup.h"
#include "game/cleaning/scrape/TavrinObstacle.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/Constant.h"

namespace game {

void DirtyClean::Awake() {
    Instance = this;
    obstacleCount = 0;
    // The total comes from the counts that groups among the direct children declare, not from the
    // pieces found: groups of 12 and 8 make 20.
    for (const auto& child : GetSceneObject().Children()) {
        if (auto* group = child->GetComponent<ObstacleGroup>()) obstacleCount += group->count;
    }
    if (obstacleCount <= 0) eng::Log::Warning("DirtyClean: the scrape stage declares no pieces");
    TavrinGameView* view = TavrinGameView::instance.Get();
    eng::SceneObject* scraper = view ? view->scraper.Get() : nullptr;
    if (!scraper) {
        eng::Log::Warning("DirtyClean: the game view has no scraper");
        return;
    }
    // The scraper rests farther towards the viewer than the pane and works at workZ.
    const glm::vec3 p = scraper->GetTransform().Position();
    tool_.Take(view->scraper, {p.x, p.y, nonWorkZ});
    FitRestToLevel();
}

glm::vec2 DirtyClean::WorkOffset() const {
    const eng::SceneObject* scraper = tool_.Tool();
    const auto* blade = scraper ? scraper->GetComponent<eng::BoxCollider>() : nullptr;
    return blade ? glm::vec2(blade->Center()) : glm::vec2(0);
}

void DirtyClean::MoveTool(const glm::vec3& step) {
    eng::SceneObject* scraper = tool_.Tool();
    if (!scraper) return;
    // Read before StepTo moves the scraper, since the swept path needs the old place.
    const glm::vec3 from = scraper->GetTransform().Position();
    tool_.StepTo(step, workZ);
    KnockSwept(from);
}

void DirtyClean::KnockSwept(const glm::vec3& from) {
    // The physics sees the blade only where the frames leave it; a fast stroke jumps over what
    // lies between. What the blade swept since then counts too.
    eng::SceneObject* scraper = tool_.Tool();
    const auto* collider = scraper ? scraper->GetComponent<eng::BoxCollider>() : nullptr;
    const std::optional<BladeSweep::Box> blade = collider ? BladeSweep::Of(*collider) : std::nullopt;
    if (!blade) return;
    // The blade's box is taken where the move ended, so the travel points backwards: a move from x
    // 1 to x 4 gives -3.
    const glm::vec2 back = glm::vec2(from) - glm::vec2(scraper->GetTransform().Position());
    for (TavrinObstacle* piece : GetSceneObject().GetComponentsInChildren<TavrinObstacle>()) {
        // Tested for each piece, so that if a touch stops the stage, the rest of the sweep is
        // dropped.
        if (stopped) return;
        if (piece->cleaned) continue;
        const auto* box = piece->GetSceneObject().GetComponent<eng::BoxCollider>();
        const std::optional<BladeSweep::Box> dirt = box ? BladeSweep::Of(*box) : std::nullopt;
        if (dirt && BladeSweep::Touches(*blade, back, *dirt)) piece->OnTouched(*scraper);
    }
}

void DirtyClean::OnDestroy() {
    // Cleared only while it still points here, so a stage that has since registered itself is
    // kept.
    if (Instance == this) Instance.Reset();
}

void DirtyClean::StopWork() {
    // Tested ahead of the base call, while the flag still tells whether the stage was already
    // stopped.
    if (!stopped && moverKnockCount > 0) {
        eng::Log::Info("DirtyClean: moving parts knocked off " + std::to_string(moverKnockCount) + " of " +
                       std::to_string(completedObstacleCount) + " pieces");
    }
    CleaningStage::StopWork();
    tool_.SlideOut();
    DropLeftPieces();
}

void DirtyClean::DropLeftPieces() {
    // The spray and wipe stages show the glass: no mud may stay on it. The pieces fall as if
    // knocked, but the reading keeps what the player scraped.
    int dropped = 0;
    for (TavrinObstacle* piece : GetSceneObject().GetComponentsInChildren<TavrinObstacle>(true)) {
        if (piece->cleaned) continue;
        piece->Fall();
        ++dropped;
    }
    if (dropped > 0)
        eng::Log::Info("DirtyClean: " + std::to_string(dropped) + " pieces left fall off the pane");
}

float DirtyClean::GetProgressPercent() const {
    // Without declared pieces the progress stays 0 and the division is avoided; otherwise 15 of 20
    // reads 0.75.
    if (obstacleCount <= 0) return 0;
    return static_cast<float>(completedObstacleCount) / static_cast<float>(obstacleCount);
}

void DirtyClean::OnMoverKnock() {
    // A tally for the log line in StopWork; it does not enter the progress.
    moverKnockCount += 1;
}

void DirtyClean::OnSubObstacle() {
    // Counted before the check, so a progress reading taken there includes this piece.
    completedObstacleCount += 1;
    CheckResult();
}

std::vector<glm::vec2> DirtyClean::DirtLeft() const {
    std::vector<glm::vec2> left;
    for (const TavrinObstacle* piece : GetSceneObject().GetComponentsInChildren<TavrinObstacle>()) {
        if (!piece->cleaned) left.emplace_back(piece->GetSceneObject().GetTransform().Position());
    }
    return left;
}

bool DirtyClean::PassedThreshold(float progress) const {
    // The comparison is strict: progress exactly equal to the threshold does not pass.
    return progress > Tavrin::Constant::DirtyPercent;
}

}  // namespace game
