/*
 * Turns an animator's clips into poses and event calls, one update at a time. Update takes the
 * pending triggers, then hands the frame's scaled time to Advance, which cuts it into spans, poses
 * the bound targets at the end time and only then fires the events inside each span. Play and Stop
 * both raise playSerial_; an event handler may call either, and the changed number tells Advance
 * to drop the rest of its work. Targets are looked up once per Play, on the first update after it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

// A tiny looping clip under a huge step would otherwise fire its events thousands of times in
// one frame; past this many passes the rest of the step is skipped.
constexpr int MaxPassesPerUpdate = 64;

bool HasMethod(const Component& c, const std::string& method) {
    const ComponentType* type = TypeRegistry::Instance().Find(c.TypeName());
    return type && (type->methods.count(method) || type->textMethods.count(method));
}

}  // namespace

const AnimationClip* Animator::FindClip(const std::string& clipName) const {
    auto it =
        std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == clipName; });
    // When two clips share a name, the first in the list wins.
    return it == clips.end() ? nullptr : &*it;
}

// The index is -1 before the first Play, and clips is public and may have shrunk since, so both
// ends are checked.
const AnimationClip* Animator::CurrentClip() const {
    return current_ >= 0 && current_ < static_cast<int>(clips.size()) ? &clips[static_cast<size_t>(current_)]
                                                                      : nullptr;
}

void Animator::WarnOnce(const std::string& what) {
    // The whole text is the key, so each distinct message is logged once per animator, even when
    // its cause recurs every frame.
    if (warned_.insert(what).second) Log::Warning("Animator on " + GetSceneObject().Path() + ": " + what);
}

void Animator::Play(const std::string& clipName) {
    const AnimationClip* clip = FindClip(clipName);
    if (!clip) {
        WarnOnce("no clip \"" + clipName + "\"");
        return;
    }
    current_ = static_cast<int>(clip - clips.data());
    time_ = 0;
    playing_ = true;
    passStart_ = true;
    ++playSerial_;
    // Bound on the first update, so children made after Play are found.
    targets_.clear();
    bound_ = false;
}

void Animator::Stop() {
    playing_ = false;
    // Play raises the serial too; here it makes an Advance in progress skip its remaining events
    // and the clip's "next".
    ++playSerial_;
}

void Animator::SetTrigger(const std::string& trigger) {
    if (!triggers.Find(trigger)) {
        WarnOnce("no trigger \"" + trigger + "\"");
        return;
    }
    // A trigger set several times before the next update counts once and keeps its first place in
    // the queue.
    if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), trigger) == pendingTriggers_.end()) {
        pendingTriggers_.push_back(trigger);
    }
}

void Animator::ResetTrigger(const std::string& trigger) {
    std::erase(pendingTriggers_, trigger);
}

void Animator::Bind(const AnimationClip& clip) {
    targets_.clear();
    for (const AnimationTrack& track : clip.tracks) {
        SceneObject* target = track.path.empty() ? &GetSceneObject() : GetSceneObject().FindChild(track.path);
        if (!target) WarnOnce("clip \"" + clip.name + "\" has no object \"" + track.path + "\"");
        // A missing target still gets an entry, because ApplyPose pairs targets_[i] with
        // clip.tracks[i].
        targets_.emplace_back(target);
    }
    bound_ = true;
}

void Animator::Awake() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Update() {
    if (!pendingTriggers_.empty()) {
        // The queue is emptied before anything plays, so a trigger set by an event handler further
        // down waits for the next update. With several pending, each Play replaces the one before:
        // "Show" then "Open" leaves Open's clip running.
        std::vector<std::string> taken;
        taken.swap(pendingTriggers_);
        for (const std::string& trigger : taken) {
            if (const std::string* clipName = triggers.Find(trigger)) Play(*clipName);
        }
    }
    if (!playing_) return;
    const float dt = unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Advance(dt * std::max(speed, 0.0f));
}

void Animator::Advance(float delta) {
    const AnimationClip& clip = clips[static_cast<size_t>(current_)];
    const uint64_t serial = playSerial_;
    if (!bound_) Bind(clip);
    std::vector<Span> spans;
    float from = time_;
    bool includeFrom = passStart_;
    passStart_ = false;
    float to = time_ + delta;
    bool ended = false;
    if (clip.duration <= 0) {
        // A single pose: its events fire on the first update after it starts, then it holds.
        spans.push_back({0, 0, includeFrom});
        // The loop below cannot handle a zero duration: subtracting it makes no progress, and fmod
        // by zero gives NaN.
        to = 0;
        ended = !clip.loop;
    } else if (!clip.loop) {
        if (to >= clip.duration) {
            to = clip.duration;
            ended = true;
        }
        spans.push_back({from, to, includeFrom});
    } else {
        // At 0.8 of a 1 s loop, a delta of 1.5 gives to = 2.3 and the spans 0.8-1, 0-1 and 0-0.3.
        // Landing exactly on the end adds a span 0-0, which fires the new pass's events at 0 now;
        // the next update starts just after 0, so they don't fire twice.
        int passes = 0;
        while (to >= clip.duration) {
            spans.push_back({from, clip.duration, includeFrom});
            from = 0;
            includeFrom = true;
            to -= clip.duration;
            if (++passes >= MaxPassesPerUpdate) {
                to = std::fmod(to, clip.duration);
                break;
            }
        }
        spans.push_back({from, to, includeFrom});
    }
    // State and pose are settled before any handler runs, so handlers see the new pose, and a Play
    // from one isn't overwritten here.
    time_ = to;
    if (ended) playing_ = false;
    ApplyPose(clip);

    for (const Span& span : spans) {
        if (!FireEvents(clip, span, serial)) return;
    }
    if (ended && !clip.next.empty()) Play(clip.next);
}

void Animator::ApplyPose(const AnimationClip& clip) {
    for (size_t i = 0; i < clip.tracks.size() && i < targets_.size(); ++i) {
        // The target may be null, either never found or destroyed since Bind; its track is then
        // skipped.
        if (SceneObject* target = targets_[i].Get()) clip.tracks[i].Apply(*target, time_);
    }
}

bool Animator::FireEvents(const AnimationClip& clip, const Span& span, uint64_t serial) {
    // Tells whether a handler destroyed this animator; it has to be tested before playSerial_,
    // which is a member.
    Ref<Animator> self(this);
    for (const AnimationEvent& event : clip.events) {
        // Spans are open at the start unless a pass begins there: an event at 0.5 fires in the
        // span 0.2-0.5 and not again in the one from 0.5. The break below relies on events being
        // sorted by time.
        const bool after = span.includeFrom ? event.time >= span.from : event.time > span.from;
        if (!after) continue;
        if (event.time > span.to) break;
        Dispatch(event);
        // The handler may have destroyed this object or switched clips: this pass is over.
        if (!self || playSerial_ != serial) return false;
    }
    return true;
}

void Animator::Dispatch(const AnimationEvent& event) {
    // Receivers are collected first, since a handler may add or destroy components while the list
    // is being walked.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : GetSceneObject().Components()) {
        if (HasMethod(*c, event.method)) receivers.emplace_back(c.get());
    }
    if (receivers.empty()) {
        WarnOnce("no component has the event method \"" + event.method + "\"");
        return;
    }
    for (const Ref<Component>& receiver : receivers) {
        Component* c = receiver.Get();
        if (!c) continue;
        const ComponentType* type = TypeRegistry::Instance().Find(c->TypeName());
        if (type && !event.hasArgument && type->methods.count(event.method)) {
            TypeRegistry::Instance().Invoke(*c, event.method);
        } else {
            // Also taken for an event without an argument when the component has the method only
            // among its textMethods.
            TypeRegistry::Instance().Invoke(*c, event.method, event.argument);
        }
    }
}

}  // namespace eng
