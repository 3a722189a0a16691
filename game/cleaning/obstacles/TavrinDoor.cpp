/*
 * Handles the wheel contact that breaks a door: it swaps the whole door for its pieces, adds sound
 * and vibration, and schedules the pieces for destruction.
 */
#include "game/cleaning/obstacles/TavrinDoor.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SetActive.h"
#include "game/audio/AudioPlayer.h"
#include "game/rules/GameMan.h"

namespace game {

void TavrinDoor::OnTriggerEnter(eng::Collider& other) {
    if (entered || other.GetSceneObject().Tag() != WheelTag) return;
    // Set before any effect runs, so a second wheel or a repeated contact returns above.
    entered = true;
    eng::Log::Info("TavrinDoor " + GetSceneObject().Name() + " broken by " + other.GetSceneObject().Name());
    eng::SetActive(ndDoor, false);
    eng::SetActive(ndDoorSegment, true);
    AudioPlayer* audio = AudioPlayer::Instance();
    if (GameMan::Instance()->HasAudio()) audio->PlayEffectByKey(BreakSound);
    audio->Vibrate(AudioPlayer::LightVibration);
    eng::SceneObject* pieces = ndDoorSegment.Get();
    eng::Scene* scene = GetSceneObject().GetScene();
    if (!pieces || !scene) return;
    // The pointers are copied out first, so that calling Destroy cannot disturb the child list
    // while it is being walked.
    std::vector<eng::SceneObject*> children;
    for (const auto& child : pieces->Children()) children.push_back(child.get());
    for (eng::SceneObject* child : children) scene->Destroy(child, PiecesLifetime);
}

}  // namespace game
