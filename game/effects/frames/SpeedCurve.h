#pragma once
#include <vector>

#include <glm/vec4.hpp>

namespace game {

// A curve of keys (time, value, in tangent, out tangent), evaluated as a cubic Hermite spline
// between neighbouring keys and held flat before the first and after the last. The default is
// a constant 1 over [0, 1].
struct SpeedCurve {
    std::vector<glm::vec4> keys{{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};

    float Evaluate(float time) const;
};

}  // namespace game
