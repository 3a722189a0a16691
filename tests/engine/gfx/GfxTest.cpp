/*
 * Gives graphics tests a GL context and the shaders, materials and matrices they draw with. The
 * window and context are static and live for a whole suite, while the log lines belong to the
 * fixture, which GoogleTest makes anew for each test. SetUp connects the log to the fixture and
 * resets target and statistics; TearDown disconnects it and checks for a GL error left behind. The
 * drawing helpers work in pixels with the origin at the bottom left.
 */
#include "tests/engine/gfx/GfxTest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTargetRegistry.h"

namespace eng::test {

SDL_Window* GfxTest::window_ = nullptr;
SDL_GLContext GfxTest::context_ = nullptr;

// A failed step just returns and leaves context_ null; SetUp then turns that into a failure of
// each test. The hint has to come before the video subsystem starts, and the attributes before the
// window and context are created, since SDL reads them at those moments.
void GfxTest::SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ =
        SDL_CreateWindow("gfx test", 0, 0, ScreenSize, ScreenSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    GfxDevice::Init();
}

namespace {

std::filesystem::path TempFolder() {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    return std::filesystem::temp_directory_path() / ("tavrin-gfx-test-" + std::to_string(getpid()));
}

}  // namespace

std::string GfxTest::TempPath(const std::string& fileName) {
    std::filesystem::create_directories(TempFolder());
    return (TempFolder() / fileName).string();
}

void GfxTest::TearDownTestSuite() {
    std::error_code ignored;
    // The overload with an error code does not throw when the folder cannot be removed, so the GL
    // teardown below still runs.
    std::filesystem::remove_all(TempFolder(), ignored);
    // Comes before the context is deleted, because GL objects can only be released while their
    // context exists.
    GfxDevice::Shutdown();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // Cleared so that a later suite in the same process does not take the deleted context for a
    // working one.
    context_ = nullptr;
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GfxTest::SetUp() {
    // A fatal failure in SetUp makes GoogleTest skip the test body.
    ASSERT_NE(context_, nullptr) << "no GL ES 3.0 context: " << SDL_GetError();
    Log::SetQuiet(true);
    Log::SetSink(&GfxTest::Collect, this);
    GfxDevice::SetTarget(nullptr);
    // Reset after the target is set, so that this change does not show up in the test's counts.
    GfxDevice::ResetStats();
}

void GfxTest::TearDown() {
    // The sink holds a pointer to this fixture, which is destroyed after the test, so it has to be
    // taken out here.
    Log::SetSink(nullptr, nullptr);
    Log::SetQuiet(false);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

void GfxTest::Collect(Log::Level, std::string_view line, void* user) {
    // The user pointer is the fixture that SetUp passed along. The line is copied into a string
    // because a view does not own its text.
    static_cast<GfxTest*>(user)->lines_.emplace_back(line);
}

bool GfxTest::Logged(const std::string& part) const {
    for (const std::string& line : lines_) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

std::shared_ptr<Shader> GfxTest::SolidShader() {
    return Shader::Create("Test/Solid",
                          "in vec3 a_Position;\n"
                          "uniform mat4 u_MVP;\n"
                          "void main() { gl_Position = u_MVP * vec4(a_Position, 1.0); }\n",
                          "precision mediump float;\n"
                          "uniform vec4 _Color;\n"
                          "out vec4 fragColor;\n"
                          "void main() { fragColor = _Color; }\n");
}

std::shared_ptr<Shader> GfxTest::TexturedShader() {
    return Shader::Create("Test/Textured",
                          "in vec3 a_Position;\n"
                          "in vec2 a_UV;\n"
                          "uniform mat4 u_Model;\n"
                          "uniform mat4 u_ViewProj;\n"
                          "uniform mat4 _Placement;\n"
                          "out vec2 uv;\n"
                          "void main() {\n"
                          "    uv = a_UV;\n"
                          "    gl_Position = u_ViewProj * _Placement * u_Model * vec4(a_Position, 1.0);\n"
                          "}\n",
                          "precision mediump float;\n"
                          "uniform sampler2D _MainTex;\n"
                          "in vec2 uv;\n"
                          "out vec4 fragColor;\n"
                          "void main() { fragColor = texture(_MainTex, uv); }\n");
}

std::shared_ptr<Material> GfxTest::SolidMaterial(const glm::vec4& colour, BlendMode blend) {
    auto material = std::make_shared<Material>(SolidShader(), "Solid");
    material->SetColor("_Color", colour);
    material->SetBlend(blend);
    return material;
}

void GfxTest::DrawTextureOver(const std::shared_ptr<Texture>& texture, RenderTarget& target) {
    Material material(TexturedShader(), "TextureOver");
    material.SetTexture("_MainTex", texture);
    // _Placement is a factor of the vertex position, so it needs the identity when nothing is to
    // be moved. GL starts uniforms at zero, and a zero matrix would collapse the quad.
    material.SetMatrix("_Placement", glm::mat4(1.0f));
    // The target remains the current one after this returns.
    GfxDevice::SetTarget(&target);
    auto quad = Mesh::CreateQuad();
    GfxDevice::DrawMesh(
        *quad, material,
        PixelRect(0, 0, static_cast<float>(target.Width()), static_cast<float>(target.Height())),
        PixelSpace(target.Width(), target.Height()));
}

glm::mat4 GfxTest::PixelSpace(int width, int height) {
    // For a width of 8, x = 0 lands on clip -1, x = 4 on 0 and x = 8 on 1.
    return glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
}

glm::mat4 GfxTest::PixelRect(float x, float y, float width, float height) {
    // The quad is centred on its origin, so it is moved to the middle of the rectangle and then
    // scaled: (4, 4, 4, 4) puts the centre at 6 and spans 4 to 8. Depth keeps a scale of 1, so a z
    // translation applied on top of this matrix is not stretched.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(x + width * 0.5f, y + height * 0.5f, 0.0f));
    return glm::scale(model, glm::vec3(width, height, 1.0f));
}

::testing::AssertionResult PixelNear(const glm::u8vec4& actual, const glm::u8vec4& expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        // Each channel is judged alone: with a tolerance of 1, 254 passes for 255 and 253 does
        // not. The int casts in the message make the stream print numbers instead of characters.
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                   << int(actual.a) << ") is not within " << tolerance << " of (" << int(expected.r) << ", "
                   << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace eng::test
