/*
 * Carries a material's settings over to GL in three independent steps: fixed-function state,
 * uniform values and textures. State and texture binds pass through GlState, which drops repeats,
 * while uniforms are skipped when the shader already holds this material at this version. Uniform
 * values go to the program in use, so the shader's program must be bound before ApplyParameters().
 */
#include "engine/gfx/MaterialBinder.h"

#include <GLES3/gl3.h>

#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/Material.h"

namespace eng {
namespace {

// Widens or narrows a vector parameter to what the uniform declares.
glm::vec4 AsVec4(const Material::Value& value, bool& ok) {
    // A vec2 (1, 2) comes back as (1, 2, 0, 0), and the caller sends as many components as its
    // uniform has, so a longer parameter loses its last ones. A float, matrix or texture sets ok
    // to false.
    ok = true;
    if (const auto* v4 = std::get_if<glm::vec4>(&value)) return *v4;
    if (const auto* v3 = std::get_if<glm::vec3>(&value)) return glm::vec4(*v3, 0.0f);
    if (const auto* v2 = std::get_if<glm::vec2>(&value)) return glm::vec4(*v2, 0.0f, 0.0f);
    ok = false;
    return glm::vec4(0.0f);
}

// Answers false when the value's kind does not fit the uniform's type.
bool Upload(const Shader::Uniform& uniform, const Material::Value& value) {
    DriverTime::Scope driver;
    const GLint at = uniform.location;
    bool ok = false;
    switch (uniform.type) {
        case GL_FLOAT:
            if (const float* f = std::get_if<float>(&value)) {
                glUniform1f(at, *f);
                return true;
            }
            return false;
        case GL_INT:
        case GL_BOOL:
            // Flags and counts come from the same numbers as floats do.
            if (const float* f = std::get_if<float>(&value)) {
                // Rounds to the nearest integer instead of cutting off, so 2.9999 arrives as 3;
                // halves round away from zero.
                glUniform1i(at, static_cast<GLint>(std::lround(*f)));
                return true;
            }
            return false;
        case GL_FLOAT_VEC2: {
            const glm::vec4 v = AsVec4(value, ok);
            if (ok) glUniform2f(at, v.x, v.y);
            return ok;
        }
        case GL_FLOAT_VEC3: {
            const glm::vec4 v = AsVec4(value, ok);
            if (ok) glUniform3f(at, v.x, v.y, v.z);
            return ok;
        }
        case GL_FLOAT_VEC4: {
            const glm::vec4 v = AsVec4(value, ok);
            if (ok) glUniform4f(at, v.x, v.y, v.z, v.w);
            return ok;
        }
        case GL_FLOAT_MAT4:
            if (const glm::mat4* m = std::get_if<glm::mat4>(&value)) {
                // GL_FALSE because glm stores matrices by column, as GL expects, so no transpose
                // is needed.
                glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(*m));
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Uniform values stay in a program until overwritten, so a parameter that is missing or does not
// fit has to be cleared explicitly.
void UploadZero(const Shader::Uniform& uniform) {
    DriverTime::Scope driver;
    const GLint at = uniform.location;
    switch (uniform.type) {
        case GL_FLOAT:
            glUniform1f(at, 0.0f);
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(at, 0);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(at, 0.0f, 0.0f);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(at, 0.0f, 0.0f, 0.0f);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(at, 0.0f, 0.0f, 0.0f, 0.0f);
            break;
        case GL_FLOAT_MAT4: {
            const glm::mat4 zero(0.0f);
            glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(zero));
            break;
        }
        default:
            break;  // other types are not material parameters
    }
}

}  // namespace

// Runs without looking at the material's version, which the blend, depth and cull setters do not
// raise; GlState finds out what really differs.
void MaterialBinder::ApplyRenderState(const Material& material) {
    switch (material.Blend()) {
        case BlendMode::None:
            // The zeros are placeholders: SetBlend returns before reading them when blending is
            // off.
            GlState::SetBlend(false, 0, 0, 0, 0, 0);
            break;
        case BlendMode::Alpha:
            // Alpha has its own factors so that coverage adds up: a source alpha of 0.5 over a
            // target alpha of 0.5 gives 0.5 + 0.5·0.5 = 0.75. Using GL_SRC_ALPHA there too would
            // give 0.25 + 0.25 = 0.5.
            GlState::SetBlend(true, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                              GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            GlState::SetBlend(true, GL_FUNC_ADD, GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
            break;
        case BlendMode::Max:
            // GL_MAX ignores the blend factors, so the source is not scaled by its alpha.
            GlState::SetBlend(true, GL_MAX, GL_ONE, GL_ONE, GL_ONE, GL_ONE);
            break;
    }
    GlState::SetDepthTest(material.DepthTest());
    GlState::SetDepthWrite(material.DepthWrite());
    switch (material.Cull()) {
        case CullMode::Off:
            GlState::SetCull(false, GL_BACK);
            break;
        case CullMode::Back:
            GlState::SetCull(true, GL_BACK);
            break;
        case CullMode::Front:
            GlState::SetCull(true, GL_FRONT);
            break;
    }
}

void MaterialBinder::ApplyParameters(const Material& material, Shader& shader) {
    // The mark sits on the shader because uniform values belong to the program. Two materials that
    // take turns on one shader therefore upload again at each switch, while repeated draws with
    // one material upload nothing.
    if (shader.appliedMaterialId_ == material.Id() && shader.appliedMaterialVersion_ == material.Version()) {
        return;
    }
    // Walks the shader's uniforms rather than the material's parameters: a parameter the shader
    // lacks is never looked at, and a uniform the material lacks goes back to zero instead of
    // keeping whatever the previous material on this program left there.
    GfxStats& stats = GlState::Stats();
    for (const auto& [name, uniform] : shader.Uniforms()) {
        // Samplers are left to BindTextures(), and zeroing one here would point it at unit 0.
        if (uniform.textureUnit >= 0 || uniform.type == GL_SAMPLER_2D ||
            uniform.type == GL_UNSIGNED_INT_SAMPLER_2D || uniform.type == GL_INT_SAMPLER_2D) {
            continue;
        }
        // The matrices change from draw to draw without the material's version changing, so they
        // are not material parameters and must not be zeroed here.
        if (uniform.location == shader.ModelLocation() || uniform.location == shader.ViewProjLocation() ||
            uniform.location == shader.MvpLocation()) {
            continue;
        }
        auto it = material.Parameters().find(name);
        if (it != material.Parameters().end() && Upload(uniform, it->second)) {
            ++stats.uniformUploads;
            continue;
        }
        // insert() reports true only the first time a name is added, so each uniform name is
        // warned about once per shader and not at every upload. The uniform is then zeroed like a
        // missing one.
        if (it != material.Parameters().end() && shader.mismatchWarned_.insert(name).second) {
            Log::Warning("Material '" + material.Name() + "': parameter '" + name +
                         "' does not fit the type of its uniform in shader '" + shader.Name() + "'");
        }
        UploadZero(uniform);
    }
    // Recorded after the loop, once each uniform handled here has received either its value or
    // zero.
    shader.appliedMaterialId_ = material.Id();
    shader.appliedMaterialVersion_ = material.Version();
}

// Has no early return on id and version, because the units are shared by all programs and another
// material may have rebound them in the meantime.
void MaterialBinder::BindTextures(const Material& material, const Shader& shader) {
    for (const Shader::Sampler& sampler : shader.Samplers()) {
        std::shared_ptr<Texture> texture = material.GetTexture(sampler.name);
        // A missing parameter, one that is not a texture and a null texture all end up with the
        // white one; without a white texture either, the unit gets 0. The local shared_ptr keeps
        // the texture alive through the bind.
        const Texture* bound = texture ? texture.get() : GfxDevice::WhiteTexture().get();
        GlState::BindTexture(sampler.unit, bound ? bound->Id() : 0);
    }
}

}  // namespace eng
