#include "tools/levels/FramePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "tools/levels/Noise.h"
#include "tools/levels/PixelOps.h"

namespace levels {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h);
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}

// The frame's outer edge: negative on the frame's side of it.
struct OuterEdge {
    const PaneShape& pane;
    FrameOutline outline;
    glm::vec2 half;
    float radius;
    float width;

    float operator()(glm::vec2 p) const {
        return outline == FrameOutline::Ring ? pane.SignedDistance(p) - width : RoundedBox(p, half, radius);
    }
};

// Two blades resting at the bottom of a windscreen, their arms reaching down into the body.
struct Wipers {
    glm::vec2 blades[2][2];
    glm::vec2 arms[2][2];

    Wipers(const PaneShape& pane, float frameWidth) {
        const glm::vec2 h = pane.HalfExtents();
        const float low = -h.y + 0.14f;
        const float high = -h.y + 0.3f;
        blades[0][0] = {-h.x * 0.84f, low};
        blades[0][1] = {-h.x * 0.08f, high};
        blades[1][0] = {h.x * 0.04f, low};
        blades[1][1] = {h.x * 0.8f, high};
        for (int i = 0; i < 2; ++i) {
            const glm::vec2 middle = (blades[i][0] + blades[i][1]) * 0.5f;
            arms[i][0] = {middle.x + h.x * 0.12f, -h.y - frameWidth * 0.45f};
            arms[i][1] = middle;
        }
    }

    // Coverage in 0..1 and how far across the blade the point lies (for its highlight).
    float Cover(glm::vec2 p, float px, float& shine) const {
        float cover = 0;
        shine = 0;
        for (int i = 0; i < 2; ++i) {
            const float blade = SegmentDistance(p, blades[i][0], blades[i][1]);
            const float arm = SegmentDistance(p, arms[i][0], arms[i][1]);
            const float c = std::max(PixelOps::Saturate((0.045f - blade) / px + 0.5f),
                                     PixelOps::Saturate((0.025f - arm) / px + 0.5f));
            if (c > cover) {
                cover = c;
                shine = 1.0f - PixelOps::Smoothstep(0.0f, 0.03f, std::min(blade, arm));
            }
        }
        return cover;
    }
};

// Mortar lines between stone blocks: courses with staggered joints, and over an arch's top
// wedge-shaped blocks whose joints run towards the arch's centre.
float MasonryJoint(const PaneShape& pane, glm::vec2 p, float frameWidth) {
    const glm::vec2 h = pane.HalfExtents();
    if (pane.kind == PaneKind::Arch) {
        const glm::vec2 spring(0.0f, h.y - h.x);
        if (p.y > spring.y) {
            const glm::vec2 d = p - spring;
            const float radius = glm::length(d);
            if (radius < h.x + frameWidth * 1.05f) {
                const float angle = std::atan2(d.y, d.x) / (Pi / 9.0f);
                return std::abs(angle - std::round(angle)) * (Pi / 9.0f) * radius;
            }
        }
    }
    const float course = 0.55f;
    const float row = std::floor((p.y + 20.0f) / course);
    const float rowY = std::abs((p.y + 20.0f) - std::round((p.y + 20.0f) / course) * course);
    const float blockX = p.x + 20.0f + (std::fmod(row, 2.0f) == 0.0f ? 0.0f : 0.42f);
    const float jointX = std::abs(blockX - std::round(blockX / 0.84f) * 0.84f);
    return std::min(rowY, jointX);
}

}  // namespace

std::vector<glm::vec2> FramePainter::RivetCentres(const PaneShape& pane, float frameWidth) {
    // The middle line of the band, by rays from the pane's centre (every pane is convex), from
    // the top round clockwise so one bolt sits at the top.
    const float middle = frameWidth * 0.5f;
    const float reach = (std::max(pane.width, pane.height) + frameWidth) * 2.0f;
    constexpr int Rays = 1440;
    std::vector<glm::vec2> line;
    line.reserve(Rays + 1);
    for (int i = 0; i <= Rays; ++i) {
        const float angle = Pi * 0.5f - 2.0f * Pi * static_cast<float>(i) / Rays;
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        float lo = 0;
        float hi = reach;
        for (int step = 0; step < 32; ++step) {
            const float mid = (lo + hi) * 0.5f;
            (pane.SignedDistance(dir * mid) < middle ? lo : hi) = mid;
        }
        line.push_back(dir * lo);
    }
    float length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
    const float spacing = std::max(0.7f, frameWidth * 2.4f);
    const int count = std::max(8, static_cast<int>(std::lround(length / spacing)));
    std::vector<glm::vec2> centres;
    float walked = 0;
    float next = 0;
    for (size_t i = 1; i < line.size() && static_cast<int>(centres.size()) < count; ++i) {
        const float segment = glm::distance(line[i - 1], line[i]);
        while (next <= walked + segment && static_cast<int>(centres.size()) < count) {
            const float t = segment > 0 ? (next - walked) / segment : 0;
            centres.push_back(line[i - 1] + (line[i] - line[i - 1]) * t);
            next += length / static_cast<float>(count);
        }
        walked += segment;
    }
    return centres;
}

