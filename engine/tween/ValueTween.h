#pragma once
#include <algorithm>
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace eng {

// A tween of one value (a float or a glm vector) read and written through a getter and a
// setter. Neither is called once the target is gone.
template <class T>
class ValueTween : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // The value at an eased progress, for motions that are not a straight blend (punch, shake).
    using Path = std::function<T(const T& start, float eased)>;
    // Settles the end value once the start is known (rotations take the short way round).
    using EndRule = std::function<T(const T& start, const T& end)>;

    ValueTween(TweenManager& manager, Object& target, Getter getter, Setter setter, const T& end,
               float seconds)
        : Tween(manager, target, Ease::Default),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          duration_(ToTicks(seconds)) {}

    ValueTween& SetPath(Path path) {
        path_ = std::move(path);
        return *this;
    }
    ValueTween& SetEndRule(EndRule rule) {
        endRule_ = std::move(rule);
        return *this;
    }
    // Both are known once the tween has started.
    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

  protected:
    Ticks LoopTicks() const override { return duration_; }

    void Render(Ticks /*from*/, Ticks to, int64_t loopIndex, bool /*fire*/) override {
        if (!TargetAlive()) {
            KillSilently();
            return;
        }
        if (!captured_) Capture();
        double ratio = duration_ > 0
                           ? std::clamp(static_cast<double>(to) / static_cast<double>(duration_), 0.0, 1.0)
                           : (to >= 0 ? 1.0 : 0.0);
        float eased = EaseValue(ease_, static_cast<float>(ratio));
        T value;
        if (path_) {
            value = path_(start_, eased);
        } else {
            value = eased == 1 ? end_ : (eased == 0 ? start_ : start_ + (end_ - start_) * eased);
            if (loopType_ == LoopType::Incremental && loopIndex > 0) {
                value += (end_ - start_) * static_cast<float>(loopIndex);
            }
        }
        setter_(value);
    }

  private:
    void Capture() {
        captured_ = true;
        start_ = getter_();
        if (relative_) {
            end_ = start_ + end_;
        } else if (endRule_) {
            end_ = endRule_(start_, end_);
        }
    }

    Getter getter_;
    Setter setter_;
    Path path_;
    EndRule endRule_;
    T start_{};
    T end_;
    Ticks duration_;
    bool captured_ = false;
};

}  // namespace eng
