/*
 * Flood-fills the grid to gather touching dirty cells into regions, then sorts these by total dirt
 * and keeps the first few. A cell that reaches the minimum joins exactly one region. The grid must
 * hold at least side * side values, since cells are read by index without a size check.
 */
#include "game/cleaning/hint/DirtRegions.h"

#include <algorithm>

#include <glm/common.hpp>

namespace game {

std::vector<DirtRegions::Region> DirtRegions::Find(const std::vector<double>& dirt, int side, double minDirt,
                                                   size_t maxRegions) {
    const auto at = [side](int x, int y) { return static_cast<size_t>(y * side + x); };
    std::vector<bool> taken(dirt.size(), false);
    std::vector<Region> regions;
    std::vector<glm::ivec2> open;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (taken[at(x, y)] || dirt[at(x, y)] < minDirt) continue;
            Region region;
            glm::vec2 weighted(0), low(x, y), high(x, y);
            taken[at(x, y)] = true;
            open.assign(1, {x, y});
            while (!open.empty()) {
                const glm::ivec2 cell = open.back();
                open.pop_back();
                const double amount = dirt[at(cell.x, cell.y)];
                region.dirt += amount;
                // The half moves the weight to the cell's middle: cells (2, 3) and (3, 3) holding
                // 1 and 3 give a centre of (3.25, 3.5).
                weighted += (glm::vec2(cell) + 0.5f) * static_cast<float>(amount);
                low = glm::min(low, glm::vec2(cell));
                high = glm::max(high, glm::vec2(cell));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = cell.x + dx, ny = cell.y + dy;
                        if (dx != 0 && dy != 0) continue;  // sides only: corners keep patches apart
                        if (nx < 0 || ny < 0 || nx >= side || ny >= side) continue;
                        if (taken[at(nx, ny)] || dirt[at(nx, ny)] < minDirt) continue;
                        // Marked when pushed, not when popped; otherwise a cell beside two open
                        // ones could be queued and counted twice.
                        taken[at(nx, ny)] = true;
                        open.push_back({nx, ny});
                    }
                }
            }
            // A positive minDirt keeps this divisor above zero.
            region.centre = weighted / static_cast<float>(region.dirt);
            // Both end cells count, so columns 2 to 4 are 3 wide.
            region.size = high - low + 1.0f;
            regions.push_back(region);
        }
    }
    // Stable, so regions with equal dirt stay in scan order, lowest row first.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const Region& a, const Region& b) { return a.dirt > b.dirt; });
    if (regions.size() > maxRegions) regions.resize(maxRegions);
    return regions;
}

}  // namespace game
