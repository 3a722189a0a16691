/*
 * Reads a skin's row from JSON and derives its position and picture path.
 */
#include "game/data/config/SkinConfig.h"

#include "game/core/constants/AppConstant.h"

namespace game {

glm::vec3 SkinConfig::GetPos() const {
    glm::vec3 p(0.0f);
    // Stops at the shorter of three and the list's length: {2, 5} gives (2, 5, 0), and a fourth
    // value is ignored.
    for (size_t i = 0; i < 3 && i < pos.size(); ++i) p[static_cast<glm::length_t>(i)] = pos[i];
    return p;
}

std::string SkinConfig::GetSprite() const {
    return AppConstant::GamePrefix() + "SkinsUI/" + image;
}

// A member that is missing or does not fit keeps the default.
SkinConfig SkinConfig::Read(JsonFieldReader& r) {
    SkinConfig c;
    r.Int("id", c.id);
    r.Int("count", c.count);
    r.String("image", c.image);
    r.Enum("type", c.type);
    r.FloatList("pos", c.pos);
    r.Bool("noFace", c.noFace);
    r.Int("rotation", c.rotation);
    r.Float("pourOffset", c.pourOffset);
    r.Float("pourScale", c.pourScale);
    r.Bool("openCap", c.openCap);
    return c;
}

}  // namespace game
