#pragma once
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

// A scene load in progress. Progress runs from 0 to 0.9 while the scene's data is read and
// prepared, and reaches 1 when the scene has replaced the old one.
struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    // While false the prepared scene waits at 0.9 (a loading screen can hold it).
    bool allowSceneActivation = true;
};

// Scene switches ("Scenes/<name>" templates): asked for during a frame, done at its end; a
// background load prepares the scene's templates one step a frame first.
class SceneLoader {
  public:
    explicit SceneLoader(Scene& scene) : scene_(scene) {}
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Replaces the scene at the end of the frame.
    void Load(const std::string& name);
    // Prepares the scene over the next frames, then replaces the old one at the end of a frame.
    std::shared_ptr<SceneLoad> LoadAsync(const std::string& name);
    // Builds the scene right now (boot and tests).
    bool LoadNow(const std::string& name);
    // The end of a frame: one step of each background load, then the switch asked for, if any.
    void EndOfFrame();

  private:
    void AdvanceLoads();

    Scene& scene_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace eng
