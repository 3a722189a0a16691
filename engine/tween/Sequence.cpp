/*
 * Builds a timeline of owned tweens and callbacks, then plays it through the base class's position
 * logic. The building methods check Editable, record items with a start tick and stretch
 * duration_, which is the length of one loop. During play Render receives a stretch of local time,
 * eases both of its ends and walks the items it touches, moving each child with Goto and running
 * callbacks through Fire. Items may be added in any order, because sorted_ makes the next Render
 * sort them first.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng {

Sequence::Sequence(TweenManager& manager, Object& target) : Tween(manager, target, Ease::Linear) {}

bool Sequence::Editable(const char* what) const {
    const char* why = nullptr;
    if (IsNested()) {
        why = "it sits inside another sequence";
    } else if (HasStarted()) {
        why = "it has started";
    } else if (!IsActive()) {
        why = "it was killed";
    }
    if (!why) return true;
    Log::Warning(std::string("sequence: ") + what + " ignored because " + why);
    return false;
}

// Each refusal is found before TakeRoot, so a refused tween stays with its manager and the
// timeline is unchanged. On success ownership moves into items_.
void Sequence::Place(Ticks at, Tween& tween, const char* what) {
    if (!Editable(what)) return;
    const char* why = nullptr;
    if (&tween == this) {
        why = "a sequence cannot hold itself";
    } else if (tween.IsNested()) {
        why = "the tween already sits in a sequence";
    } else if (tween.HasStarted()) {
        why = "the tween has started";
    } else if (!tween.IsActive()) {
        why = "the tween was killed";
    } else if (&tween.Manager() != &Manager()) {
        why = "the tween belongs to another tween manager";
    }
    std::unique_ptr<Tween> owned = why ? nullptr : Manager().TakeRoot(tween);
    if (!owned) {
        Log::Warning(std::string("sequence: ") + what +
                     " ignored: " + (why ? why : "the tween is not playing"));
        return;
    }
    // An endless tween reports -1 as its full length, which cannot be used to work out where it
    // ends on the timeline.
    if (owned->loops_ < 0) {
        Log::Warning("sequence: an endless tween inside a sequence plays once");
        owned->loops_ = 1;
    }
    owned->parent_ = this;
    // Placed at 1 s with a 0.5 s delay and a 2 s length, a tween starts at 1.5 s and stretches the
    // sequence to 3.5 s. lastPlacedAt_ keeps the 1 s, so a joined tween applies its own delay from
    // there.
    Ticks start = at + owned->delay_;
    duration_ = std::max(duration_, start + owned->FullTicks());
    lastPlacedAt_ = at;
    items_.push_back(Item{start, std::move(owned), nullptr});
    sorted_ = false;
}

Sequence& Sequence::Append(Tween& tween) {
    Place(duration_, tween, "Append");
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastPlacedAt_, tween, "Join");
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween& tween) {
    Place(ToTicks(atSeconds), tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Editable("AppendInterval")) duration_ += ToTicks(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!Editable("PrependInterval")) return *this;
    Ticks shift = ToTicks(seconds);
    // Everything shifts by the same amount, so the order holds and no new sort is needed.
    for (Item& item : items_) item.at += shift;
    duration_ += shift;
    lastPlacedAt_ += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (Editable("AppendCallback")) {
        items_.push_back(Item{duration_, nullptr, std::move(callback)});
        sorted_ = false;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    if (Editable("InsertCallback")) {
        Ticks at = ToTicks(atSeconds);
        items_.push_back(Item{at, nullptr, std::move(callback)});
        // Playback stops at duration_, so a callback beyond the end must stretch it to be reached.
        // lastPlacedAt_ stays put: Join lines up with tweens, not callbacks.
        duration_ = std::max(duration_, at);
        sorted_ = false;
    }
    return *this;
}

Tween::Ticks Sequence::EasedTime(Ticks t) const {
    // Before and the two ends pass through unchanged, so a rewind to ahead of the start survives
    // the easing.
    if (ease_ == Ease::Linear || t <= 0 || t >= duration_) return t;
    double progress = static_cast<double>(t) / static_cast<double>(duration_);
    double eased = EaseValue(ease_, static_cast<float>(progress));
    // Curves that overshoot would leave the timeline; the clamp holds them at its ends.
    return std::clamp<Ticks>(std::llround(eased * static_cast<double>(duration_)), 0, duration_);
}

void Sequence::Render(Ticks from, Ticks to, int64_t /*loopIndex*/, bool fire) {
    if (!sorted_) {
        // Time order, so one long frame runs what it passes in the order it comes; ties keep the
        // order they were added in.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const Item& a, const Item& b) { return a.at < b.at; });
        sorted_ = true;
    }
    from = EasedTime(from);
    to = EasedTime(to);
    if (to >= from) {
        for (Item& item : items_) {
            if (item.tween) {
                Ticks span = item.tween->FullTicks();
                if (to < item.at || from > item.at + span) continue;
                // A long step lands on the child's end: with a child at 2 s lasting 1 s, a move
                // from 1.5 s to 4 s sends it to 1 s.
                item.tween->Goto(std::clamp(to - item.at, Before, span), fire);
            } else if (fire && from < item.at && item.at <= to) {
                Fire(item.callback);
            }
            // A callback may have killed the sequence, and then the remaining items must not be
            // touched.
            if (Halted()) return;
        }
        return;
    }
    // Backwards, items are undone in reverse order, so where several overlap the earliest is moved
    // last. A child whose start is passed goes to Before.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.tween) {
            Ticks span = item.tween->FullTicks();
            if (from < item.at || to > item.at + span) continue;
            item.tween->Goto(std::max(to - item.at, Before), fire);
        } else if (fire && to <= item.at && item.at < from) {
            Fire(item.callback);
        }
        if (Halted()) return;
    }
}

}  // namespace eng
