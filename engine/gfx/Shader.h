#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

// A linked GLSL ES 3.00 program.
//
// Vertex inputs are bound by name to the standard locations below, so a shader declares only
// the ones it uses: `in vec3 a_Position; in vec2 a_UV; in vec4 a_Color; in vec3 a_Normal;`.
// GfxDevice::DrawMesh sets, where the shader declares them, `uniform mat4 u_Model` (local to
// world), `u_ViewProj` (world to clip) and `u_MVP` (u_ViewProj * u_Model).
// Every sampler2D uniform gets a fixed texture unit, in declaration order as GL reports it.
class Shader {
  public:
    static constexpr GLuint PositionAttribute = 0;
    static constexpr GLuint UvAttribute = 1;
    static constexpr GLuint ColorAttribute = 2;
    static constexpr GLuint NormalAttribute = 3;

    struct Uniform {
        GLint location = -1;
        GLenum type = 0;
        int textureUnit = -1;  // samplers only
    };
    struct Sampler {
        std::string name;
        int unit = 0;
    };

    // From separate stage sources; a source without its own "#version" line gets
    // "#version 300 es". Answers none when a stage does not compile or the program does not
    // link, with a log line carrying the shader's name and GL's info log.
    static std::shared_ptr<Shader> Create(const std::string& name, const std::string& vertexSource,
                                          const std::string& fragmentSource);
    // From one text with a line "#pragma vertex" before the vertex stage and a line
    // "#pragma fragment" before the fragment stage; what comes before the first of them is
    // shared by both. "#version 300 es" is put in front of each stage (a "#version" line of
    // the text itself is dropped).
    static std::shared_ptr<Shader> FromCombined(const std::string& name, const std::string& source);

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name_; }
    GLuint Program() const { return program_; }

    // -1 when the program has no such active uniform. Looked up once per name.
    GLint Location(const std::string& name) const;
    // The active uniform of that name (array uniforms under their bare name), or null.
    const Uniform* FindUniform(const std::string& name) const;
    const std::vector<Sampler>& Samplers() const { return samplers_; }
    const std::unordered_map<std::string, Uniform>& Uniforms() const { return uniforms_; }

    GLint ModelLocation() const { return modelLocation_; }
    GLint ViewProjLocation() const { return viewProjLocation_; }
    GLint MvpLocation() const { return mvpLocation_; }

  private:
    Shader() = default;
    void Introspect();

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, Uniform> uniforms_;
    mutable std::unordered_map<std::string, GLint> extraLocations_;
    std::vector<Sampler> samplers_;
    GLint modelLocation_ = -1;
    GLint viewProjLocation_ = -1;
    GLint mvpLocation_ = -1;

    // Which material's parameters the program holds now, so that drawing the same unchanged
    // material again uploads nothing. Kept by MaterialBinder.
    uint64_t appliedMaterialId_ = 0;
    uint64_t appliedMaterialVersion_ = 0;
    std::unordered_set<std::string> mismatchWarned_;  // parameter names already reported
    friend class MaterialBinder;
};

}  // namespace eng
