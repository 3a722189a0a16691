/*
 * Renders a window frame pixel by pixel from signed distances to two outlines, the pane's opening
 * and the frame's outer edge. Paint sizes the image, builds one FrameShader and asks it for the
 * colour and coverage at each pixel centre. The shader blends the lit material and its fittings
 * over a black shadow, then lays the wipers on top. Lengths are in world units with y upwards from
 * the pane's centre, and become pixels only through PixelsPerUnit. The outcome depends only on the
 * arguments, with the seed driving the material noise.
 */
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

// Signed distance to a box with rounded corners, negative inside; half already includes the
// rounding. For half (1, 1), radius 0.1 and p (1.2, 0), q is (0.3, -0.9) and the result is 0.3 -
// 0.1 = 0.2.
float RoundedBox(glm::vec2 p, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Projects p onto the line and clamps to the ends, which gives the segment round caps. The ends
// must differ, since the squared length is a divisor.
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

    // A ring's edge is the pane's own distance moved out by the frame width, so it follows any
    // opening; a board ignores the opening's shape and uses the box.
    float operator()(glm::vec2 p) const {
        return outline == FrameOutline::Ring ? pane.SignedDistance(p) - width : RoundedBox(p, half, radius);
    }
};

// Two blades resting at the bottom of a windscreen, their arms reaching down into the body.
struct Wipers {
    glm::vec2 blades[2][2];
    glm::vec2 arms[2][2];

    // Blade ends scale with the pane's width, but their heights are fixed at 0.14 and 0.3 units
    // above the bottom of the box. Both blades rise from left to right, and each arm starts 0.45
    // of a frame width below the box and ends at its blade's middle.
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
            // Half thickness is 0.045 for a blade and 0.025 for an arm. Coverage is 0.5 exactly on
            // that border and runs from 0 to 1 over one pixel, which smooths the edge.
            const float c = std::max(PixelOps::Saturate((0.045f - blade) / px + 0.5f),
                                     PixelOps::Saturate((0.025f - arm) / px + 0.5f));
            // The strongest coverage wins, and shine is taken from the same wiper, so the two
            // values always belong together.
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
    // Returns the distance in world units from p to the nearest joint; Albedo turns small
    // distances into dark mortar.
    const glm::vec2 h = pane.HalfExtents();
    if (pane.kind == PaneKind::Arch) {
        // The centre of the arch's round top, taken as a half circle of radius h.x, so it lies h.x
        // below the top of the box. Points under it, or too far out, fall through to the straight
        // courses.
        const glm::vec2 spring(0.0f, h.y - h.x);
        if (p.y > spring.y) {
            const glm::vec2 d = p - spring;
            const float radius = glm::length(d);
            if (radius < h.x + frameWidth * 1.05f) {
                // Angles are counted in wedges of 20 degrees. At 25 degrees the value is 1.25, so
                // the nearest joint is a quarter wedge or 5 degrees away; multiplying by the
                // radius makes that an arc length, which keeps joints equally thick all the way
                // out.
                const float angle = std::atan2(d.y, d.x) / (Pi / 9.0f);
                return std::abs(angle - std::round(angle)) * (Pi / 9.0f) * radius;
            }
        }
    }
    const float course = 0.55f;
    // Courses are 0.55 high and blocks 0.84 wide, with odd courses shifted by half a block. At p.y
    // = 0 the shifted height 20 falls in course 36, which is even and unshifted, and the nearest
    // course line is at 19.8, so rowY is 0.2.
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
    // The far end of the search must lie beyond the middle line in every direction, or the
    // bisection below has nothing to close in on.
    const float reach = (std::max(pane.width, pane.height) + frameWidth) * 2.0f;
    constexpr int Rays = 1440;
    std::vector<glm::vec2> line;
    line.reserve(Rays + 1);
    // The last ray repeats the first direction, which closes the loop so that the measured length
    // includes the final stretch.
    for (int i = 0; i <= Rays; ++i) {
        const float angle = Pi * 0.5f - 2.0f * Pi * static_cast<float>(i) / Rays;
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        float lo = 0;
        float hi = reach;
        // Bisection: lo stays on the near side of the middle line and hi on the far side, so each
        // step halves the bracket. This relies on the distance crossing that value once along a
        // ray, as it does for a convex pane seen from its centre.
        for (int step = 0; step < 32; ++step) {
            const float mid = (lo + hi) * 0.5f;
            (pane.SignedDistance(dir * mid) < middle ? lo : hi) = mid;
        }
        line.push_back(dir * lo);
    }
    float length = 0;
    for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
    // The wanted spacing only decides the count; the bolts are then spread over the whole length
    // so no odd gap is left. With length 12 and width 0.25 the spacing is 0.7, 12 / 0.7 rounds to
    // 17 bolts, and they sit about 0.706 apart. Short loops still get 8.
    const float spacing = std::max(0.7f, frameWidth * 2.4f);
    const int count = std::max(8, static_cast<int>(std::lround(length / spacing)));
    std::vector<glm::vec2> centres;
    float walked = 0;
    float next = 0;
    for (size_t i = 1; i < line.size() && static_cast<int>(centres.size()) < count; ++i) {
        const float segment = glm::distance(line[i - 1], line[i]);
        // next is the distance along the loop at which the following bolt belongs. It starts at 0,
        // which puts the first bolt at the top, and the count check stops a last one from landing
        // on the closing point over the first. One segment may take several bolts.
        while (next <= walked + segment && static_cast<int>(centres.size()) < count) {
            const float t = segment > 0 ? (next - walked) / segment : 0;
            centres.push_back(line[i - 1] + (line[i] - line[i - 1]) * t);
            next += length / static_cast<float>(count);
        }
        walked += segment;
    }
    return centres;
}

