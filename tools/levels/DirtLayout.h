#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "tools/levels/LevelDescription.h"
#include "tools/levels/SpriteCatalog.h"

namespace levels {

struct DirtPiece {
    std::string sprite;    // resource path
    glm::vec2 spriteSize;  // world units at scale 1
    glm::vec2 position;    // from the pane's centre
    float rotation = 0;    // degrees about the view axis
    float scale = 1;
};

struct DirtGroupLayout {
    std::string name;
    std::vector<DirtPiece> pieces;
};

// Scatters each group's pieces over its area of the pane. Every piece is the best of a few
// random candidates, the one farthest from the pieces already down, so the dirt spreads evenly
// without looking gridded, and the variants of a sprite pattern take turns so none repeats
// in a clump. The same description and seed always give the same layout.
class DirtLayout {
  public:
    // Answers none with "<member>: <problem>" in `error` when a group's sprite matches no frame
    // or its area has no room on the pane.
    static std::optional<std::vector<DirtGroupLayout>> Place(const LevelDescription& level,
                                                             const SpriteCatalog& sprites,
                                                             std::string& error);

    static bool InArea(const PaneShape& pane, DirtArea area, glm::vec2 p);
};

}  // namespace levels
