/*
 * Shows one message in two layouts, with a single button or with a yes and a no, and runs the
 * caller's action once the close has been asked for. The factories make the view, fill it and only
 * then pop it up, returning null when there is no view. The init methods choose the layout and
 * store the callbacks; the click handlers all go through CloseThen.
 */
#include "game/dialog/notice/NoticeComponent.h"

#include "engine/scene/SetActive.h"
#include "engine/text/Loc.h"
#include "engine/ui/SetText.h"

namespace game {

NoticeComponent* NoticeComponent::CreateAndPopYes(const std::string& info, Action okAction) {
    return CreateAndPopYes(info, std::move(okAction), eng::Loc::Text("ok_title"));
}

NoticeComponent* NoticeComponent::CreateAndPopYes(const std::string& info, Action okAction,
                                                  const std::string& button) {
    NoticeComponent* dialog = InstantiateView<NoticeComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->InitWithYes(info, std::move(okAction), button);
    dialog->Popup();
    return dialog;
}

NoticeComponent* NoticeComponent::CreateAndPopYesNo(const std::string& info, const std::string& yesInfo,
                                                    const std::string& cancelInfo, Action okAction,
                                                    Action noAction) {
    NoticeComponent* dialog = InstantiateView<NoticeComponent>(ViewPath);
    if (!dialog) return nullptr;
    dialog->InitWithYesNo(info, yesInfo, cancelInfo, std::move(okAction), std::move(noAction));
    dialog->Popup();
    return dialog;
}

void NoticeComponent::InitWithYes(const std::string& info, Action okAction, const std::string& button) {
    eng::SetActive(ndYesNoParent, false);
    eng::SetActive(ndYesParent, true);
    eng::SetText(lbInfo, info);
    eng::SetText(lbOk, button);
    okCallback = std::move(okAction);
}

void NoticeComponent::InitWithYesNo(const std::string& info, const std::string& yesInfo,
                                    const std::string& cancelInfo, Action okAction, Action noAction) {
    eng::SetActive(ndYesNoParent, true);
    eng::SetActive(ndYesParent, false);
    eng::SetText(lbYes, yesInfo);
    eng::SetText(lbNo, cancelInfo);
    okCallback = std::move(okAction);
    noCallback = std::move(noAction);
    eng::SetText(lbInfo, info);
    // CloseClicked runs okCallback, so a close button left visible here would let a dismissal
    // count as a yes.
    eng::SetActive(ndClose, false);
}

// The callback comes by value, so each handler passes a copy that outlives the members cleared
// here. A second click during the close finds both members empty and runs no action.
void NoticeComponent::CloseThen(Action callback) {
    PlayButtonSound();
    // Taken before the close: it destroys this component.
    okCallback = nullptr;
    noCallback = nullptr;
    Close();
    if (callback) callback();
}

void NoticeComponent::OkClicked() {
    CloseThen(okCallback);
}

void NoticeComponent::ConfirmClicked() {
    CloseThen(okCallback);
}

// In the one-button layout dismissing the dialog counts as OK, so the caller gets its answer
// either way.
void NoticeComponent::CloseClicked() {
    CloseThen(okCallback);
}

void NoticeComponent::CancelClicked() {
    CloseThen(noCallback);
}

}  // namespace game