namespace {

// Everything one pixel of the frame needs, worked out once per picture, and the steps that shade
// a pixel: the frame's material, its relief (a bevelled board or a rounded band), the fittings
// on it (seal, bolts, camera), the shadows it casts, and the wipers in front of it.
class FrameShader {
  public:
    // Work that does not depend on the pixel happens here, above all the ray search for bolts,
    // which runs only for styles that have them. Mitre joints need a moulded board around a
    // rectangular pane whose corner value is under a quarter of the frame width.
    FrameShader(const PaneShape& pane, const FrameStyle& look, FrameOutline outline, float frameWidth,
                uint32_t seed)
        : pane_(pane),
          look_(look),
          frameWidth_(frameWidth),
          noise_(seed),
          outerHalf_(pane.HalfExtents() + glm::vec2(frameWidth)),
          outer_{pane, outline, outerHalf_, std::min(0.12f, frameWidth * 0.5f), frameWidth},
          mitred_(outline == FrameOutline::Board && look.moulding && pane.kind == PaneKind::Rect &&
                  pane.corner < frameWidth * 0.25f),
          paneHalf_(pane.HalfExtents()),
          rivets_(look.rivets ? FramePainter::RivetCentres(pane, frameWidth) : std::vector<glm::vec2>{}),
          rivetRadius_(std::clamp(frameWidth * 0.13f, 0.05f, 0.12f)),
          wipers_(pane, frameWidth),
          bezelTop_(0.0f, paneHalf_.y + frameWidth * 0.5f),
          slotHalf_(std::min(0.45f, paneHalf_.x * 0.18f)) {}

    glm::vec2 OuterHalf() const { return outerHalf_; }

    // The pixel at p (world units from the pane's centre), straight RGB and coverage.
    glm::vec4 Pixel(glm::vec2 p) const {
        const float inner = pane_.SignedDistance(p);  // > 0 on the frame
        const float edge = outer_(p);                 // < 0 on the frame
        // Two ramps, each one pixel wide, multiplied: one fades in at the opening, the other fades
        // out at the outer edge. On either border the ramp gives 0.5.
        const float cover = PixelOps::Saturate(inner * FramePainter::PixelsPerUnit + 0.5f) *
                            PixelOps::Saturate(-edge * FramePainter::PixelsPerUnit + 0.5f);
        const glm::vec3 colour = cover > 0.0f ? Surface(p, inner, edge) : glm::vec3(0.0f);
        const float shadow = Shadow(p, inner, edge);
        // The frame lies over a black shadow. Since the result is straight colour, the frame's
        // share is divided by the total alpha: cover 0.5 with shadow 0.3 gives alpha 0.65 and
        // colour times 0.77. The zero check avoids dividing by nothing.
        float alpha = cover + shadow * (1.0f - cover);
        glm::vec3 rgb = alpha > 0.0f ? colour * (cover / alpha) : glm::vec3(0.0f);
        if (look_.wipers) AddWipers(p, rgb, alpha);
        return glm::vec4(rgb, alpha);
    }

