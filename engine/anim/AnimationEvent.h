#pragma once
#include <string>

namespace eng {

// A method called by name on the animator's object's components when the clip passes its time:
// {"time": 0.5, "method": "OnAnimEnd", "argument": "optional text"}.
struct AnimationEvent {
    float time = 0;
    std::string method;
    std::string argument;
    bool hasArgument = false;
};

}  // namespace eng
