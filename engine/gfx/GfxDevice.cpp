/*
 * Keeps the current render target and viewport as static state and issues clears and mesh draws
 * against them, mostly through GlState's cache. A null target stands for the window, where
 * viewport coordinates count from the corner of the column that ScreenColumn gives, and
 * SetViewport adds the offset and the clipping. SetTarget runs through SetViewport, so a change of
 * target also resets the viewport and scissor. Init needs a current GL context, since it creates a
 * texture and binds the screen at once.
 */
#include "engine/gfx/GfxDevice.h"

#include <SDL.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MaterialBinder.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/PresentQueue.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/ScreenColumn.h"

namespace eng {

bool GfxDevice::ready_ = false;
bool GfxDevice::screenDrawn_ = true;
// Not owned: a target that goes away while active has to be reported through ForgetTarget, or the
// next clear or draw would follow a dangling pointer.
RenderTarget* GfxDevice::target_ = nullptr;
// Kept as the caller passed it, without the column's offset, so a saved value can go back into
// SetViewport without being shifted twice.
glm::ivec4 GfxDevice::viewport_{0, 0, 0, 0};
std::shared_ptr<Texture> GfxDevice::white_;

void GfxDevice::Init() {
    GlState::Invalidate();

    white_.reset();
    const uint8_t white[4] = {255, 255, 255, 255};
    TextureOptions options;
    options.filter = TextureFilter::Nearest;
    white_ = Texture::FromPixels(1, 1, white, options, "White");
    target_ = nullptr;
    screenDrawn_ = true;
    ready_ = true;
    SetTarget(nullptr);
    ResetStats();
}

void GfxDevice::Shutdown() {
    white_.reset();
    PresentQueue::Clear();

    // Set directly, not through SetTarget, so that no framebuffer is bound during shutdown.
    target_ = nullptr;
    ready_ = false;
    GlState::Invalidate();
}

// Measured in drawable pixels, the unit glViewport and glReadPixels use, which can differ from the
// window's logical size on high-density displays. Gives 0 x 0 when no GL window is current.
glm::ivec2 GfxDevice::WindowSize() {
    DriverTime::Scope driver;
    glm::ivec2 size{0, 0};
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec4 GfxDevice::ScreenRect() {
    return ScreenColumn::For(WindowSize());
}

glm::ivec2 GfxDevice::ScreenSize() {
    const glm::ivec4 rect = ScreenRect();
    return {rect.z, rect.w};
}

// The viewport becomes the whole target, so a caller restoring a saved pair must set the target
// first and the viewport second.
void GfxDevice::SetTarget(RenderTarget* target) {
    target_ = target;
    GlState::BindFramebuffer(target ? target->Framebuffer() : 0);
    if (target) {
        SetViewport(0, 0, target->Width(), target->Height());
    } else {
        const glm::ivec2 size = ScreenSize();
        SetViewport(0, 0, size.x, size.y);
    }
}

void GfxDevice::SetViewport(int x, int y, int width, int height) {
    viewport_ = {x, y, width, height};
    if (target_) {
        // A scissor left over from the screen's column would otherwise clip drawing into the
        // target.
        GlState::SetScissor(false);
        GlState::SetViewport(x, y, width, height);
        return;
    }
    // On the screen everything, clears included, stays inside the game's column.
    const glm::ivec2 window = WindowSize();
    const glm::ivec4 column = ScreenColumn::For(window);
    // With a column starting at x = 420, a viewport x of 10 lands on window pixel 430. The
    // viewport alone does not limit glClear, hence the scissor below.
    GlState::SetViewport(column.x + x, column.y + y, width, height);
    if (ScreenColumn::HasSides(window)) {
        GlState::SetScissor(true, column.x, column.y, column.z, column.w);
    } else {
        GlState::SetScissor(false);
    }
}

void GfxDevice::Clear(ClearFlags flags, const glm::vec4& colour, float depth) {
    // The cached binding may have moved (a read-back, a target cleared on its own).
    GlState::BindFramebuffer(target_ ? target_->Framebuffer() : 0);
    const int bits = static_cast<int>(flags);
    ClearBound((bits & static_cast<int>(ClearFlags::Color)) != 0, colour,
               (bits & static_cast<int>(ClearFlags::Depth)) != 0, depth);
}

// Acts on whichever framebuffer is bound and does not look at target_. Stencil is cleared along
// with depth.
void GfxDevice::ClearBound(bool colour, const glm::vec4& value, bool depth, float depthValue) {
    DriverTime::Scope driver;
    GLbitfield mask = 0;
    if (colour) {
        glClearColor(value.r, value.g, value.b, value.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // A material that does not write depth also keeps glClear off the depth buffer.
        GlState::SetDepthWrite(true);
        glClearDepthf(depthValue);
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    if (mask != 0) glClear(mask);
}

bool GfxDevice::DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model,
                         const glm::mat4& viewProj) {
    DriverTime::Scope driver;
    Shader* shader = material.GetShader().get();
    // These early exits come before any state is changed, and a false result means nothing was
    // drawn or counted.
    if (!shader || mesh.VertexCount() == 0) return false;
    const GLuint vertexArray = mesh.Upload();
    if (vertexArray == 0) return false;

    GlState::BindFramebuffer(target_ ? target_->Framebuffer() : 0);
    MaterialBinder::ApplyRenderState(material);
    // glUniform calls write to the program in use, so this has to precede the matrix uploads
    // below.
    GlState::UseProgram(shader->Program());
    MaterialBinder::ApplyParameters(material, *shader);
    MaterialBinder::BindTextures(material, *shader);
    // A negative location means the shader has no such uniform, so each matrix is sent only where
    // it is used.
    if (shader->ModelLocation() >= 0)
        glUniformMatrix4fv(shader->ModelLocation(), 1, GL_FALSE, glm::value_ptr(model));
    if (shader->ViewProjLocation() >= 0) {
        glUniformMatrix4fv(shader->ViewProjLocation(), 1, GL_FALSE, glm::value_ptr(viewProj));
    }
    if (shader->MvpLocation() >= 0) {
        const glm::mat4 mvp = viewProj * model;
        glUniformMatrix4fv(shader->MvpLocation(), 1, GL_FALSE, glm::value_ptr(mvp));
    }

    GlState::BindVertexArray(vertexArray);
    const size_t indexCount = mesh.IndexCount();
    if (indexCount > 0) {
        const GLenum type =
            mesh.GetIndexFormat() == IndexFormat::UInt16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
        // The null pointer is an offset of zero into the index buffer held by the bound vertex
        // array.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), type, nullptr);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.VertexCount()));
    }
    GfxStats& stats = GlState::Stats();
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(mesh.TriangleCount());
    return true;
}

// Reads the whole window, side bars included, with the bottom row first, and makes the CPU wait
// until the GPU has finished drawing it.
Image GfxDevice::ReadScreen() {
    DriverTime::Scope driver;
    const glm::ivec2 size = WindowSize();
    Image image(size.x, size.y);
    if (image.Empty()) return image;
    GlState::BindReadFramebuffer(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    return image;
}

void GfxDevice::FillSides(const glm::vec4& backdrop) {
    if (!ready_) return;
    const glm::ivec2 window = WindowSize();
    if (!ScreenColumn::HasSides(window)) return;
    DriverTime::Scope driver;
    const glm::ivec4 column = ScreenColumn::For(window);
    // The scene's backdrop, deepening towards the bottom in soft bands, and a thin shade along
    // both edges of the column: the bars read as the room around a phone, not as part of it.
    constexpr int Bands = 24;
    glEnable(GL_SCISSOR_TEST);
    for (int band = 0; band < Bands; ++band) {
        // Multiplying before dividing makes each band end where the next begins: a height of 1000
        // gives 0 to 41, then 41 to 83, and the last ends exactly at 1000.
        const int y0 = window.y * band / Bands;
        const int y1 = window.y * (band + 1) / Bands;
        // Rows count from the bottom in GL, so the factor rises from 0.62 in the lowest band to
        // 0.80 in the highest.
        const float shade = 0.62f + 0.18f * static_cast<float>(band) / static_cast<float>(Bands - 1);
        glClearColor(backdrop.r * shade, backdrop.g * shade, backdrop.b * shade, 1.0f);
        glScissor(0, y0, column.x, y1 - y0);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(column.x + column.z, y0, window.x - column.x - column.z, y1 - y0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Two pixels at least, three at a height of 1080. The lines lie just outside the column and
    // are drawn after the bands, which would otherwise paint over them.
    const int line = std::max(2, window.y / 360);
    glClearColor(backdrop.r * 0.35f, backdrop.g * 0.35f, backdrop.b * 0.35f, 1.0f);
    glScissor(column.x - line, 0, line, window.y);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(column.x + column.z, 0, line, window.y);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Scissor and clear colour were set behind the cache's back.
    GlState::Invalidate();
    // Rebinds the target and sends viewport and scissor afresh. The viewport returns to full size,
    // so a smaller one has to be set again by the caller.
    SetTarget(target_);
}

void GfxDevice::ResetStats() {
    GlState::Stats() = {};
}

const GfxStats& GfxDevice::Stats() {
    return GlState::Stats();
}

void GfxDevice::ForgetTarget(const RenderTarget* target) {
    if (target_ != target) return;
    target_ = nullptr;
    // Falls back to the screen. Before Init or after Shutdown only the pointer is cleared, with no
    // GL call.
    if (ready_) SetTarget(nullptr);
}

void GfxDevice::TargetResized(const RenderTarget* target) {
    // An active target would otherwise keep drawing with the viewport of its old size; an inactive
    // one gets its viewport when SetTarget selects it.
    if (target_ == target) SetViewport(0, 0, target->Width(), target->Height());
}

}  // namespace eng