  private:
    static constexpr float Px = 1.0f / FramePainter::PixelsPerUnit;

    // The frame itself at a point on it.
    glm::vec3 Surface(glm::vec2 p, float inner, float edge) const {
        const float e = Px * 1.5f;
        // Central differences across three pixels give the direction in which distance grows,
        // which points away from the opening. The tiny constant keeps a zero difference, where
        // opposite samples cancel, from being normalised. The outer gradient is built the same way
        // and points off the frame.
        const glm::vec2 inGrad = glm::normalize(
            glm::vec2(pane_.SignedDistance(p + glm::vec2(e, 0)) - pane_.SignedDistance(p - glm::vec2(e, 0)),
                      pane_.SignedDistance(p + glm::vec2(0, e)) - pane_.SignedDistance(p - glm::vec2(0, e))) +
            glm::vec2(1e-6f));
        const glm::vec2 outGrad =
            glm::normalize(glm::vec2(outer_(p + glm::vec2(e, 0)) - outer_(p - glm::vec2(e, 0)),
                                     outer_(p + glm::vec2(0, e)) - outer_(p - glm::vec2(0, e))) +
                           glm::vec2(1e-6f));
        // 0 at the opening, 1 at the outer edge, whatever the outline.
        const float across = PixelOps::Saturate(inner / std::max(inner - edge, 1e-4f));

        float shade = 1.0f;
        glm::vec3 highlight(0.0f);
        // Gloss, not the outline, picks the relief: a ring with zero gloss would be shaded as a
        // board.
        if (look_.gloss <= 0.0f) {
            shade = BoardShade(p, inner, edge, inGrad, outGrad);
        } else {
            RoundedShade(across, inGrad, outGrad, shade, highlight);
        }
        glm::vec3 colour = Albedo(p, inner) * shade + highlight;
        // Order is layering: the seal covers the shaded material, bolts sit on both, and the
        // camera is drawn last. Shading applied after a fitting would tint it too.
        if (look_.gasket > 0.0f) colour = AddGasket(colour, inner, inGrad);
        colour = AddRivets(colour, p);
        if (look_.camera) colour = AddCamera(colour, p);
        return colour;
    }

    // The material: wood grain, tortoiseshell, brushed metal, stone or a plain mottled paint.
    glm::vec3 Albedo(glm::vec2 p, float inner) const {
        // A nearly even mix of the two tones, kept only by styles with none of the flags below.
        // The branches exclude each other, so grain beats shell, shell beats brushed and brushed
        // beats masonry.
        glm::vec3 albedo = Mix(look_.dark, look_.light, 0.5f + (noise_.Fractal(p * 3.0f, 2) - 0.5f) * 0.15f);
        if (look_.grain > 0.0f) {
            // Using the distance from the opening as a noise axis makes the grain follow the
            // opening. It changes fast across the frame (16 and 60) and slowly along it (0.35 and
            // 1.5), which stretches the noise into fibres, while wobble bends them.
            const float wobble = noise_.Fractal(p * 1.3f, 3) * 2.5f;
            const float rings = noise_.Fractal(glm::vec2(inner * 16.0f + wobble, (p.x - p.y) * 0.35f), 4);
            const float streaks = noise_.Value(glm::vec2(inner * 60.0f + wobble * 3.0f, (p.x + p.y) * 1.5f));
            float grain = PixelOps::Smoothstep(0.3f, 0.75f, rings) * 0.7f + streaks * 0.3f;
            // Contrast is scaled around the middle tone: with look_.grain at 0.25 a full value of
            // 1 becomes 0.625, so painted wood shows only a hint of grain.
            grain = 0.5f + (grain - 0.5f) * look_.grain;
            albedo = Mix(look_.dark, look_.light, grain);
        } else if (look_.shell) {
            const float blots = noise_.Fractal(p * 2.2f + glm::vec2(3.0f), 4);
            albedo = Mix(look_.light, look_.dark, PixelOps::Smoothstep(0.42f, 0.62f, blots));
        } else if (look_.brushed) {
            // The same stretching as the wood, but much finer across and without wobble, so the
            // streaks stay straight.
            const float streak = noise_.Value(glm::vec2(inner * 140.0f, (p.x - p.y) * 0.6f));
            albedo = Mix(look_.dark, look_.light, 0.62f + (streak - 0.5f) * 0.2f);
        } else if (look_.masonry) {
            const float speckle = noise_.Fractal(p * 7.0f, 3);
            // One hash value per coarse cell, about 0.83 by 0.56 units, shifts the tone of whole
            // patches, while speckle varies within them.
            const float block = noise_.Hash(static_cast<int>(std::floor(p.x * 1.2f + 40)),
                                            static_cast<int>(std::floor(p.y * 1.8f + 40)));
            albedo = Mix(look_.dark, look_.light, 0.45f + (speckle - 0.5f) * 0.5f + (block - 0.5f) * 0.2f);
            const float joint = MasonryJoint(pane_, p, frameWidth_);
            // Mortar darkens the stone by 32 percent up to 0.008 units from a joint and fades out
            // by 0.022.
            albedo *= 1.0f - 0.32f * (1.0f - PixelOps::Smoothstep(0.008f, 0.022f, joint));
        }
        return albedo;
    }

