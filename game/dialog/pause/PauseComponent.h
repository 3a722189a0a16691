#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/dialog/BannerDialog.h"

namespace game {

// The pause dialog a level flow may open: resume and restart go back to the opener, home leaves
// for the level select. Shows the bottom banner while it is open.
class PauseComponent : public BannerDialog {
    ENG_COMPONENT("PauseComponent")
  public:
    using Action = std::function<void()>;
    static constexpr const char* ViewPath = "Prefabs/PauseView";
    static constexpr const char* HomeScene = "SelectScene";

    eng::Ref<eng::SceneObject> btnResume;
    eng::Ref<eng::SceneObject> btnRestart;
    Action resumeAction;
    Action restartAction;

    static void Reflect(auto& t) {
        t.Field("btnResume", &PauseComponent::btnResume);
        t.Field("btnRestart", &PauseComponent::btnRestart);
        t.Method("ResumeClicked", &PauseComponent::ResumeClicked);
        t.Method("RestartClicked", &PauseComponent::RestartClicked);
        t.Method("HomeClicked", &PauseComponent::HomeClicked);
    }

    static PauseComponent* CreateAndPop(Action resume, Action restart);
    void InitWith(Action resume, Action restart);

    void ResumeClicked();
    void RestartClicked();
    void HomeClicked();

  private:
    void RunAndClose(const Action& action);
};

}  // namespace game
