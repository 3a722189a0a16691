#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "tools/levels/SpriteCatalog.h"

namespace levels {

// The pieces of JSON every part of a level template is made of. Numbers are rounded to
// thousandths, so a template reads the same whatever the floating-point noise of the bake.
class TemplateJson {
  public:
    using OJson = nlohmann::ordered_json;

    static double Round(float v);
    static OJson Vec(float x, float y, float z);
    // Rotation (degrees about the view's axis) and scale are left out at their identity.
    static OJson Transform(glm::vec2 position, float z, float rotation, glm::vec3 scale);
    static OJson Sprite(const std::string& path);
    // A sprite child sized so its larger side measures `size` world units.
    static OJson SizedSprite(const std::string& name, const SpriteCatalog::Frame& frame, float size, float z);

    // Where a sprite sized by SizedSprite lies about its object's origin, in the object's units:
    // the lower left and upper right corners.
    struct SpriteBox {
        glm::vec2 min{0};
        glm::vec2 max{0};
        glm::vec2 Size() const { return max - min; }
        glm::vec2 Center() const { return (min + max) * 0.5f; }
    };
    static SpriteBox BoxOf(const SpriteCatalog::Frame& frame, float size);
};

}  // namespace levels