FramePainter::Result FramePainter::Paint(const PaneShape& pane, const FrameStyle& look, FrameOutline outline,
                                         float frameWidth, uint32_t seed) {
    const Noise noise(seed);
    const glm::vec2 outerHalf = pane.HalfExtents() + glm::vec2(frameWidth);
    const glm::vec2 extent = (outerHalf + glm::vec2(ShadowMargin)) * 2.0f;
    const int width = static_cast<int>(std::ceil(extent.x * PixelsPerUnit));
    const int height = static_cast<int>(std::ceil(extent.y * PixelsPerUnit));
    Result result{atlas::Image(width, height), glm::vec2(width, height) / PixelsPerUnit};

    const float px = 1.0f / PixelsPerUnit;
    const glm::vec2 toLight = glm::normalize(glm::vec2(-0.55f, 0.8f));
    const glm::vec3 light3 = glm::normalize(glm::vec3(toLight, 1.0f));
    const glm::vec3 halfway = glm::normalize(light3 + glm::vec3(0, 0, 1));
    const OuterEdge outer{pane, outline, outerHalf, std::min(0.12f, frameWidth * 0.5f), frameWidth};
    const bool mitred = outline == FrameOutline::Board && look.moulding && pane.kind == PaneKind::Rect &&
                        pane.corner < frameWidth * 0.25f;
    const glm::vec2 paneHalf = pane.HalfExtents();
    const std::vector<glm::vec2> rivets =
        look.rivets ? RivetCentres(pane, frameWidth) : std::vector<glm::vec2>{};
    const float rivetRadius = std::clamp(frameWidth * 0.13f, 0.05f, 0.12f);
    const Wipers wipers(pane, frameWidth);
    const glm::vec2 bezelTop(0.0f, paneHalf.y + frameWidth * 0.5f);
    const float slotHalf = std::min(0.45f, paneHalf.x * 0.18f);

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const glm::vec2 p(-result.worldSize.x * 0.5f + (static_cast<float>(x) + 0.5f) * px,
                              result.worldSize.y * 0.5f - (static_cast<float>(y) + 0.5f) * px);
            const float inner = pane.SignedDistance(p);  // > 0 on the frame
            const float edge = outer(p);                 // < 0 on the frame
            const float cover = PixelOps::Saturate(inner * PixelsPerUnit + 0.5f) *
                                PixelOps::Saturate(-edge * PixelsPerUnit + 0.5f);

            glm::vec3 colour(0.0f);
            if (cover > 0.0f) {
                const float e = px * 1.5f;
                const glm::vec2 inGrad = glm::normalize(
                    glm::vec2(
                        pane.SignedDistance(p + glm::vec2(e, 0)) - pane.SignedDistance(p - glm::vec2(e, 0)),
                        pane.SignedDistance(p + glm::vec2(0, e)) - pane.SignedDistance(p - glm::vec2(0, e))) +
                    glm::vec2(1e-6f));
                const glm::vec2 outGrad =
                    glm::normalize(glm::vec2(outer(p + glm::vec2(e, 0)) - outer(p - glm::vec2(e, 0)),
                                             outer(p + glm::vec2(0, e)) - outer(p - glm::vec2(0, e))) +
                                   glm::vec2(1e-6f));
                // 0 at the opening, 1 at the outer edge, whatever the outline.
                const float across = PixelOps::Saturate(inner / std::max(inner - edge, 1e-4f));

                // The material.
                glm::vec3 albedo =
                    Mix(look.dark, look.light, 0.5f + (noise.Fractal(p * 3.0f, 2) - 0.5f) * 0.15f);
                if (look.grain > 0.0f) {
                    const float wobble = noise.Fractal(p * 1.3f, 3) * 2.5f;
                    const float rings =
                        noise.Fractal(glm::vec2(inner * 16.0f + wobble, (p.x - p.y) * 0.35f), 4);
                    const float streaks =
                        noise.Value(glm::vec2(inner * 60.0f + wobble * 3.0f, (p.x + p.y) * 1.5f));
                    float grain = PixelOps::Smoothstep(0.3f, 0.75f, rings) * 0.7f + streaks * 0.3f;
                    grain = 0.5f + (grain - 0.5f) * look.grain;
                    albedo = Mix(look.dark, look.light, grain);
                } else if (look.shell) {
                    const float blots = noise.Fractal(p * 2.2f + glm::vec2(3.0f), 4);
                    albedo = Mix(look.light, look.dark, PixelOps::Smoothstep(0.42f, 0.62f, blots));
                } else if (look.brushed) {
                    const float streak = noise.Value(glm::vec2(inner * 140.0f, (p.x - p.y) * 0.6f));
                    albedo = Mix(look.dark, look.light, 0.62f + (streak - 0.5f) * 0.2f);
                } else if (look.masonry) {
                    const float speckle = noise.Fractal(p * 7.0f, 3);
                    const float block = noise.Hash(static_cast<int>(std::floor(p.x * 1.2f + 40)),
                                                   static_cast<int>(std::floor(p.y * 1.8f + 40)));
                    albedo =
                        Mix(look.dark, look.light, 0.45f + (speckle - 0.5f) * 0.5f + (block - 0.5f) * 0.2f);
                    const float joint = MasonryJoint(pane, p, frameWidth);
                    albedo *= 1.0f - 0.32f * (1.0f - PixelOps::Smoothstep(0.008f, 0.022f, joint));
                }

                float shade = 1.0f;
                glm::vec3 highlight(0.0f);
                if (look.gloss <= 0.0f) {
                    // A board: bevelled edges, a moulding across its middle, mitre joints.
                    const float innerBevel = 1.0f - PixelOps::Smoothstep(0.0f, frameWidth * 0.22f, inner);
                    const float outerBevel = 1.0f - PixelOps::Smoothstep(0.0f, frameWidth * 0.16f, -edge);
                    shade += innerBevel * glm::dot(-inGrad, toLight) * 0.35f;
                    shade += outerBevel * glm::dot(outGrad, toLight) * 0.3f;
                    if (look.moulding) {
                        const float a = inner / frameWidth;
                        shade += 0.12f * std::cos((a - 0.6f) * 9.0f) * PixelOps::Smoothstep(0.3f, 0.45f, a) *
                                 (1.0f - PixelOps::Smoothstep(0.75f, 0.9f, a));
                        const float groove = std::abs(a - 0.3f);
                        shade -= 0.18f * (1.0f - PixelOps::Smoothstep(0.0f, 0.035f, groove));
                    }
                    if (mitred) {
                        const glm::vec2 q = glm::abs(p) - paneHalf;
                        if (q.x > 0 && q.y > 0)
                            shade -= 0.3f * (1.0f - PixelOps::Smoothstep(0.0f, 0.02f, std::abs(q.x - q.y)));
                    }
                } else {
                    // A rounded profile: the surface leans towards the opening on its inner half
                    // and away from it on its outer half.
                    const float s = across * 2.0f - 1.0f;
                    const glm::vec2 lean = (s < 0 ? inGrad : outGrad) * s * 1.2f;
                    const glm::vec3 normal = glm::normalize(glm::vec3(lean, 1.0f));
                    const float diffuse = std::max(glm::dot(normal, light3), 0.0f);
                    shade = 0.4f + 0.8f * diffuse;
                    const float facing = std::max(glm::dot(normal, halfway), 0.0f);
                    highlight = glm::vec3(std::pow(facing, 48.0f) * look.gloss +
                                          std::pow(facing, 6.0f) * look.gloss * 0.12f);
                }
                colour = albedo * shade + highlight;

                // A rubber seal along the opening.
                if (look.gasket > 0.0f) {
                    const float band = frameWidth * look.gasket;
                    const float seal = 1.0f - PixelOps::Saturate((inner - band) * PixelsPerUnit + 0.5f);
                    const float g = PixelOps::Saturate(inner / band);
                    const glm::vec3 rubber =
                        glm::vec3(0.07f, 0.07f, 0.08f) * (0.8f + 0.9f * std::sin(g * Pi)) +
                        glm::vec3(0.08f) * std::max(glm::dot(-inGrad, toLight), 0.0f) * (1.0f - g);
                    colour = Mix(colour, rubber, seal);
                }
                // Bolts: small domes with a ring of shadow around them.
                for (const glm::vec2& c : rivets) {
                    const float d = glm::distance(p, c);
                    if (d > rivetRadius * 1.8f) continue;
                    const glm::vec2 offset = p - c + toLight * rivetRadius * 0.25f;
                    colour *=
                        1.0f - 0.35f * (1.0f - PixelOps::Smoothstep(rivetRadius * 0.9f, rivetRadius * 1.7f,
                                                                    glm::length(offset)));
                    if (d < rivetRadius) {
                        const glm::vec2 q = (p - c) / rivetRadius;
                        const glm::vec3 normal(q, std::sqrt(std::max(0.0f, 1.0f - glm::dot(q, q))));
                        const float diffuse = std::max(glm::dot(normal, light3), 0.0f);
                        const float shine = std::pow(std::max(glm::dot(normal, halfway), 0.0f), 30.0f);
                        const glm::vec3 dome =
                            look.light * (0.35f + 0.75f * diffuse) + glm::vec3(shine * 0.8f);
                        colour =
                            Mix(colour, dome, PixelOps::Saturate((rivetRadius - d) * PixelsPerUnit + 0.5f));
                    }
                }
                // A phone's earpiece slot and camera in the top bezel.
                if (look.camera) {
                    const float slot =
                        RoundedBox(p - bezelTop, {slotHalf, frameWidth * 0.07f}, frameWidth * 0.07f);
                    colour = Mix(colour, glm::vec3(0.02f),
                                 PixelOps::Saturate(-slot * PixelsPerUnit + 0.5f) * 0.9f);
                    const glm::vec2 lens = bezelTop + glm::vec2(slotHalf + frameWidth * 0.5f, 0.0f);
                    const float r = frameWidth * 0.17f;
                    const float d = glm::distance(p, lens);
                    const float glint =
                        1.0f - PixelOps::Smoothstep(0.0f, r * 0.35f,
                                                    glm::distance(p, lens + glm::vec2(-r, r) * 0.35f));
                    const glm::vec3 glass =
                        glm::vec3(0.03f, 0.04f, 0.1f) + glm::vec3(0.25f, 0.35f, 0.6f) * glint;
                    colour = Mix(colour, glass, PixelOps::Saturate((r - d) * PixelsPerUnit + 0.5f));
                }
            }

            // Shadows: the frame's on the glass near its inner edge (longer on the side away from
            // the light), and on the wall around it.
            float shadow = 0.0f;
            if (inner < 0.0f) {
                const float cast =
                    PixelOps::Smoothstep(-0.03f, 0.06f, pane.SignedDistance(p + toLight * 0.12f));
                const float contact = 1.0f - PixelOps::Smoothstep(0.0f, 0.1f, -inner);
                shadow = std::max(cast * 0.35f, contact * 0.3f);
            } else if (edge > 0.0f) {
                const float cast = outer(p + toLight * 0.08f);
                shadow = 0.32f * (1.0f - PixelOps::Smoothstep(-0.05f, ShadowMargin * 0.9f, cast));
            }

            float alpha = cover + shadow * (1.0f - cover);
            glm::vec3 rgb = alpha > 0.0f ? colour * (cover / alpha) : glm::vec3(0.0f);
            if (look.wipers) {
                float shine = 0;
                const float blade = wipers.Cover(p, px, shine);
                if (blade > 0.0f) {
                    const glm::vec3 rubber = glm::vec3(0.08f, 0.08f, 0.09f) + glm::vec3(0.25f) * shine;
                    const float merged = blade + alpha * (1.0f - blade);
                    rgb = (rubber * blade + rgb * alpha * (1.0f - blade)) / merged;
                    alpha = merged;
                }
            }
            PixelOps::Put(result.image, x, y, glm::vec4(rgb, alpha));
        }
    }
    return result;
}

}  // namespace levels
