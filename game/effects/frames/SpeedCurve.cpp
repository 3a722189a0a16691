/*
 * Finds the two neighbouring keys around the given time and blends between them, which relies on
 * the keys being sorted by time.
 */
#include "game/effects/frames/SpeedCurve.h"

namespace game {

float SpeedCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const glm::vec4& a = keys[i - 1];
        const glm::vec4& b = keys[i];
        if (time > b.x) continue;
        const float span = b.x - a.x;
        if (span <= 0.0f) return b.y;
        const float t = (time - a.x) / span;
        const float t2 = t * t;
        const float t3 = t2 * t;
        const float h00 = 2 * t3 - 3 * t2 + 1;
        const float h10 = t3 - 2 * t2 + t;
        const float h01 = -2 * t3 + 3 * t2;
        const float h11 = t3 - t2;
        // Tangents are slopes per unit of time, so span scales them to t's range. Between the
        // default keys, t = 0.5 gives 0.5 * 1 + 0.5 * 1 = 1.
        return h00 * a.y + h10 * span * a.w + h01 * b.y + h11 * span * b.z;
    }
    return keys.back().y;
}

}  // namespace game
