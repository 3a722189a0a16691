#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

// A timeline of tweens and callbacks played as one tween. Build it before it starts: the tweens
// given to it must not have started yet, and from then on they belong to the sequence (a
// tween's delay shifts it along the timeline). Where tweens overlap on the same value the later
// one on the timeline wins. Unlike value tweens a sequence's own ease is Linear unless set.
class Sequence : public Tween {
  public:
    Sequence(TweenManager& manager, Object& target);

    // At the current end.
    Sequence& Append(Tween& tween);
    // At the same time as the tween added last.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atSeconds, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by the interval.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(float atSeconds, Callback callback);

  protected:
    Ticks LoopTicks() const override { return duration_; }
    void Render(Ticks from, Ticks to, int64_t loopIndex, bool fire) override;
    bool SupportsIncrementalLoops() const override { return false; }

  private:
    struct Item {
        Ticks at;
        std::unique_ptr<Tween> tween;  // or else a callback
        Callback callback;
    };

    bool Editable(const char* what) const;
    void Place(Ticks at, Tween& tween, const char* what);
    Ticks EasedTime(Ticks t) const;

    std::vector<Item> items_;
    Ticks duration_ = 0;
    Ticks lastPlacedAt_ = 0;
    bool sorted_ = false;
};

}  // namespace eng
