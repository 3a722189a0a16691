/*
 * Stores a shader with a map of named, typed values. Parameter changes go through Set() or
 * RemoveParameter(), which raise the version; together with the unique id this lets a consumer see
 * that nothing has changed since it last looked. The getters never convert between kinds, except
 * that shorter vectors widen to four components.
 */
#include "engine/gfx/Material.h"

#include <atomic>

namespace eng {
namespace {

uint64_t NextMaterialId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : id_(NextMaterialId()), name_(std::move(name)), shader_(std::move(shader)) {}

// The copy shares the shader and textures but gets its own id, and its version starts again at 1.
// The new id keeps the two materials apart even when their versions are equal.
Material::Material(const Material& other)
    : id_(NextMaterialId()),
      name_(other.name_),
      shader_(other.shader_),
      parameters_(other.parameters_),
      blend_(other.blend_),
      depthTest_(other.depthTest_),
      depthWrite_(other.depthWrite_),
      cull_(other.cull_) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    ++version_;
}

// Replaces an earlier value even if it was of another kind. The version rises even when the new
// value equals the old.
void Material::Set(const std::string& name, Value value) {
    parameters_[name] = std::move(value);
    ++version_;
}

// Removing a name that is absent leaves the version as it was, so it causes no new upload.
bool Material::RemoveParameter(const std::string& name) {
    if (parameters_.erase(name) == 0) return false;
    ++version_;
    return true;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

glm::vec4 Material::GetVector(const std::string& name, const glm::vec4& fallback) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return fallback;
    if (const auto* v4 = std::get_if<glm::vec4>(&it->second)) return *v4;
    if (const auto* v3 = std::get_if<glm::vec3>(&it->second)) return glm::vec4(*v3, 0.0f);
    if (const auto* v2 = std::get_if<glm::vec2>(&it->second)) return glm::vec4(*v2, 0.0f, 0.0f);
    return fallback;
}

glm::mat4 Material::GetMatrix(const std::string& name, const glm::mat4& fallback) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return fallback;
    const glm::mat4* value = std::get_if<glm::mat4>(&it->second);
    return value ? *value : fallback;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return nullptr;
    const auto* value = std::get_if<std::shared_ptr<Texture>>(&it->second);
    return value ? *value : nullptr;
}

}  // namespace eng
