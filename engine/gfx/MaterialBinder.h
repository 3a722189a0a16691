#pragma once

namespace eng {

class Material;
class Shader;

// Puts a material into GL for a draw: its blend, depth and cull settings, its parameters as
// uniforms of the bound program, and its textures on the program's sampler units. Used by
// GfxDevice::DrawMesh.
class MaterialBinder {
  public:
    static void ApplyRenderState(const Material& material);
    // Expects the shader's program bound. Skips the upload when the program already holds this
    // material's current parameters.
    static void ApplyParameters(const Material& material, Shader& shader);
    static void BindTextures(const Material& material, const Shader& shader);
};

}  // namespace eng