    // A board: bevelled edges, a moulding across its middle, mitre joints.
    float BoardShade(glm::vec2 p, float inner, float edge, glm::vec2 inGrad, glm::vec2 outGrad) const {
        float shade = 1.0f;
        // Each bevel is strongest at its own edge and fades inwards. The inner one faces the
        // opening (-inGrad) and the outer one faces the wall (outGrad), so with light from above
        // the top rail is bright outside and dark inside, and the bottom rail the reverse.
        const float innerBevel = 1.0f - PixelOps::Smoothstep(0.0f, frameWidth_ * 0.22f, inner);
        const float outerBevel = 1.0f - PixelOps::Smoothstep(0.0f, frameWidth_ * 0.16f, -edge);
        shade += innerBevel * glm::dot(-inGrad, toLight_) * 0.35f;
        shade += outerBevel * glm::dot(outGrad, toLight_) * 0.3f;
        if (look_.moulding) {
            // Position as a share of the frame width. The raised line peaks at 0.6 and is faded
            // out on both sides so the cosine shows no further waves; the groove is a thin dark
            // line at 0.3.
            const float a = inner / frameWidth_;
            shade += 0.12f * std::cos((a - 0.6f) * 9.0f) * PixelOps::Smoothstep(0.3f, 0.45f, a) *
                     (1.0f - PixelOps::Smoothstep(0.75f, 0.9f, a));
            const float groove = std::abs(a - 0.3f);
            shade -= 0.18f * (1.0f - PixelOps::Smoothstep(0.0f, 0.035f, groove));
        }
        if (mitred_) {
            // Both parts are positive only in the four corner squares outside the pane's box. The
            // joint is their diagonal, where q.x equals q.y, and fades within 0.02 units.
            const glm::vec2 q = glm::abs(p) - paneHalf_;
            if (q.x > 0 && q.y > 0)
                shade -= 0.3f * (1.0f - PixelOps::Smoothstep(0.0f, 0.02f, std::abs(q.x - q.y)));
        }
        return shade;
    }

    // A rounded profile: the surface leans towards the opening on its inner half and away from
    // it on its outer half.
    void RoundedShade(float across, glm::vec2 inGrad, glm::vec2 outGrad, float& shade,
                      glm::vec3& highlight) const {
        // s runs from -1 at the opening through 0 on the crest to 1 at the outer edge. On the
        // inner half a negative s turns inGrad round towards the opening, and at s = 0 the lean
        // vanishes, so the two halves meet without a seam.
        const float s = across * 2.0f - 1.0f;
        const glm::vec2 lean = (s < 0 ? inGrad : outGrad) * s * 1.2f;
        const glm::vec3 normal = glm::normalize(glm::vec3(lean, 1.0f));
        const float diffuse = std::max(glm::dot(normal, light3_), 0.0f);
        // The 0.4 is ambient light, so sides turned away stay visible; a surface facing the light
        // reaches 1.2, brighter than its own tone.
        shade = 0.4f + 0.8f * diffuse;
        const float facing = std::max(glm::dot(normal, halfway_), 0.0f);
        // A tight glint plus a broad, faint sheen, both scaled by gloss and added after the albedo
        // so they stay white.
        highlight =
            glm::vec3(std::pow(facing, 48.0f) * look_.gloss + std::pow(facing, 6.0f) * look_.gloss * 0.12f);
    }

