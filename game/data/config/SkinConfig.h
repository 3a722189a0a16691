#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/core/constants/SkinRewardType.h"
#include "game/data/json/JsonFieldReader.h"

namespace game {

// One skin of a catalogue. Its id is its 1-based row in the table, which lookups index by.
struct SkinConfig {
    int32_t id = 0;
    int32_t count = 0;
    // Picture name in the "SkinsUI" atlas.
    std::string image;
    SkinRewardType type{};
    // x, y, z as its first three values.
    std::vector<float> pos;
    bool noFace = false;
    int32_t rotation = 0;
    float pourOffset = 0.0f;
    float pourScale = 0.0f;
    bool openCap = false;

    // Coordinates the row leaves out read as 0.
    glm::vec3 GetPos() const;
    // The picture's resource path: the image in the game's "SkinsUI" atlas.
    std::string GetSprite() const;

    static SkinConfig Read(JsonFieldReader& r);
};

}  // namespace game
