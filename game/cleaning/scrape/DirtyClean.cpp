/*
 * Keeps the score of the scrape stage and ends it. Pieces report each knock through OnSubObstacle,
 * which raises the completed count and runs the base class's result check against the total that
 * Awake summed from the groups. When the stage stops, the scraper slides out and the remaining
 * pieces are dropped without touching that count.
 */
#include "game/cleaning/scrape/DirtyClean.h"

#include <string>

#include "engine/core/Log.h"
#include "game/cleaning/scrape/ObstacleGroup.h"
#include "game/cleaning/scrape/TavrinObstacle.h"
#include "game/cleaning/view/TavrinGameView.h"
#include "game/core/constants/Constant.h"

namespace game {

void DirtyClean::Awake() {
    Instance = this;
    obstacleCount = 0;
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
}

void DirtyClean::OnDestroy() {
    // The reference is cleared only if it still points here, so a stage that woke later keeps its
    // place.
    if (Instance == this) Instance.Reset();
}

void DirtyClean::StopWork() {
    // A repeated StopWork finds `stopped` already set and does not log the tally again.
    if (!stopped && moverKnockCount > 0) {
        eng::Log::Info("DirtyClean: moving parts knocked off " + std::to_string(moverKnockCount) + " of " +
                       std::to_string(completedObstacleCount) + " pieces");
    }
    // This sets `stopped` before the scraper slides out, so pieces it passes over ignore the touch
    // and are not counted.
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
    if (obstacleCount <= 0) return 0;
    // With 16 pieces declared and 12 knocked off this gives 0.75.
    return static_cast<float>(completedObstacleCount) / static_cast<float>(obstacleCount);
}

void DirtyClean::OnMoverKnock() {
    moverKnockCount += 1;
}

void DirtyClean::OnSubObstacle() {
    // The count rises before the check, so the last declared piece is seen as full progress within
    // its own knock.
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
    return progress > Tavrin::Constant::DirtyPercent;
}

}  // namespace game
