#pragma once

namespace game {

// The clean-up step run between scenes.
class SceneCleanup {
  public:
    // Optionally ends every running tween, then drops every cached asset nothing holds any more
    // (run from a scene's teardown: once that scene's objects are freed, see
    // Scene::UnloadUnusedAssets). Memory is freed as it goes, so no collector needs running.
    static void DoGC(bool clearTween);
};

}  // namespace game
