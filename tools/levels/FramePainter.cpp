#include "tools/levels/FramePainter.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "tools/levels/Noise.h"
#include "tools/levels/PixelOps.h"

namespace levels {
namespace {

struct Style {
    glm::vec3 light;
    glm::vec3 dark;
    float grain;  // how strongly the grain shows
};

Style StyleOf(const std::string& name) {
    if (name == "frame_white") return {{0.97f, 0.95f, 0.91f}, {0.86f, 0.83f, 0.78f}, 0.25f};
    if (name == "frame_blue") return {{0.42f, 0.62f, 0.80f}, {0.30f, 0.47f, 0.64f}, 0.3f};
    if (name == "frame_dark") return {{0.36f, 0.38f, 0.43f}, {0.22f, 0.23f, 0.27f}, 0.15f};
    return {{0.72f, 0.49f, 0.28f}, {0.47f, 0.29f, 0.15f}, 1.0f};
}

float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace

FramePainter::Result FramePainter::Paint(const PaneShape& pane, const std::string& style, float frameWidth,
                                         uint32_t seed) {
    const Style look = StyleOf(style);
    const Noise noise(seed);
    const glm::vec2 outerHalf = pane.HalfExtents() + glm::vec2(frameWidth);
    const glm::vec2 extent = (outerHalf + glm::vec2(ShadowMargin)) * 2.0f;
    const int width = static_cast<int>(std::ceil(extent.x * PixelsPerUnit));
    const int height = static_cast<int>(std::ceil(extent.y * PixelsPerUnit));
    Result result{atlas::Image(width, height), glm::vec2(width, height) / PixelsPerUnit};

    const float px = 1.0f / PixelsPerUnit;
    const glm::vec2 toLight = glm::normalize(glm::vec2(-0.55f, 0.8f));
    const float outerRadius = std::min(0.12f, frameWidth * 0.5f);
    const bool mitred = pane.kind == PaneKind::Rect && pane.corner < frameWidth * 0.25f;
    const glm::vec2 paneHalf = pane.HalfExtents();

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p(-result.worldSize.x * 0.5f + (static_cast<float>(x) + 0.5f) * px,
                              result.worldSize.y * 0.5f - (static_cast<float>(y) + 0.5f) * px);
            const float inner = pane.SignedDistance(p);                 // > 0 on the frame
            const float outer = RoundedBox(p, outerHalf, outerRadius);  // < 0 on the frame
            const float cover = PixelOps::Saturate(inner * PixelsPerUnit + 0.5f) *
                                PixelOps::Saturate(-outer * PixelsPerUnit + 0.5f);

            // The frame itself: grain along the opening, bevels, a moulding line, mitre joints.
            glm::vec3 colour(0.0f);
            if (cover > 0.0f) {
                const float wobble = noise.Fractal(p * 1.3f, 3) * 2.5f;
                const float rings = noise.Fractal(glm::vec2(inner * 16.0f + wobble, (p.x - p.y) * 0.35f), 4);
                const float streaks =
                    noise.Value(glm::vec2(inner * 60.0f + wobble * 3.0f, (p.x + p.y) * 1.5f));
                float grain = PixelOps::Smoothstep(0.3f, 0.75f, rings) * 0.7f + streaks * 0.3f;
                grain = 0.5f + (grain - 0.5f) * look.grain;
                colour = look.dark + (look.light - look.dark) * grain;

                const float e = px * 1.5f;
                const glm::vec2 inGrad = glm::normalize(
                    glm::vec2(
                        pane.SignedDistance(p + glm::vec2(e, 0)) - pane.SignedDistance(p - glm::vec2(e, 0)),
                        pane.SignedDistance(p + glm::vec2(0, e)) - pane.SignedDistance(p - glm::vec2(0, e))) +
                    glm::vec2(1e-6f));
                const glm::vec2 outGrad =
                    glm::normalize(glm::vec2(RoundedBox(p + glm::vec2(e, 0), outerHalf, outerRadius) -
                                                 RoundedBox(p - glm::vec2(e, 0), outerHalf, outerRadius),
                                             RoundedBox(p + glm::vec2(0, e), outerHalf, outerRadius) -
                                                 RoundedBox(p - glm::vec2(0, e), outerHalf, outerRadius)) +
                                   glm::vec2(1e-6f));
                const float innerBevel = 1.0f - PixelOps::Smoothstep(0.0f, frameWidth * 0.22f, inner);
                const float outerBevel = 1.0f - PixelOps::Smoothstep(0.0f, frameWidth * 0.16f, -outer);
                float shade = 1.0f;
                shade += innerBevel * glm::dot(-inGrad, toLight) * 0.35f;
                shade += outerBevel * glm::dot(outGrad, toLight) * 0.3f;
                // A rounded moulding across the middle of the frame catches the light.
                const float across = inner / frameWidth;
                shade += 0.12f * std::cos((across - 0.6f) * 9.0f) *
                         PixelOps::Smoothstep(0.3f, 0.45f, across) *
                         (1.0f - PixelOps::Smoothstep(0.75f, 0.9f, across));
                const float groove = std::abs(across - 0.3f);
                shade -= 0.18f * (1.0f - PixelOps::Smoothstep(0.0f, 0.035f, groove));
                if (mitred) {
                    const glm::vec2 q = glm::abs(p) - paneHalf;
                    if (q.x > 0 && q.y > 0)
                        shade -= 0.3f * (1.0f - PixelOps::Smoothstep(0.0f, 0.02f, std::abs(q.x - q.y)));
                }
                colour *= shade;
            }

            // Shadows: the frame's on the glass near its inner edge (longer on the side away from
            // the light), and on the wall around it.
            float shadow = 0.0f;
            if (inner < 0.0f) {
                const float cast =
                    PixelOps::Smoothstep(-0.03f, 0.06f, pane.SignedDistance(p + toLight * 0.12f));
                const float contact = 1.0f - PixelOps::Smoothstep(0.0f, 0.1f, -inner);
                shadow = std::max(cast * 0.35f, contact * 0.3f);
            } else if (outer > 0.0f) {
                const float cast = RoundedBox(p + toLight * 0.08f, outerHalf, outerRadius);
                shadow = 0.32f * (1.0f - PixelOps::Smoothstep(-0.05f, ShadowMargin * 0.9f, cast));
            }

            const float alpha = cover + shadow * (1.0f - cover);
            const glm::vec3 rgb = alpha > 0.0f ? colour * (cover / alpha) : glm::vec3(0.0f);
            PixelOps::Put(result.image, x, y, glm::vec4(rgb, alpha));
        }
    }
    return result;
}

}  // namespace levels
