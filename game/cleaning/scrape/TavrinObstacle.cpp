#include "game/cleaning/scrape/TavrinObstacle.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "game/cleaning/StageSounds.h"
#include "game/cleaning/obstacles/DirtKnocker.h"
#include "game/cleaning/obstacles/LevelRunning.h"
#include "game/cleaning/scrape/DirtyClean.h"
#include "game/cleaning/scrape/Scraper.h"
#include "game/cleaning/view/TavrinGameView.h"

namespace game {

void TavrinObstacle::OnTriggerEnter(eng::Collider& other) {
    OnTouched(other.GetSceneObject());
}

void TavrinObstacle::OnCollisionEnter(const eng::Collision& collision) {
    if (eng::SceneObject* other = collision.sceneObject.Get()) OnTouched(*other);
}

void TavrinObstacle::OnTouched(eng::SceneObject& other) {
    // What carries the scraper's tag knocks dirt off: the scraper, and the moving parts that
    // sweep the pane (their DirtKnocker).
    if (cleaned || other.Tag() != Scraper::Tag) return;
    // Only while the scrape stage works: the scraper sliding in or out, or resting after the
    // stage, passes over the pieces without knocking them.
    DirtyClean* stage = DirtyClean::Instance.Get();
    if (!stage || stage->stopped) return;
    // A moving part frozen with the level knocks nothing, nor one not yet turned far enough.
    DirtKnocker* knocker = other.GetComponent<DirtKnocker>();
    if (knocker && (!LevelIsRunning() || !knocker->KnocksNow())) return;
    StageSounds::Play("CleanRubbish" + std::to_string(eng::Random::Range(1, 4)));
    // The view paces the vibration; none plays the level while its scene goes.
    if (TavrinGameView* view = TavrinGameView::instance.Get()) view->PlayObstacleVibrate();
    knockedFrom = glm::vec2(other.GetTransform().Position());
    Fall();
    if (knocker) {
        ++knocker->knocked;
        stage->OnMoverKnock();
    }
    stage->OnSubObstacle();
}

void TavrinObstacle::Fall() {
    if (cleaned) return;
    cleaned = true;
    if (auto* body = GetSceneObject().GetComponent<eng::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetVelocity({0, 0, -FlySpeed});
    }
    if (eng::Scene* scene = GetSceneObject().GetScene()) scene->Destroy(&GetSceneObject(), DestroyDelay);
}

}  // namespace game
