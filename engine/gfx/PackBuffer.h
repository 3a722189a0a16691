#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// WebGL never lets the page's thread block on a fence (its longest client wait is 0): there a
// wait only asks, and a read that must have its value now goes ahead, the browser finishing the
// GPU's work first.
#ifdef __EMSCRIPTEN__
inline constexpr bool FencesBlock = false;
#else
inline constexpr bool FencesBlock = true;
#endif
// The longest a fence wait may block, for the wait a caller wants.
constexpr uint64_t FenceWaitNs(uint64_t wanted) {
    return FencesBlock ? wanted : 0;
}

// Copies the first `bytes` of the bound GL_PIXEL_PACK_BUFFER into out. GLES 3 maps the buffer;
// WebGL 2 has no mapping and copies it out with getBufferSubData. False when the copy failed.
bool ReadPackBuffer(void* out, std::size_t bytes);

}  // namespace eng
