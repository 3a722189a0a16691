#pragma once
#include <cstddef>

namespace eng {

// Copies the first `bytes` of the bound GL_PIXEL_PACK_BUFFER into out. GLES 3 maps the buffer;
// WebGL 2 has no mapping and copies it out with getBufferSubData. False when the copy failed.
bool ReadPackBuffer(void* out, std::size_t bytes);

}  // namespace eng
