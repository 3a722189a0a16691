#pragma once
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

namespace game {

// Groups a coarse grid of dirt amounts into the patches a player would call "a spot I missed":
// dirty cells that share a side form one region. Cells are row by row from the
// bottom left; positions and sizes are in cells.
class DirtRegions {
  public:
    struct Region {
        glm::vec2 centre{0};  // weighted by the dirt of its cells
        glm::vec2 size{0};    // the box of its cells
        double dirt = 0;
    };

    DirtRegions() = delete;

    // The regions of cells holding at least minDirt, the dirtiest first, at most maxRegions.
    static std::vector<Region> Find(const std::vector<double>& dirt, int side, double minDirt,
                                    size_t maxRegions);
};

}  // namespace game
