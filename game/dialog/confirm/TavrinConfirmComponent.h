#pragma once
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// Asks before a step that cannot be taken back: a title, a line of explanation, a cancel button
// and a confirm button. Exactly one of the two answers runs, once the dialog has gone.
class TavrinConfirmComponent : public DialogComponent {
    ENG_COMPONENT("TavrinConfirmComponent")
  public:
    using Action = std::function<void()>;

    static constexpr const char* ViewPath = "Prefabs/ConfirmView";  // under the game prefix

    // Set in the template.
    eng::Ref<eng::Label> lblTitle;
    eng::Ref<eng::Label> lblMessage;
    eng::Ref<eng::Label> lblConfirm;
    // The round badge over the message and the glyph on it (a bin for the clear, by default).
    eng::Ref<eng::UiImage> imgBadge;
    eng::Ref<eng::UiImage> imgGlyph;

    static void Reflect(auto& t) {
        t.Field("lblTitle", &TavrinConfirmComponent::lblTitle);
        t.Field("lblMessage", &TavrinConfirmComponent::lblMessage);
        t.Field("lblConfirm", &TavrinConfirmComponent::lblConfirm);
        t.Field("imgBadge", &TavrinConfirmComponent::imgBadge);
        t.Field("imgGlyph", &TavrinConfirmComponent::imgGlyph);
        t.Method("ConfirmClicked", &TavrinConfirmComponent::ConfirmClicked);
        t.Method("CancelClicked", &TavrinConfirmComponent::CancelClicked);
    }

    // None when the template cannot be made (logged); neither action then runs.
    static TavrinConfirmComponent* CreateAndPop(const std::string& title, const std::string& message,
                                                const std::string& confirmText, Action confirmAction,
                                                Action cancelAction = nullptr);
    void InitWith(const std::string& title, const std::string& message, const std::string& confirmText,
                  Action confirmAction, Action cancelAction);

    // Shows another step's glyph (a resource path) on a badge of its colour.
    void ShowGlyph(const std::string& spritePath, const eng::Color& badge);

    void ConfirmClicked();
    void CancelClicked();

  private:
    void Answer(bool confirmed);

    Action confirmAction_;
    Action cancelAction_;
};

}  // namespace game
