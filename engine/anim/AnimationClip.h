#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/scene/FieldIO.h"

namespace eng {

// A named animation written inside a template, under an Animator's "clips":
//   {"name": "Show", "duration": 0.5, "loop": false, "next": "Idle",
//    "tracks": [AnimationTrack...], "events": [AnimationEvent...]}
// Without a duration the clip lasts until its last key or event. "next" names the clip that
// plays once this one (not looping) has ended.
class AnimationClip {
  public:
    std::string name;
    float duration = 0;
    bool loop = false;
    std::string next;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // by time
};

template <>
struct FieldIO<AnimationClip> {
    static bool Read(const nlohmann::json& j, AnimationClip& out, const FieldReadContext& ctx);
};

}  // namespace eng
