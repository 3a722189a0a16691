/*
 * Tries power-of-two pages from the smallest area upwards, runs stb_rect_pack on those with enough
 * area and returns the first layout that takes every rectangle. Each attempt builds its own packer
 * state, so a failed page leaves nothing behind for the next.
 */
#include "tools/atlas/RectPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdlib>

namespace atlas {
namespace {

std::optional<PackLayout> TryPage(const std::vector<PackSize>& sizes, int width, int height) {
    // One node per pixel of page width lets stb pack without rounding widths up. The context
    // points into this vector, which must outlive the packing.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    stbrp_context context;
    stbrp_init_target(&context, width, height, nodes.data(), width);
    std::vector<stbrp_rect> rects(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The id carries the input index, so positions can be written back in input order whatever
        // order the rectangles have afterwards.
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].width;
        rects[i].h = sizes[i].height;
    }
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return std::nullopt;
    PackLayout layout{0, 0, std::vector<PackPosition>(sizes.size())};
    for (const stbrp_rect& r : rects) {
        layout.positions[static_cast<std::size_t>(r.id)] = {r.x, r.y};
        layout.width = std::max(layout.width, r.x + r.w);
        layout.height = std::max(layout.height, r.y + r.h);
    }
    // The packer fills from the top left; what lies past the last rectangle is left off.
    const auto roundUp = [](int side) {
        // Rounds up to the step: 33 becomes (33 + 3) / 4 * 4 = 36, and 36 stays 36. The max lifts
        // a reach of 0 to 4.
        return std::max(RectPacker::PageStep,
                        (side + RectPacker::PageStep - 1) / RectPacker::PageStep * RectPacker::PageStep);
    };
    layout.width = std::min(width, roundUp(layout.width));
    layout.height = std::min(height, roundUp(layout.height));
    return layout;
}

}  // namespace

std::optional<PackLayout> RectPacker::Pack(const std::vector<PackSize>& sizes, int maxSize) {
    struct Page {
        int width;
        int height;
    };
    std::vector<Page> pages;
    // Only powers of two are candidates, so a maxSize of 100 stops at 64 x 64, and one below 32
    // yields no page.
    for (int w = 32; w <= maxSize; w *= 2)
        for (int h = 32; h <= maxSize; h *= 2) pages.push_back({w, h});
    std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) {
        long long areaA = 1LL * a.width * a.height;
        long long areaB = 1LL * b.width * b.height;
        if (areaA != areaB) return areaA < areaB;
        // At equal area 64 x 64 comes before 128 x 32, and 64 x 32 before 32 x 64.
        return std::abs(a.width - a.height) < std::abs(b.width - b.height) ||
               (std::abs(a.width - a.height) == std::abs(b.width - b.height) && a.width > b.width);
    });

    long long totalArea = 0;
    for (const PackSize& s : sizes) totalArea += 1LL * s.width * s.height;
    for (const Page& page : pages) {
        // Too little area can never fit, so the packing attempt is spared; enough area is still no
        // guarantee.
        if (1LL * page.width * page.height < totalArea) continue;
        if (auto layout = TryPage(sizes, page.width, page.height)) return layout;
    }
    return std::nullopt;
}

}  // namespace atlas
