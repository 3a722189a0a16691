/*
 * Builds a two-button question from a template and routes both buttons through one method.
 * CreateAndPop instantiates the view, fills in the texts and actions and pops it up. A click then
 * ends in Answer, which hands the chosen action to the base dialog as its close action and closes,
 * so the action is not called from the click handler itself.
 */
#include "game/dialog/confirm/TavrinConfirmComponent.h"

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SetText.h"
#include "game/audio/AudioPlayer.h"

namespace game {

TavrinConfirmComponent* TavrinConfirmComponent::CreateAndPop(const std::string& title,
                                                             const std::string& message,
                                                             const std::string& confirmText,
                                                             Action confirmAction, Action cancelAction) {
    TavrinConfirmComponent* dialog = InstantiateView<TavrinConfirmComponent>(ViewPath);
    if (!dialog) return nullptr;
    // Filled before Popup, so the texts and both actions are in place by the time the dialog is
    // shown.
    dialog->InitWith(title, message, confirmText, std::move(confirmAction), std::move(cancelAction));
    dialog->Popup();
    return dialog;
}

void TavrinConfirmComponent::InitWith(const std::string& title, const std::string& message,
                                      const std::string& confirmText, Action confirmAction,
                                      Action cancelAction) {
    eng::SetText(lblTitle, title);
    eng::SetText(lblMessage, message);
    eng::SetText(lblConfirm, confirmText);
    confirmAction_ = std::move(confirmAction);
    cancelAction_ = std::move(cancelAction);
}

// Badge and glyph are handled independently: a missing badge image does not stop the glyph from
// changing, and a sprite that fails to load leaves the old glyph on the newly coloured badge.
void TavrinConfirmComponent::ShowGlyph(const std::string& spritePath, const eng::Color& badge) {
    if (eng::UiImage* image = imgBadge.Get()) image->color = badge;
    eng::UiImage* glyph = imgGlyph.Get();
    if (!glyph) return;
    if (auto sprite = eng::Resources::Load<eng::Sprite>(spritePath)) glyph->sprite = std::move(sprite);
}

void TavrinConfirmComponent::ConfirmClicked() {
    Answer(true);
}

void TavrinConfirmComponent::CancelClicked() {
    Answer(false);
}

void TavrinConfirmComponent::Answer(bool confirmed) {
    AudioPlayer::Instance()->PlayEffectByKey("button");
    eng::Log::Info(std::string("TavrinConfirmComponent: ") + (confirmed ? "confirmed" : "cancelled"));
    // Only the chosen answer goes with the dialog; the other is dropped so a second tap in the
    // same frame cannot run both.
    SetCloseAction(confirmed ? std::exchange(confirmAction_, nullptr)
                             : std::exchange(cancelAction_, nullptr));
    // Clearing both also releases whatever the unchosen action captured now, rather than when the
    // component is destroyed.
    confirmAction_ = nullptr;
    cancelAction_ = nullptr;
    Close();
}

}  // namespace game
