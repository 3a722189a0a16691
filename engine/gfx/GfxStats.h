#pragma once
#include <cstdint>

namespace eng {

// What the graphics layer did since the last GfxDevice::ResetStats(). A state change is a GL
// call that really changed a binding or a fixed-function setting; a bind that the cache found
// already in place counts as skipped instead.
struct GfxStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int stateChanges = 0;  // the sum of the five below
    int shaderChanges = 0;
    int textureChanges = 0;
    int targetChanges = 0;
    int meshChanges = 0;
    int renderStateChanges = 0;  // blend, depth, cull, viewport
    int skippedChanges = 0;
    int uniformUploads = 0;  // material parameter sets (per-draw matrices not counted)
    int textureUploads = 0;  // texel uploads (whole textures and regions of them)
    int64_t uploadedBytes = 0;
};

}  // namespace eng
