/*
 * Declares a message box that is opened through static factories and answers through callbacks.
 * Reflect exposes the widgets and click handlers by name, the handlers choose between two stored
 * callbacks, and a single private method does the closing for them all.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/dialog/DialogComponent.h"

namespace game {

// A message box with one button (its close badge counts as the button) or a yes/no pair.
class NoticeComponent : public DialogComponent {
    ENG_COMPONENT("NoticeComponent")
  public:
    using Action = std::function<void()>;
    static constexpr const char* ViewPath = "Prefabs/NoticeView";

    // The two button groups; whichever InitWith method runs leaves one of them active.
    eng::Ref<eng::SceneObject> ndYesNoParent;
    eng::Ref<eng::SceneObject> ndYesParent;
    eng::Ref<eng::Label> lbYes;
    eng::Ref<eng::Label> lbNo;
    eng::Ref<eng::Label> lbOk;
    eng::Ref<eng::Label> lbTitle;
    eng::Ref<eng::Label> lbInfo;
    // Hidden by InitWithYesNo; InitWithYes leaves it as the view has it.
    eng::Ref<eng::SceneObject> ndClose;
    // Serves the single button, the close badge and the yes button alike. May be empty.
    Action okCallback;
    // Set only by InitWithYesNo, and run by CancelClicked.
    Action noCallback;

    static void Reflect(auto& t) {
        t.Field("ndYesNoParent", &NoticeComponent::ndYesNoParent);
        t.Field("ndYesParent", &NoticeComponent::ndYesParent);
        t.Field("lbYes", &NoticeComponent::lbYes);
        t.Field("lbNo", &NoticeComponent::lbNo);
        t.Field("lbOk", &NoticeComponent::lbOk);
        t.Field("lbTitle", &NoticeComponent::lbTitle);
        t.Field("lbInfo", &NoticeComponent::lbInfo);
        t.Field("ndClose", &NoticeComponent::ndClose);
        t.Method("OkClicked", &NoticeComponent::OkClicked);
        t.Method("ConfirmClicked", &NoticeComponent::ConfirmClicked);
        t.Method("CloseClicked", &NoticeComponent::CloseClicked);
        t.Method("CancelClicked", &NoticeComponent::CancelClicked);
    }

    // One button reading the localized "ok_title".
    static NoticeComponent* CreateAndPopYes(const std::string& info, Action okAction);
    static NoticeComponent* CreateAndPopYes(const std::string& info, Action okAction,
                                            const std::string& button);
    // yesInfo and cancelInfo are the button texts. Whichever action is chosen runs after the box
    // has closed, so it must not use the returned pointer.
    static NoticeComponent* CreateAndPopYesNo(const std::string& info, const std::string& yesInfo,
                                              const std::string& cancelInfo, Action okAction,
                                              Action noAction);

    // Expects a fresh view: it does not bring back a close badge that InitWithYesNo has hidden.
    void InitWithYes(const std::string& info, Action okAction, const std::string& button);
    void InitWithYesNo(const std::string& info, const std::string& yesInfo, const std::string& cancelInfo,
                       Action okAction, Action noAction);

    void OkClicked();
    void ConfirmClicked();
    // Closing counts as confirming.
    void CloseClicked();
    void CancelClicked();

  private:
    // Clears both stored callbacks before closing, so a further click would find nothing to run.
    void CloseThen(Action callback);
};

}  // namespace game
