#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/EnumNames.h"

namespace eng {

// What a track of an animation clip drives on its object. Position, rotation (Euler degrees)
// and scale are local to the parent.
enum class AnimatedProperty { Position, Rotation, Scale, Color, Active };

template <>
struct EnumNames<AnimatedProperty> {
    static const std::vector<std::pair<std::string_view, AnimatedProperty>>& Get() {
        static const std::vector<std::pair<std::string_view, AnimatedProperty>> names = {
            {"Position", AnimatedProperty::Position},
            {"Rotation", AnimatedProperty::Rotation},
            {"Scale", AnimatedProperty::Scale},
            {"Color", AnimatedProperty::Color},
            {"Active", AnimatedProperty::Active}};
        return names;
    }
};

}  // namespace eng
