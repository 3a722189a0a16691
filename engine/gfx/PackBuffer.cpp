/*
 * Copies GPU-written bytes out of the bound pack buffer, by mapping it or, under Emscripten,
 * through getBufferSubData.
 */
#include "engine/gfx/PackBuffer.h"

#include <GLES3/gl3.h>

#include <cstring>

#ifdef __EMSCRIPTEN__
// WebGL 2's getBufferSubData, which emscripten's GL library has under GL's name.
extern "C" void glGetBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, void* data);
#endif

namespace eng {

bool ReadPackBuffer(void* out, std::size_t bytes) {
#ifdef __EMSCRIPTEN__
    glGetBufferSubData(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), out);
    return glGetError() == GL_NO_ERROR;
#else
    const void* mapped =
        glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT);
    if (!mapped) return false;
    std::memcpy(out, mapped, bytes);
    // GL_FALSE from the unmap means the buffer's contents were lost while it was mapped, so the
    // bytes already copied to out count as failed.
    return glUnmapBuffer(GL_PIXEL_PACK_BUFFER) == GL_TRUE;
#endif
}

}  // namespace eng
