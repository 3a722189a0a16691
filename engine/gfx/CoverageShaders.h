#pragma once
#include <string>

namespace eng {

// The GLSL both coverage counters draw with: the one triangle that covers the viewport, and the
// counting of one region texel against the mask. Both keep to integers, so the GPU's sums match
// the CPU count of the same rule exactly.
struct CoverageShaders {
    // A triangle that covers the whole viewport, made from the vertex index alone.
    static constexpr const char* FullScreenVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

    // What a counting fragment shader begins with: the region and mask, their sizes, the mask
    // value from which a texel counts as fully covered, the sums it writes, and CountTexel().
    static std::string CountingFragmentHead() {
        return R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D u_Region;
uniform highp sampler2D u_Mask;
uniform ivec2 u_RegionSize;
uniform ivec2 u_MaskSize;
uniform uint u_CleanFrom;
layout(location = 0) out uvec4 o_Sums;
// Adds one region texel: the mask texel under its centre, in integers so the CPU agrees; full
// from u_CleanFrom up, in proportion below it.
void CountTexel(ivec2 p, inout uint covered, inout uint total) {
    if (texelFetch(u_Region, p, 0).r < 0.5) return;
    ivec2 m = ((2 * p + 1) * u_MaskSize) / (2 * u_RegionSize);
    uint v = uint(texelFetch(u_Mask, m, 0).r * 255.0 + 0.5);
    covered += v >= u_CleanFrom ? 255u : (v * 255u) / u_CleanFrom;
    total += 255u;
}
)";
    }
};

}  // namespace eng
