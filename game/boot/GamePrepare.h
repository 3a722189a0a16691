#pragma once
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// The first scene's set-up of the run and its link to the operating system. When created it
// sets up what the whole run shares (the SDK's receiver, the cross-app record, the cross-app and
// ad services) once per run and stays for the run; afterwards it turns going to the background
// and coming back into "GameHide" and "GameShow" and keeps the reminders in step.
class GamePrepare : public eng::Component {
    ENG_COMPONENT("GamePrepare")
  public:
    static void Reflect(auto& /*t*/) {}

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // The set-up of the run and the game logic, for callers that change the player's record
    // before the first scene starts (the app's --level, tests).
    static void PrepareRun();
    // True once this engine run is set up.
    static bool Inited();

    // The last pause state the system reported.
    bool mPaused = false;

  private:
    void SetUp();
    void Hide();
    void Show();

    // The copy that set the run up; later copies of the first scene do nothing.
    static inline eng::Ref<GamePrepare> live_;
};

}  // namespace game
