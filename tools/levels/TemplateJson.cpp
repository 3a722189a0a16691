/*
 * Makes the small JSON pieces that templates are put together from, passing coordinates through
 * Round so that they are written to three decimals.
 */
#include "tools/levels/TemplateJson.h"

#include <algorithm>
#include <cmath>

namespace levels {

double TemplateJson::Round(float v) {
    // Widened to double first, so 0.1f is written as 0.1 and not with the float's stray digits.
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

TemplateJson::OJson TemplateJson::Vec(float x, float y, float z) {
    return OJson::array({Round(x), Round(y), Round(z)});
}

TemplateJson::OJson TemplateJson::Transform(glm::vec2 position, float z, float rotation, glm::vec3 scale) {
    OJson t;
    t["position"] = Vec(position.x, position.y, z);
    // A zero turn and a scale of one are left out. The tests see unrounded values, so a scale of
    // 1.0001 is still written, as 1.
    if (rotation != 0.0f) t["rotation"] = Vec(0, 0, rotation);
    if (scale != glm::vec3(1.0f)) t["scale"] = Vec(scale.x, scale.y, scale.z);
    return t;
}

TemplateJson::OJson TemplateJson::Sprite(const std::string& path) {
    return OJson{{"type", "SpriteRenderer"}, {"sprite", path}};
}

TemplateJson::OJson TemplateJson::SizedSprite(const std::string& name, const SpriteCatalog::Frame& frame,
                                              float size, float z) {
    // The larger side becomes `size`: a frame of 2 by 1 at size 3 is scaled by 1.5.
    const float scale = size / std::max(frame.size.x, frame.size.y);
    OJson o{{"name", name}};
    o["transform"] = Transform({0, 0}, z, 0, {scale, scale, 1});
    o["components"] = OJson::array({Sprite(frame.resourcePath)});
    return o;
}

TemplateJson::SpriteBox TemplateJson::BoxOf(const SpriteCatalog::Frame& frame, float size) {
    // The corners are measured from the pivot. That frame with its pivot at (0.5, 0) spans (-1.5,
    // 0) to (1.5, 1.5).
    const glm::vec2 extent = frame.size * (size / std::max(frame.size.x, frame.size.y));
    return {-frame.pivot * extent, (glm::vec2(1.0f) - frame.pivot) * extent};
}

}  // namespace levels
