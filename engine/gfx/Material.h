#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

namespace eng {

// How a material's fragments combine with the target.
//  None: opaque, the fragment replaces the target.
//  Alpha: straight (not premultiplied) alpha: colour = src·srcA + dst·(1 − srcA); the target's
//         alpha accumulates coverage: alpha = srcA + dstA·(1 − srcA).
//  Additive: colour = src·srcA + dst, alpha = srcA + dstA.
//  Max: each channel keeps the larger of source and target (masks that stamps paint into).
enum class BlendMode { None, Alpha, Additive, Max };
enum class CullMode { Off, Back, Front };  // front faces wind counter-clockwise on screen

// A shader and its named parameters. Parameters are kept whether or not the shader has a
// uniform of that name: one it lacks is simply not uploaded. Texture parameters are bound to
// the units the shader gave its samplers; a sampler without a texture samples opaque white.
class Material {
  public:
    using Value = std::variant<float, glm::vec2, glm::vec3, glm::vec4, glm::mat4, std::shared_ptr<Texture>>;

    explicit Material(std::shared_ptr<Shader> shader = nullptr, std::string name = {});
    Material(const Material& other);  // a new material with the same settings and parameters
    Material& operator=(const Material&) = delete;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);

    void SetFloat(const std::string& name, float value) { Set(name, value); }
    void SetVector(const std::string& name, const glm::vec2& value) { Set(name, value); }
    void SetVector(const std::string& name, const glm::vec3& value) { Set(name, value); }
    void SetVector(const std::string& name, const glm::vec4& value) { Set(name, value); }
    void SetColor(const std::string& name, const glm::vec4& rgba) { Set(name, rgba); }
    void SetMatrix(const std::string& name, const glm::mat4& value) { Set(name, value); }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
        Set(name, std::move(texture));
    }

    // A missing parameter, or one of another kind, answers the fallback. Vectors of two or
    // three components read as four with zeros after them.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    glm::vec4 GetVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    glm::vec4 GetColor(const std::string& name, const glm::vec4& fallback = glm::vec4(0.0f)) const {
        return GetVector(name, fallback);
    }
    glm::mat4 GetMatrix(const std::string& name, const glm::mat4& fallback = glm::mat4(1.0f)) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    bool HasParameter(const std::string& name) const { return parameters_.contains(name); }
    bool RemoveParameter(const std::string& name);
    const std::map<std::string, Value>& Parameters() const { return parameters_; }

    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    bool DepthTest() const { return depthTest_; }
    void SetDepthTest(bool enabled) { depthTest_ = enabled; }
    bool DepthWrite() const { return depthWrite_; }
    void SetDepthWrite(bool enabled) { depthWrite_ = enabled; }
    CullMode Cull() const { return cull_; }
    void SetCull(CullMode cull) { cull_ = cull; }

    // A number no other material shares, and one that changes with every parameter change;
    // together they tell the device whether a program already holds these parameters.
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }

  private:
    void Set(const std::string& name, Value value);

    uint64_t id_;
    uint64_t version_ = 1;
    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Value> parameters_;
    BlendMode blend_ = BlendMode::None;
    bool depthTest_ = true;
    bool depthWrite_ = true;
    CullMode cull_ = CullMode::Off;
};

}  // namespace eng
