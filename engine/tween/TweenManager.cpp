#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace eng {

TweenManager::~TweenManager() {
    Uninstall();
}

void TweenManager::Install(Scene& scene, int order) {
    if (scene_ && scene_ != &scene) scene_->RemoveHook(this);
    scene_ = &scene;
    scene.AddHook(this, order);
}

void TweenManager::Uninstall() {
    if (scene_) scene_->RemoveHook(this);
    scene_ = nullptr;
    for (auto& t : roots_) {
        if (t) t->killed_ = true;
    }
    Sweep();
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    ++depth_;
    // By index: completing a tween runs its OnComplete, which may make new ones.
    for (size_t i = 0; i < roots_.size(); ++i) {
        Tween* t = roots_[i].get();
        if (!t || t->killed_ || t->target_.Get() != &target) continue;
        t->Kill(complete);
        ++killed;
    }
    --depth_;
    Sweep();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    ++depth_;
    size_t count = roots_.size();  // not the ones made by completion callbacks
    for (size_t i = 0; i < count; ++i) {
        Tween* t = roots_[i].get();
        if (!t || t->killed_) continue;
        t->Kill(complete);
        ++killed;
    }
    --depth_;
    Sweep();
    return killed;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(roots_.begin(), roots_.end(), [](const auto& t) { return t && !t->killed_; }));
}

void TweenManager::AfterUpdate() {
    const int64_t frame = Time::FrameCount();
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    ++depth_;
    for (size_t i = 0; i < roots_.size(); ++i) {
        Tween* t = roots_[i].get();
        if (!t || t->killed_ || t->createdFrame_ == frame) continue;
        if (!t->TargetAlive()) {
            t->killed_ = true;
            continue;
        }
        if (!t->playing_) continue;
        t->Advance(t->unscaled_ ? unscaled : scaled);
        if (t->IsComplete()) t->killed_ = true;
    }
    --depth_;
    Sweep();
}

void TweenManager::OnSceneUnloaded() {
    // Let go of what the old scene's tweens hold now rather than on the next frame.
    for (auto& t : roots_) {
        if (t && !t->TargetAlive()) t->killed_ = true;
    }
    Sweep();
}

std::unique_ptr<Tween> TweenManager::TakeRoot(Tween& tween) {
    // Searched from the back: the tween a sequence takes is nearly always one just made.
    for (size_t i = roots_.size(); i-- > 0;) {
        if (roots_[i].get() == &tween) {
            if (tween.killed_) return nullptr;
            return std::move(roots_[i]);
        }
    }
    return nullptr;
}

void TweenManager::Sweep() {
    if (depth_ > 0) return;
    auto dead =
        std::stable_partition(roots_.begin(), roots_.end(), [](const auto& t) { return t && !t->killed_; });
    // Deleted only once out of the list: a callback's captures may make tweens as they go.
    std::vector<std::unique_ptr<Tween>> gone(std::make_move_iterator(dead),
                                             std::make_move_iterator(roots_.end()));
    roots_.erase(dead, roots_.end());
    ++depth_;
    gone.clear();
    --depth_;
}

}  // namespace eng
