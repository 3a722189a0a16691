#pragma once
#include <string>

namespace eng {

// What the interface draws with: up to eight textures in one draw, each vertex naming its own in
// its z (the interface is flat). Slots 0 to 5 hold colour textures (sprite atlases, plain white),
// slots 6 and 7 one-channel coverage textures (glyph pages), whose texel is white ink of that
// coverage. A draw's shader samples only the slots it fills: a software renderer runs every
// branch of the choice for every pixel, so each slot more costs a texture fetch a pixel. The
// texture is sampled with the derivatives taken before the choice, so sampling stays defined
// although the slot differs from triangle to triangle. Texture coordinates are highp: at mediump
// (16 bits on phones, and on llvmpipe) a coordinate in a page of a thousand texels or more is off
// by up to half a texel, which blurs small glyphs.
struct UiShader {
    static constexpr int Slots = 8;
    static constexpr int FirstCoverageSlot = 6;

    // The sampler of a slot: "_Tex0" to "_Tex7".
    static const std::string& SlotName(int slot);
    // The shader of a draw that fills colour slots [0, colourSlots) and coverage slots
    // [FirstCoverageSlot, FirstCoverageSlot + coverageSlots).
    static std::string Source(int colourSlots, int coverageSlots);
};

}  // namespace eng
