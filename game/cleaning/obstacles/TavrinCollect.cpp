/*
 * Answers scene events at the end of a collecting run: one starts a tween that raises the road,
 * the other swaps the pool for the plane. Update holds the tween while the level is not running.
 */
#include "game/cleaning/obstacles/TavrinCollect.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SetActive.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinCollect::ShowRoad() {
    eng::SceneObject* road = bottomRoad.Get();
    if (!road) return;
    // A repeated event replaces the earlier tween, so two never drive the road's height at once.
    if (eng::Tween* moving = roadMove.Get()) moving->Kill();
    roadMove = eng::Ref<eng::Tween>(&eng::Tweens::MoveY(road->GetTransform(), 0.0f, RoadTime));
}

void TavrinCollect::ShowPlane() {
    eng::SetActive(pool, false);
    if (auto* mesh = GetSceneObject().GetComponent<eng::MeshRenderer>()) mesh->SetEnabled(false);
    eng::SetActive(plane, true);
}

void TavrinCollect::Update() {
    FollowLevel(roadMove.Get());
}

void TavrinCollect::OnDestroy() {
    if (eng::Tween* moving = roadMove.Get()) moving->Kill();
    roadMove.Reset();
}

}  // namespace game
