#pragma once
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/scene/FieldReadContext.h"

namespace eng {

class SceneObject;

// The keyframes of one property of one object, found by its path of child names from the
// animator's object ("" is that object itself). Values in between keys are interpolated
// linearly, except after a step key, which holds its value until the next key; activity always
// steps. Before the first key the first value holds, after the last the last.
class AnimationTrack {
  public:
    struct Key {
        float time = 0;
        glm::vec4 value{0};  // xyz for vectors, rgba for colours, x for activity
        bool step = false;
    };

    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Key> keys;  // by time

    glm::vec4 Sample(float time) const;
    void Apply(SceneObject& target, float time) const;
    float LastKeyTime() const { return keys.empty() ? 0 : keys.back().time; }

    // {"path": "Icon", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0], "step": false}]}
    static bool Read(const nlohmann::json& j, AnimationTrack& out, const FieldReadContext& ctx);
};

}  // namespace eng
