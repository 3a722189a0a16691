#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

// The first scene's set-up of the run and its link to the operating system. When created it
// sets up what the whole run shares (the SDK's receiver, the cross-app record, the cross-app and
// ad services) once per run and stays for the run; afterwards it turns going to the background
// and coming back into "GameHide" and "GameShow" and keeps the reminders in step. Quitting while
// in the foreground counts as going to the background first.
class GamePrepare : public eng::Component {
    ENG_COMPONENT("GamePrepare")
  public:
    static void Reflect(auto& /*t*/) {}

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // The scene that holds this component and the loading screen.
    static constexpr const char* FirstSceneName = "Boot";

    // The set-up of the run and of the game, in the first scene's order: this component's steps,
    // then the loading screen's (LoadingScene::SetUpGame), each once per run. For callers that
    // start elsewhere than the first scene or that change the player's record before it starts
    // (the app's --scene and --level, tests).
    static void PrepareRun();
    // Opens the run's first scene. The first scene sets the run up as it starts; any other scene
    // gets the run set up before it opens, as the first scene would have done before opening the
    // game. setUpAtOnce sets the first scene's run up before its first frame as well. False when
    // the scene cannot be opened.
    static bool OpenFirstScene(const std::string& scene, bool setUpAtOnce);
    // True once this engine run is set up.
    static bool Inited();
    // The copy that set this run up, or none.
    static GamePrepare* Live() { return live_.Get(); }

    // The last pause state the system reported.
    bool mPaused = false;
    // The loading screen's steps have run in this run.
    bool gameSetUp = false;

  private:
    void SetUp();
    void Hide();
    void Show();

    // The copy that set the run up; later copies of the first scene do nothing.
    static inline eng::Ref<GamePrepare> live_;
};

}  // namespace game
