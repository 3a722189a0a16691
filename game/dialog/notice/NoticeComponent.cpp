/*
 * Fills one message-box view in either of two layouts and routes its buttons. The factories create
 * the view, set its texts and callbacks through an InitWith method and only then pop it up,
 * returning null when the view cannot be made. Every click handler passes its stored callback to
 * CloseThen, which closes the box before running it.
 */
#include "game/dialog/notice/NoticeComponent.h"

#include "engine/text/Loc.h"

namespace game {
namespace {

void SetText(const eng::Ref<eng::Label>& label, const std::string& text) {
    if (eng::Label* l = label.Get()) l->text = text;
}

void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (eng::SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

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
    // The view holds both button groups, so one is switched off as the other is switched on.
    SetActive(ndYesNoParent, false);
    SetActive(ndYesParent, true);
    SetText(lbInfo, info);
    SetText(lbOk, button);
    okCallback = std::move(okAction);
}

void NoticeComponent::InitWithYesNo(const std::string& info, const std::string& yesInfo,
                                    const std::string& cancelInfo, Action okAction, Action noAction) {
    SetActive(ndYesNoParent, true);
    SetActive(ndYesParent, false);
    SetText(lbYes, yesInfo);
    SetText(lbNo, cancelInfo);
    okCallback = std::move(okAction);
    noCallback = std::move(noAction);
    SetText(lbInfo, info);
    // The close badge runs okCallback, so leaving it up beside a yes/no pair would make closing
    // mean yes.
    SetActive(ndClose, false);
}

// The callback is taken by value because callers pass a member: the copy outlives both the
// clearing below and the component itself.
void NoticeComponent::CloseThen(Action callback) {
    PlayButtonSound();
    // Taken before the close: it destroys this component.
    okCallback = nullptr;
    noCallback = nullptr;
    Close();
    // Only the local copy is used here, as members may no longer be touched after Close. An empty
    // callback makes the click a plain close.
    if (callback) callback();
}

void NoticeComponent::OkClicked() {
    CloseThen(okCallback);
}

void NoticeComponent::ConfirmClicked() {
    CloseThen(okCallback);
}

void NoticeComponent::CloseClicked() {
    CloseThen(okCallback);
}

void NoticeComponent::CancelClicked() {
    // InitWithYes leaves noCallback alone, so on a one-button box this would close without running
    // anything.
    CloseThen(noCallback);
}

}  // namespace game