    // A rubber seal along the opening.
    glm::vec3 AddGasket(glm::vec3 colour, float inner, glm::vec2 inGrad) const {
        // The band is also a divisor below, so gasket must be above zero, which Surface checks. A
        // width of 0.3 with gasket 0.22 gives a seal 0.066 units wide. The sine makes it brightest
        // along its middle, like a round cord.
        const float band = frameWidth_ * look_.gasket;
        const float seal = 1.0f - PixelOps::Saturate((inner - band) * FramePainter::PixelsPerUnit + 0.5f);
        const float g = PixelOps::Saturate(inner / band);
        const glm::vec3 rubber = glm::vec3(0.07f, 0.07f, 0.08f) * (0.8f + 0.9f * std::sin(g * Pi)) +
                                 glm::vec3(0.08f) * std::max(glm::dot(-inGrad, toLight_), 0.0f) * (1.0f - g);
        return Mix(colour, rubber, seal);
    }

    // Bolts: small domes with a ring of shadow around them.
    glm::vec3 AddRivets(glm::vec3 colour, glm::vec2 p) const {
        for (const glm::vec2& c : rivets_) {
            const float d = glm::distance(p, c);
            // Skips the costly shading for bolts that are not near this pixel; most pixels reject
            // them all here.
            if (d > rivetRadius_ * 1.8f) continue;
            // Adding the light direction moves the shadow's centre a quarter radius away from the
            // light. It darkens the frame first, and the dome is then painted over it.
            const glm::vec2 offset = p - c + toLight_ * rivetRadius_ * 0.25f;
            colour *= 1.0f - 0.35f * (1.0f - PixelOps::Smoothstep(rivetRadius_ * 0.9f, rivetRadius_ * 1.7f,
                                                                  glm::length(offset)));
            if (d < rivetRadius_) {
                const glm::vec2 q = (p - c) / rivetRadius_;
                // The normal of a half sphere: straight up in the middle, flat at the rim. The
                // clamp keeps rounding near the rim from giving a negative root.
                const glm::vec3 normal(q, std::sqrt(std::max(0.0f, 1.0f - glm::dot(q, q))));
                const float diffuse = std::max(glm::dot(normal, light3_), 0.0f);
                const float shine = std::pow(std::max(glm::dot(normal, halfway_), 0.0f), 30.0f);
                const glm::vec3 dome = look_.light * (0.35f + 0.75f * diffuse) + glm::vec3(shine * 0.8f);
                colour = Mix(colour, dome,
                             PixelOps::Saturate((rivetRadius_ - d) * FramePainter::PixelsPerUnit + 0.5f));
            }
        }
        return colour;
    }

    // A phone's earpiece slot and camera in the top bezel.
    glm::vec3 AddCamera(glm::vec3 colour, glm::vec2 p) const {
        // The corner radius equals the half height, so the slot has fully round ends. The lens
        // sits half a frame width to the right of the slot's end.
        const float slot = RoundedBox(p - bezelTop_, {slotHalf_, frameWidth_ * 0.07f}, frameWidth_ * 0.07f);
        colour = Mix(colour, glm::vec3(0.02f),
                     PixelOps::Saturate(-slot * FramePainter::PixelsPerUnit + 0.5f) * 0.9f);
        const glm::vec2 lens = bezelTop_ + glm::vec2(slotHalf_ + frameWidth_ * 0.5f, 0.0f);
        const float r = frameWidth_ * 0.17f;
        const float d = glm::distance(p, lens);
        const float glint =
            1.0f - PixelOps::Smoothstep(0.0f, r * 0.35f, glm::distance(p, lens + glm::vec2(-r, r) * 0.35f));
        const glm::vec3 glass = glm::vec3(0.03f, 0.04f, 0.1f) + glm::vec3(0.25f, 0.35f, 0.6f) * glint;
        return Mix(colour, glass, PixelOps::Saturate((r - d) * FramePainter::PixelsPerUnit + 0.5f));
    }

