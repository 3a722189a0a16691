#pragma once
#include "engine/gfx/GlState.h"
#include "engine/gfx/Texture.h"

namespace eng {

// The framebuffer of a pass that renders into a texture of its own (the meter's sums, grid and
// step). Makes it on the texture's first level and says whether the device can render there;
// the draw framebuffer bound before is bound again. The name is kept either way, for the delete.
bool MakeTextureFramebuffer(const Texture& texture, GLuint& framebuffer);
// Deletes a framebuffer made so (none: nothing) and drops it from the state mirror.
void DeleteTextureFramebuffer(GLuint& framebuffer);

}  // namespace eng
