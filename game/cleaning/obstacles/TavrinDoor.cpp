/*
 * Breaks a door once: the first collider tagged as a wheel swaps the whole door for its pieces,
 * sets off sound and vibration, and schedules the pieces for removal.
 */
#include "game/cleaning/obstacles/TavrinDoor.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioPlayer.h"
#include "game/rules/GameMan.h"

namespace game {

void TavrinDoor::OnTriggerEnter(eng::Collider& other) {
    if (entered || other.GetSceneObject().Tag() != WheelTag) return;
    entered = true;
    eng::Log::Info("TavrinDoor " + GetSceneObject().Name() + " broken by " + other.GetSceneObject().Name());
    if (eng::SceneObject* door = ndDoor.Get()) door->SetActive(false);
    eng::SceneObject* pieces = ndDoorSegment.Get();
    if (pieces) pieces->SetActive(true);
    const GameMan* rules = GameMan::Instance();
    AudioPlayer* audio = AudioPlayer::Instance();
    // The sound also needs the rules to allow audio; the vibration needs only the player.
    if (audio && rules && rules->HasAudio()) audio->PlayEffectByKey(BreakSound);
    if (audio) audio->Vibrate(AudioPlayer::LightVibration);
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!pieces || !scene) return;
    std::vector<eng::SceneObject*> children;
    // The pointers are copied first so that the destroying loop does not walk the child list
    // itself. The parent of the pieces stays.
    for (const auto& child : pieces->Children()) children.push_back(child.get());
    for (eng::SceneObject* child : children) scene->Destroy(child, PiecesLifetime);
}

}  // namespace game
