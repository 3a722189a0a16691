#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/TriggerMap.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace eng {

// Plays the clips written in its template on its object and the object's children. A trigger
// set during a frame is taken on the animator's next update and plays the clip mapped to it
// from the start; the default clip plays from creation.
//
// Timing: after a clip starts, each update advances it by the frame's time (scaled, or
// unscaled with unscaledTime) times speed, so after n frames of dt it stands at n * dt. The
// first update of a pass covers its time 0. Every event fires exactly once per pass as its time
// is passed, in time order, however long the frame; a looping clip starts a new pass at each
// wrap. A clip that does not loop stops on its last pose (then plays "next" if it names one).
// Speeds below 0 count as 0.
class Animator : public Component {
    ENG_COMPONENT("Animator")
  public:
    std::vector<AnimationClip> clips;
    std::string defaultClip;
    TriggerMap triggers;
    float speed = 1;
    bool unscaledTime = false;

    static void Reflect(auto& t) {
        t.Field("clips", &Animator::clips);
        t.Field("defaultClip", &Animator::defaultClip);
        t.Field("triggers", &Animator::triggers);
        t.Field("speed", &Animator::speed);
        t.Field("unscaledTime", &Animator::unscaledTime);
        t.Method("Play", &Animator::Play);
        t.Method("SetTrigger", &Animator::SetTrigger);
        t.Method("ResetTrigger", &Animator::ResetTrigger);
        t.Method("Stop", &Animator::Stop);
    }

    // Starts the clip from its beginning; an unknown name is logged and changes nothing.
    void Play(const std::string& clipName);
    // Holds the current pose; nothing plays until the next Play or trigger.
    void Stop();
    void SetTrigger(const std::string& trigger);
    // Withdraws a trigger that has not been taken yet.
    void ResetTrigger(const std::string& trigger);

    bool IsPlaying() const { return playing_; }
    // The clip playing, or the last one played; none before any.
    const AnimationClip* CurrentClip() const;
    // Seconds into the current pass.
    float ClipTime() const { return time_; }
    const AnimationClip* FindClip(const std::string& clipName) const;

    void Awake() override;
    void Update() override;

  private:
    struct Span {
        float from;
        float to;
        bool includeFrom;
    };

    void Advance(float delta);
    void Bind(const AnimationClip& clip);
    void ApplyPose(const AnimationClip& clip);
    // Answers false when an event's handler destroyed this animator or started another clip.
    bool FireEvents(const AnimationClip& clip, const Span& span, uint64_t serial);
    void Dispatch(const AnimationEvent& event);
    void WarnOnce(const std::string& what);

    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
    bool passStart_ = false;  // the next update begins a pass and covers its time 0
    bool bound_ = false;
    uint64_t playSerial_ = 0;
    std::vector<std::string> pendingTriggers_;
    std::vector<Ref<SceneObject>> targets_;  // per track of the current clip
    std::set<std::string> warned_;
};

}  // namespace eng