    // Shadows: the frame's on the glass near its inner edge (longer on the side away from the
    // light), and on the wall around it.
    float Shadow(glm::vec2 p, float inner, float edge) const {
        // On the glass the pane's distance is sampled 0.12 units towards the light: if that point
        // is on the frame, the frame blocks the light. Just 0.05 below a straight top edge the
        // sample lands about 0.049 inside the frame and the shadow is almost full; near the bottom
        // edge the sample moves deeper into the glass and gives none.
        if (inner < 0.0f) {
            const float cast =
                PixelOps::Smoothstep(-0.03f, 0.06f, pane_.SignedDistance(p + toLight_ * 0.12f));
            const float contact = 1.0f - PixelOps::Smoothstep(0.0f, 0.1f, -inner);
            // The larger of the two is taken, not the sum, so a corner where both apply never gets
            // darker than 0.35.
            return std::max(cast * 0.35f, contact * 0.3f);
        }
        // The same shift towards the light makes the wall shadow reach further below and to the
        // right of the frame than above and to the left.
        if (edge > 0.0f) {
            const float cast = outer_(p + toLight_ * 0.08f);
            return 0.32f * (1.0f - PixelOps::Smoothstep(-0.05f, FramePainter::ShadowMargin * 0.9f, cast));
        }
        return 0.0f;
    }

    // The wiper blades lie over the frame and the glass alike.
    void AddWipers(glm::vec2 p, glm::vec3& rgb, float& alpha) const {
        float shine = 0;
        const float blade = wipers_.Cover(p, Px, shine);
        // Besides saving work, this keeps merged above zero for the division below.
        if (blade <= 0.0f) return;
        const glm::vec3 rubber = glm::vec3(0.08f, 0.08f, 0.09f) + glm::vec3(0.25f) * shine;
        // The usual over blend for straight colours: what lies below counts by its own alpha times
        // the part the blade leaves open. Over clear glass the result is pure rubber with the
        // blade's coverage.
        const float merged = blade + alpha * (1.0f - blade);
        rgb = (rubber * blade + rgb * alpha * (1.0f - blade)) / merged;
        alpha = merged;
    }

    // Pane and style are held by reference, so both must outlive the shader. Members are
    // initialised in the order declared here: outer_ needs outerHalf_, bezelTop_ and slotHalf_
    // need paneHalf_, and the light vectors build on one another, so reordering them would read
    // unset values.
    const PaneShape& pane_;
    const FrameStyle& look_;
    float frameWidth_;
    Noise noise_;
    glm::vec2 outerHalf_;
    OuterEdge outer_;
    bool mitred_;
    glm::vec2 paneHalf_;
    std::vector<glm::vec2> rivets_;
    float rivetRadius_;
    Wipers wipers_;
    glm::vec2 bezelTop_;
    float slotHalf_;
    // The light comes from the top left.
    glm::vec2 toLight_ = glm::normalize(glm::vec2(-0.55f, 0.8f));
    glm::vec3 light3_ = glm::normalize(glm::vec3(toLight_, 1.0f));
    // Halfway between the light and a viewer looking straight at the frame; comparing normals with
    // it gives the highlights.
    glm::vec3 halfway_ = glm::normalize(light3_ + glm::vec3(0, 0, 1));
};

}  // namespace

FramePainter::Result FramePainter::Paint(const PaneShape& pane, const FrameStyle& look, FrameOutline outline,
                                         float frameWidth, uint32_t seed) {
    const FrameShader shader(pane, look, outline, frameWidth, seed);
    const glm::vec2 extent = (shader.OuterHalf() + glm::vec2(ShadowMargin)) * 2.0f;
    // Rounded up to whole pixels, and the world size is then taken back from the pixels so the
    // scale stays exact: an extent of 3.004 becomes 301 pixels and 3.01 units.
    const int width = static_cast<int>(std::ceil(extent.x * PixelsPerUnit));
    const int height = static_cast<int>(std::ceil(extent.y * PixelsPerUnit));
    Result result{atlas::Image(width, height), glm::vec2(width, height) / PixelsPerUnit};
    const float px = 1.0f / PixelsPerUnit;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples pixel centres, hence the half. Row 0 is the top of the image, where world y
            // is greatest, so y is subtracted.
            const glm::vec2 p(-result.worldSize.x * 0.5f + (static_cast<float>(x) + 0.5f) * px,
                              result.worldSize.y * 0.5f - (static_cast<float>(y) + 0.5f) * px);
            PixelOps::Put(result.image, x, y, shader.Pixel(p));
        }
    }
    return result;
}

}  // namespace levels
