/*
 * Turns a press of the back key into a question and, on yes, ends the game. Update polls the key,
 * Ask opens the dialog, and the dialog gets the static Leave as its action, so the answer needs no
 * live prompt.
 */
#include "game/screens/home/LeaveGamePrompt.h"

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/text/Loc.h"
#include "game/audio/AudioPlayer.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/hooks/GameHooks.h"
#include "game/dialog/BackKey.h"
#include "game/dialog/confirm/TavrinConfirmComponent.h"

namespace game {

void LeaveGamePrompt::Update() {
    if (BackKey::Take(GetSceneObject())) Ask();
}

void LeaveGamePrompt::Ask() {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    eng::Log::Info("LeaveGamePrompt: asking whether to leave the game");
    TavrinConfirmComponent* question = TavrinConfirmComponent::CreateAndPop(
        eng::Loc::Text("leave_game_title"), eng::Loc::Text("leave_game_info"),
        eng::Loc::Text("leave_game_yes"), &LeaveGamePrompt::Leave);
    if (question) question->ShowGlyph(AppConstant::GamePrefix() + GlyphSprite, BadgeColor);
}

void LeaveGamePrompt::Leave() {
    // Every change of the record was committed when it was made: there is nothing left to save.
    eng::Log::Info("LeaveGamePrompt: the player leaves the game");
    // A hook that is set replaces the quit altogether. It is called through a copy, which stays
    // valid even if the hook is reassigned while it runs.
    if (const std::function<void()> instead = GameHooks::Current().leaveGame) return instead();
    if (eng::Engine* engine = eng::Services::Get<eng::Engine>()) engine->RequestQuit();
}

}  // namespace game
