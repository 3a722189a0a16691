#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/FrameHook.h"
#include "engine/tween/Tween.h"

namespace eng {

class Scene;

// Owns and advances every tween of an engine run, in AfterUpdate, in the order they were made.
// The engine (or a test) installs one on its scene; the Tweens facade works on the installed one.
// Uninstall it, or let it go, before its scene goes.
class TweenManager : public FrameHook {
  public:
    // After routines within AfterUpdate, so a routine that starts a tween sees it move this frame
    // only if it was made before the frame began.
    static constexpr int DefaultOrder = 100;

    TweenManager() = default;
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Install(Scene& scene, int order = DefaultOrder);
    // Leaves the frame and drops every tween without running anything.
    void Uninstall();

    template <class T, class... Args>
    T& Create(Object& target, Args&&... args) {
        auto tween = std::make_unique<T>(*this, target, std::forward<Args>(args)...);
        T& made = *tween;
        roots_.push_back(std::move(tween));
        return made;
    }

    // Kill the tweens bound to the target (not those inside a sequence, which go with it) or all
    // of them; each answers how many it killed.
    int KillTweensOf(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    // Tweens playing or waiting, sequences counted once.
    int ActiveCount() const;

    void AfterUpdate() override;
    void OnSceneUnloaded() override;

    // A sequence takes the tweens it is given out of the manager.
    std::unique_ptr<Tween> TakeRoot(Tween& tween);

  private:
    void Sweep();

    std::vector<std::unique_ptr<Tween>> roots_;
    Scene* scene_ = nullptr;
    int depth_ = 0;  // > 0 while tweens run, so nothing is deleted under them
};

}  // namespace eng
