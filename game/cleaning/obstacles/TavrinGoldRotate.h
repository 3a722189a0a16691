#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace game {

// A ring of gold pieces as a level template describes it: how many, how far apart, how fast it
// turns and whether it was taken. Data only; nothing in the cleaning flow acts on it.
class TavrinGoldRotate : public eng::Component {
    ENG_COMPONENT("TavrinGoldRotate")
  public:
    float distance = 3.0f;
    bool collected = false;
    glm::vec3 RotateSpeed{0, 40, 0};
    int32_t count = 8;

    static void Reflect(auto& t) {
        t.Field("distance", &TavrinGoldRotate::distance);
        t.Field("collected", &TavrinGoldRotate::collected);
        t.Field("RotateSpeed", &TavrinGoldRotate::RotateSpeed);
        t.Field("count", &TavrinGoldRotate::count);
    }
};

}  // namespace game
