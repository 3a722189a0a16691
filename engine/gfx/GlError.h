#pragma once
#include <GLES3/gl3.h>

namespace eng {

// The error left by the allocating GL calls since the last ask, GL_NO_ERROR when they went well.
// A GLES driver answers at once. A browser answers getError with a round trip to its GPU process,
// which first runs everything queued before the call: on a busy software renderer that is the rest
// of a compositor frame, tens of milliseconds on the frame that asked (a label's new text, a stage's
// first reading). There it is not asked: sizes and formats are checked before the calls, and a
// browser that runs out of GPU memory loses the WebGL context instead of leaving an error behind.
inline GLenum AllocationError() {
#ifdef __EMSCRIPTEN__
    return GL_NO_ERROR;
#else
    return glGetError();
#endif
}

}  // namespace eng
