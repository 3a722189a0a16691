#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

// Declares how many dirt pieces a group of the scrape stage holds; the stage's progress counts
// against the sum of these, not against the pieces actually present.
class ObstacleGroup : public eng::Component {
    ENG_COMPONENT("ObstacleGroup")
  public:
    int32_t count = 0;

    static void Reflect(auto& t) { t.Field("count", &ObstacleGroup::count); }
};

}  // namespace game
