/*
 * Turns a level's dirt groups into concrete sprite placements by best-candidate sampling. Place
 * walks the groups in order, matches and shuffles a group's sprite variants, then puts its pieces
 * down one by one, using InArea and the pane's signed distance to reject points. The discs of
 * pieces already down are shared by all groups, so a later group also keeps its distance from
 * earlier ones. One random stream, seeded from the level, feeds every draw, so adding, removing or
 * reordering draws changes the layout that follows.
 */
#include "tools/levels/DirtLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "tools/levels/LayoutRandom.h"

namespace levels {
namespace {

// The first is how many acceptable points compete for a piece; the second caps the random tries,
// so a small or unreachable area ends the search instead of looping forever.
constexpr int Candidates = 24;
constexpr int MaxCandidates = 400;
// How far inside the outline a piece's centre stays, as a share of its size: a little may
// tuck under the frame, never most of it.
constexpr float EdgeMargin = 0.35f;

}  // namespace

bool DirtLayout::InArea(const PaneShape& pane, DirtArea area, glm::vec2 p) {
    const glm::vec2 half = pane.HalfExtents();
    // Scaled so the pane's box runs from -1 to 1 on both axes, with y upwards; the thresholds
    // below are shares of the half extents.
    const glm::vec2 uv = p / half;
    switch (area) {
        case DirtArea::All:
            return true;
        case DirtArea::Top:
            return uv.y > 0.15f;
        case DirtArea::Bottom:
            return uv.y < -0.15f;
        case DirtArea::Left:
            return uv.x < -0.15f;
        case DirtArea::Right:
            return uv.x > 0.15f;
        case DirtArea::Center:
            return std::abs(uv.x) < 0.55f && std::abs(uv.y) < 0.55f;
        case DirtArea::Edges:
            // Signed distance is negative inside the opening, so this keeps a band along the real
            // outline, not the box. With half extents of 1 and 2 the band is 0.35 units deep.
            return pane.SignedDistance(p) > -std::min(half.x, half.y) * 0.35f;
        case DirtArea::Corners:
            return std::abs(uv.x) > 0.4f && std::abs(uv.y) > 0.4f;
        case DirtArea::TopCorners:
            return std::abs(uv.x) > 0.4f && uv.y > 0.4f;
        case DirtArea::TopEdge:
            return uv.y > 0.55f;
        case DirtArea::BottomEdge:
            return uv.y < -0.55f;
    }
    return true;
}

std::optional<std::vector<DirtGroupLayout>> DirtLayout::Place(const LevelDescription& level,
                                                              const SpriteCatalog& sprites,
                                                              std::string& error) {
    LayoutRandom random(level.seed);
    const PaneShape& pane = level.pane;
    const glm::vec2 half = pane.HalfExtents();
    struct Disc {
        glm::vec2 centre;
        float radius;
    };
    std::vector<Disc> placed;
    std::vector<DirtGroupLayout> groups;

    for (size_t g = 0; g < level.dirt.size(); ++g) {
        const DirtGroup& group = level.dirt[g];
        const std::string member = "dirt[" + std::to_string(g) + "]";
        std::vector<std::string> variants = sprites.Match(group.sprite);
        if (variants.empty()) {
            error = member + ".sprite: no frame of " + sprites.ResourcePath() + " matches \"" + group.sprite +
                    "\"";
            return std::nullopt;
        }
        // Fisher-Yates shuffle: each pass fixes the last open slot. Pieces then take variants by k
        // modulo the list, so three variants and five pieces give 0, 1, 2, 0, 1.
        for (size_t i = variants.size(); i > 1; --i) {
            std::swap(variants[i - 1], variants[random.Below(static_cast<uint32_t>(i))]);
        }

        DirtGroupLayout layout;
        layout.name = group.name;
        for (int k = 0; k < group.count; ++k) {
            const SpriteCatalog::Frame* frame =
                sprites.Find(variants[static_cast<size_t>(k) % variants.size()]);
            const float size = random.Range(group.size[0], group.size[1]);
            const float radius = size * 0.5f;

            float bestScore = -std::numeric_limits<float>::infinity();
            std::optional<glm::vec2> best;
            int valid = 0;
            for (int tries = 0; tries < MaxCandidates && valid < Candidates; ++tries) {
                const glm::vec2 p(random.Range(-half.x, half.x), random.Range(-half.y, half.y));
                // A piece of size 0.4 needs its centre at least 0.14 units inside the outline. A
                // rejected point costs a try but does not count as valid.
                if (!InArea(pane, group.area, p) || pane.SignedDistance(p) > -EdgeMargin * size) continue;
                ++valid;
                // The score is the smallest gap to a placed disc, negative where they overlap, so
                // a crowded pane still gets its pieces. With nothing placed it stays infinite and
                // the first valid point wins, because later ties do not replace it.
                float score = std::numeric_limits<float>::infinity();
                for (const Disc& d : placed)
                    score = std::min(score, glm::distance(p, d.centre) - d.radius - radius);
                if (score > bestScore) {
                    bestScore = score;
                    best = p;
                }
            }
            if (!best) {
                error = member + ".area: no room on the pane for pieces of size " + std::to_string(size);
                return std::nullopt;
            }
            placed.push_back({*best, radius});

            DirtPiece piece;
            piece.sprite = frame->resourcePath;
            piece.spriteSize = frame->size;
            piece.position = *best;
            piece.rotation = random.Range(-group.rotation, group.rotation);
            // The longer side of the sprite ends up equal to size: a 2 by 1 frame at size 0.5 gets
            // scale 0.25.
            piece.scale = size / std::max(frame->size.x, frame->size.y);
            layout.pieces.push_back(piece);
        }
        groups.push_back(std::move(layout));
    }
    return groups;
}

}  // namespace levels
