/*
 * Makes the JSON nodes that the mover kinds assemble: plain placed nodes, items brought in from
 * templates, and knocker boxes. The nodes are returned by value, and the caller adds components or
 * children and puts them in its own tree.
 */
#include "tools/levels/movers/MoverParts.h"

#include <algorithm>

#include "tools/levels/LevelTemplate.h"
#include "tools/levels/TemplateJson.h"

namespace levels {

MoverParts::OJson MoverParts::Knocker(glm::vec2 center, glm::vec2 size, float fromAngle) {
    OJson o{
        {"name", "knock"}, {"tag", LevelTemplate::KnockerTag}, {"layer", LevelTemplate::MoverContactLayer}};
    OJson knocker{{"type", "DirtKnocker"}};
    // At zero or below the key is left out, so a knocker without a starting angle carries no
    // limit.
    if (fromAngle > 0) knocker["fromAngle"] = TemplateJson::Round(fromAngle);
    o["components"] = OJson::array({
        knocker,
        {{"type", "BoxCollider"},
         {"isTrigger", true},
         {"center", TemplateJson::Vec(center.x, center.y, 0)},
         {"size", TemplateJson::Vec(size.x, size.y, LevelTemplate::KnockReach)}},
    });
    return o;
}

// Passing the larger side as the size keeps the box at the sprite's own scale: a frame of 3 by 2
// gives a knocker of 2.4 by 1.6, which the parent's scale then resizes.
MoverParts::OJson MoverParts::SpriteKnocker(const SpriteCatalog::Frame& frame) {
    const TemplateJson::SpriteBox box = TemplateJson::BoxOf(frame, std::max(frame.size.x, frame.size.y));
    return Knocker(box.Center(), box.Size() * 0.8f);
}

MoverParts::OJson MoverParts::Item(const char* path, const std::string& name, glm::vec2 position, float z,
                                   float scale) {
    // Its body lies on the contact layer: the finger's ray passes through to the glass.
    OJson o{{"template", path}, {"name", name}, {"layer", LevelTemplate::MoverContactLayer}};
    o["transform"] = TemplateJson::Transform(position, z, 0, {scale, scale, 1});
    return o;
}

MoverParts::OJson MoverParts::Placed(const std::string& name, const std::array<float, 2>& position, float z) {
    OJson o{{"name", name}};
    o["transform"] = TemplateJson::Transform({position[0], position[1]}, z, 0, glm::vec3(1));
    return o;
}

}  // namespace levels
