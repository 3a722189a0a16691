#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/dialog/DialogOptions.h"

namespace game {

// The common shape of the game's modal views. A view's static CreateAndPop makes its template
// with InstantiateView, hands the caller's callbacks to its InitWith and calls Popup, which puts
// it on the dialog stack; Close takes it off again and then runs the caller's close action.
class DialogComponent : public eng::Component {
  public:
    // Makes GamePrefix + viewPath ("Prefabs/PauseView") on the interface root and answers its
    // T; none, with a log line, when the template is missing or carries no T.
    template <class T>
    static T* InstantiateView(const std::string& viewPath) {
        eng::SceneObject* view = InstantiateTemplate(viewPath);
        if (!view) return nullptr;
        if (T* dialog = view->GetComponent<T>()) return dialog;
        eng::Log::Error(viewPath + " has no " + T::StaticTypeName());
        if (eng::Scene* scene = view->GetScene()) scene->DestroyImmediate(view);
        return nullptr;
    }

    // Pushes the view with popupOptions.
    void Popup();
    // Pops the view (destroying it) and then runs the close action, at most once over the
    // view's life. The component is gone when this returns.
    void Close();

    // The effect every button of a dialog plays first.
    static void PlayButtonSound();

    // A payout is under way that the back key must not cut short.
    virtual bool IsBusy() const { return false; }

    // What Close runs once the view is off the stack.
    void SetCloseAction(std::function<void()> action) { closeAction_ = std::move(action); }

  protected:
    // Empty: the stack plays its pop-in. Views that open without it set their keys in Awake.
    DialogOptions popupOptions;

    // Hands over what Close runs once the view has gone. Views whose callback takes arguments
    // bind them here, while the view's fields can still be read.
    virtual std::function<void()> TakeCloseAction();

  private:
    static eng::SceneObject* InstantiateTemplate(const std::string& viewPath);

    std::function<void()> closeAction_;
};

}  // namespace game
