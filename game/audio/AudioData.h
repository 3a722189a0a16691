#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Marks the object of a sound with its audio name ("Sounds/" + key), so sounds are found by key.
class AudioData : public eng::Component {
    ENG_COMPONENT("AudioData")
  public:
    std::string name;

    static void Reflect(auto& t) { t.Field("name", &AudioData::name); }
};

}  // namespace game
