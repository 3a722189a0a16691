/*
 * Turns GLSL text into a linked program and a table of its uniforms. FromCombined splits one text
 * into two stage sources and hands them to Create, which compiles, links and then runs Introspect.
 * Introspect fills the uniform and sampler tables, gives the 2D samplers their texture units and
 * looks up the matrix locations once. Later lookups go to those tables first and reach GL only for
 * names not listed there.
 */
#include "engine/gfx/Shader.h"

#include <string_view>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/GlState.h"

namespace eng {
namespace {

constexpr std::string_view VersionLine = "#version 300 es\n";

std::string InfoLog(GLuint object, bool program) {
    DriverTime::Scope driver;
    GLint length = 0;
    if (program) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length GL reports counts the closing zero, so 1 means an empty log.
    if (length <= 1) return "(no info log)";
    std::string log(static_cast<size_t>(length), '\0');
    if (program) {
        glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

GLuint Compile(const std::string& name, GLenum stage, const std::string& source) {
    DriverTime::Scope driver;
    const std::string text =
        source.starts_with("#version") ? source : std::string(VersionLine) + "#line 1\n" + source;
    GLuint shader = glCreateShader(stage);
    const char* pointer = text.c_str();
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader '" + name + "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " stage does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool IsLine(std::string_view line, std::string_view directive) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line == directive;
}

bool IsVersionLine(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    return line.starts_with("#version");
}

}  // namespace

std::shared_ptr<Shader> Shader::Create(const std::string& name, const std::string& vertexSource,
                                       const std::string& fragmentSource) {
    DriverTime::Scope driver;
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    // A vertex stage that fails saves compiling the other one, so at most the vertex shader is
    // left to delete below.
    const GLuint fragment = vertex ? Compile(name, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // These bindings take effect only at the next link, so they must come before glLinkProgram.
    // Naming an input the shader lacks does no harm.
    glBindAttribLocation(program, PositionAttribute, "a_Position");
    glBindAttribLocation(program, UvAttribute, "a_UV");
    glBindAttribLocation(program, ColorAttribute, "a_Color");
    glBindAttribLocation(program, NormalAttribute, "a_Normal");
    glLinkProgram(program);
    // A shader still attached is only marked for deletion, so both are detached first and then
    // really go. The linked program no longer needs them.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Shader '" + name + "': program does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    std::shared_ptr<Shader> shader(new Shader());
    shader->name_ = name;
    shader->program_ = program;
    // Needs program_ and name_ set, since it queries the one and puts the other in its warnings.
    shader->Introspect();
    return shader;
}

std::shared_ptr<Shader> Shader::FromCombined(const std::string& name, const std::string& source) {
    enum class Part { Common, Vertex, Fragment };
    std::string parts[3];
    Part part = Part::Common;
    int lineNumber = 0;
    size_t start = 0;
    // The <= lets a last line without a line break through. Text that ends in a line break yields
    // one more empty line, which GLSL ignores.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        const std::string_view line(source.data() + start, end - start);
        ++lineNumber;
        // Each stage gets a #line so that GL's messages name the line of the combined text.
        if (IsLine(line, "#pragma vertex")) {
            part = Part::Vertex;
            parts[1] += "#line " + std::to_string(lineNumber + 1) + "\n";
        } else if (IsLine(line, "#pragma fragment")) {
            part = Part::Fragment;
            parts[2] += "#line " + std::to_string(lineNumber + 1) + "\n";
        } else {
            std::string& into = parts[static_cast<int>(part)];
            // Dropped lines stay as empty lines so the numbering holds.
            if (!IsVersionLine(line)) into.append(line);
            into += '\n';
        }
        start = end + 1;
    }
    // A marker alone already puts a #line into its part, so empty here means that the marker never
    // came.
    if (parts[1].empty() || parts[2].empty()) {
        Log::Error("Shader '" + name + "': needs a \"#pragma vertex\" and a \"#pragma fragment\" section");
        return nullptr;
    }
    // The shared text goes into both stages. Because it begins with the version line, Compile
    // takes the source as it is and adds nothing.
    const std::string common = std::string(VersionLine) + "#line 1\n" + parts[0];
    return Create(name, common + parts[1], common + parts[2]);
}

Shader::~Shader() {
    DriverTime::Scope driver;
    if (program_ != 0) {
        // The state cache drops the program first, since GL may hand its number to the next
        // program made.
        GlState::ForgetProgram(program_);
        glDeleteProgram(program_);
    }
}

void Shader::Introspect() {
    DriverTime::Scope driver;
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(program_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    // At least one byte, so the buffer is never empty even when the program has no active
    // uniforms.
    std::string buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1), '\0');
    // glUniform1i below writes to the program in use, so this one must be current. It stays
    // current when the method ends.
    GlState::UseProgram(program_);
    for (GLint i = 0; i < count; ++i) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, static_cast<GLuint>(i), maxLength, &length, &size, &type, buffer.data());
        std::string uniformName(buffer.data(), static_cast<size_t>(length));
        const GLint location = glGetUniformLocation(program_, uniformName.c_str());
        if (location < 0) continue;  // a member of a uniform block
        // GL reports an array as "u_Weights[0]"; it is stored as "u_Weights". The location was
        // asked for under the full name and is that of the first element.
        if (uniformName.ends_with("[0]")) uniformName.resize(uniformName.size() - 3);
        Uniform uniform{location, type, -1};
        if (type == GL_SAMPLER_2D || type == GL_UNSIGNED_INT_SAMPLER_2D || type == GL_INT_SAMPLER_2D) {
            // The number of samplers so far is the next free unit: the first gets 0, the second 1.
            // The unit is written into the program once, here.
            const int unit = static_cast<int>(samplers_.size());
            if (unit < GlState::MaxTextureUnits) {
                uniform.textureUnit = unit;
                samplers_.push_back({uniformName, unit});
                glUniform1i(location, unit);
            } else {
                Log::Warning("Shader '" + name_ + "': sampler '" + uniformName + "' is past the " +
                             std::to_string(GlState::MaxTextureUnits) + " texture units and stays unbound");
            }
        }
        uniforms_[uniformName] = uniform;
    }
    // Comes after the loop because Location looks in uniforms_ first. A matrix the shader does not
    // use gets -1, which GL ignores on upload.
    modelLocation_ = Location("u_Model");
    viewProjLocation_ = Location("u_ViewProj");
    mvpLocation_ = Location("u_MVP");
}

// The pointer leads into the shader's own map, so it must not outlive the shader.
const Shader::Uniform* Shader::FindUniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

GLint Shader::Location(const std::string& name) const {
    DriverTime::Scope driver;
    if (const Uniform* uniform = FindUniform(name)) return uniform->location;
    auto it = extraLocations_.find(name);
    if (it != extraLocations_.end()) return it->second;
    // Array elements and struct members are not listed by name; ask GL once.
    const GLint location = glGetUniformLocation(program_, name.c_str());
    // A -1 is remembered too, so asking again for a name the program lacks does not go back to GL.
    extraLocations_.emplace(name, location);
    return location;
}

}  // namespace eng
