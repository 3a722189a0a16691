#include "game/bot/StrokePlanner.h"

#include <algorithm>

namespace game {

namespace {

// Lines from `from` to `to` on the first axis, each running `low` to `high` on the other; the
// last line always lies on `to`, so the far edge is never skipped.
std::vector<float> Lines(float from, float to, float spacing, float phase) {
    std::vector<float> lines;
    if (spacing <= 0 || to < from) {
        lines.push_back(from);
        return lines;
    }
    for (float at = from + std::clamp(phase, 0.0f, 1.0f) * spacing; at < to; at += spacing)
        lines.push_back(at);
    lines.push_back(to);
    return lines;
}

}  // namespace

std::vector<glm::vec2> StrokePlanner::Rows(glm::vec2 low, glm::vec2 high, float spacing, float phase) {
    std::vector<glm::vec2> path;
    bool leftToRight = true;
    for (float y : Lines(low.y, high.y, spacing, phase)) {
        path.push_back({leftToRight ? low.x : high.x, y});
        path.push_back({leftToRight ? high.x : low.x, y});
        leftToRight = !leftToRight;
    }
    return path;
}

std::vector<glm::vec2> StrokePlanner::Columns(glm::vec2 low, glm::vec2 high, float spacing, float phase) {
    std::vector<glm::vec2> path;
    bool upwards = true;
    for (float x : Lines(low.x, high.x, spacing, phase)) {
        path.push_back({x, upwards ? low.y : high.y});
        path.push_back({x, upwards ? high.y : low.y});
        upwards = !upwards;
    }
    return path;
}

}  // namespace game
