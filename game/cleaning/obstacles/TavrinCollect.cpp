/*
 * Runs the road's rise as a tween that Update pauses and resumes with the level, and swaps the
 * pool for the plane at once.
 */
#include "game/cleaning/obstacles/TavrinCollect.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/cleaning/obstacles/LevelRunning.h"

namespace game {

void TavrinCollect::ShowRoad() {
    eng::SceneObject* road = bottomRoad.Get();
    if (!road) return;
    // Ends an earlier rise first, so two tweens do not drive the same height.
    if (eng::Tween* moving = roadMove.Get()) moving->Kill();
    roadMove = eng::Ref<eng::Tween>(&eng::Tweens::MoveY(road->GetTransform(), 0.0f, RoadTime));
}

void TavrinCollect::ShowPlane() {
    if (eng::SceneObject* water = pool.Get()) water->SetActive(false);
    // Only the mesh is switched off, not the object, so Update can go on steering the road's
    // tween.
    if (auto* mesh = GetSceneObject().GetComponent<eng::MeshRenderer>()) mesh->SetEnabled(false);
    if (eng::SceneObject* ground = plane.Get()) ground->SetActive(true);
}

void TavrinCollect::Update() {
    FollowLevel(roadMove.Get());
}

void TavrinCollect::OnDestroy() {
    // The tween moves the road, not this object, and without Update nothing here would pause it
    // with the level.
    if (eng::Tween* moving = roadMove.Get()) moving->Kill();
    roadMove.Reset();
}

}  // namespace game
