#pragma once
#include <array>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "tools/levels/SpriteCatalog.h"

namespace levels {

// Pieces several kinds of moving part are built of.
class MoverParts {
  public:
    using OJson = nlohmann::ordered_json;

    // The child with which a moving part knocks dirt off: the scraper's tag, a trigger box
    // (centre and size in its parent's units) on the contact layer, deep enough to reach from the
    // movers through the dirt behind them; it knocks once turned `fromAngle` degrees from upright.
    static OJson Knocker(glm::vec2 center, glm::vec2 size, float fromAngle = 0);
    // A knocker covering most of a sprite, as the child of the object that draws it at its own size.
    static OJson SpriteKnocker(const SpriteCatalog::Frame& frame);
    // A level item brought in from its template, scaled by `scale`, its body on the contact layer.
    static OJson Item(const char* path, const std::string& name, glm::vec2 position, float z, float scale);
    // The part's own node at its position, in the movers' plane or `z` in front of it.
    static OJson Placed(const std::string& name, const std::array<float, 2>& position, float z = 0);
};

}  // namespace levels
