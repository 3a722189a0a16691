/*
 * Keeps a shadow copy of the GL bindings and fixed-function settings and calls GL only when a
 * request differs from it. The setters share one pattern: compare with the cached value, count a
 * skip if it matches, otherwise make the GL call, store the new value and count a change. The
 * cache is right only while GL changes through these calls, so Invalidate() has to follow a new
 * context and the Forget* calls have to accompany deletions. The counters gather in one shared
 * GfxStats.
 */
#include "engine/gfx/GlState.h"

#include <cstddef>

#include "engine/core/DriverTime.h"

namespace eng {

GLuint GlState::program_ = GlState::Unknown;
// Zeros here rather than Unknown: a fresh context has texture 0 on every unit, so a skipped first
// bind of 0 is still correct.
std::array<GLuint, GlState::MaxTextureUnits> GlState::textures_{};
int GlState::activeUnit_ = -1;
GLuint GlState::drawFramebuffer_ = GlState::Unknown;
GLuint GlState::readFramebuffer_ = GlState::Unknown;
GLuint GlState::vertexArray_ = GlState::Unknown;
int GlState::blendEnabled_ = -1;
std::array<GLenum, 5> GlState::blend_{};
int GlState::depthTest_ = -1;
int GlState::depthWrite_ = -1;
int GlState::cullEnabled_ = -1;
GLenum GlState::cullFace_ = GlState::Unknown;
std::array<int, 4> GlState::viewport_{-1, -1, -1, -1};
int GlState::scissorEnabled_ = -1;
std::array<int, 4> GlState::scissor_{-1, -1, -1, -1};
GfxStats GlState::stats_{};

// Only the cache is reset; no GL call is made and the counters in stats_ keep their values.
void GlState::Invalidate() {
    program_ = Unknown;
    textures_.fill(Unknown);
    activeUnit_ = -1;
    drawFramebuffer_ = Unknown;
    readFramebuffer_ = Unknown;
    vertexArray_ = Unknown;
    blendEnabled_ = -1;
    blend_.fill(Unknown);
    depthTest_ = -1;
    depthWrite_ = -1;
    cullEnabled_ = -1;
    cullFace_ = Unknown;
    viewport_ = {-1, -1, -1, -1};
    scissorEnabled_ = -1;
    scissor_ = {-1, -1, -1, -1};
}

// The counter passed in is one of stats_'s own fields, so the per-kind count and the total rise
// together and the total stays their sum.
void GlState::Changed(int& counter) {
    ++counter;
    ++stats_.stateChanges;
}

void GlState::Skipped() {
    ++stats_.skippedChanges;
}

void GlState::UseProgram(GLuint program) {
    DriverTime::Scope driver;
    if (program_ == program) return Skipped();
    glUseProgram(program);
    program_ = program;
    Changed(stats_.shaderChanges);
}

void GlState::BindTexture(int unit, GLuint texture) {
    DriverTime::Scope driver;
    if (unit < 0 || unit >= MaxTextureUnits) return;
    if (textures_[static_cast<std::size_t>(unit)] == texture) return Skipped();
    // glBindTexture acts on the active unit, so the unit is switched first. The switch happens
    // only when a bind is really needed and is not counted as a change of its own.
    if (activeUnit_ != unit) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        activeUnit_ = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    textures_[static_cast<std::size_t>(unit)] = texture;
    Changed(stats_.textureChanges);
}

// Replaces whatever texture the active unit held, in GL and in the cache alike, so a later draw
// that needs the old one binds it again. With no unit known yet it takes unit 0.
void GlState::BindTextureForEdit(GLuint texture) {
    BindTexture(activeUnit_ < 0 ? 0 : activeUnit_, texture);
}

void GlState::BindFramebuffer(GLuint framebuffer) {
    DriverTime::Scope driver;
    // Both halves must match. After BindReadFramebuffer(5) with 3 as the draw target,
    // BindFramebuffer(3) still has to reach GL to bring the read side back.
    if (drawFramebuffer_ == framebuffer && readFramebuffer_ == framebuffer) return Skipped();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    drawFramebuffer_ = framebuffer;
    readFramebuffer_ = framebuffer;
    Changed(stats_.targetChanges);
}

void GlState::BindReadFramebuffer(GLuint framebuffer) {
    DriverTime::Scope driver;
    if (readFramebuffer_ == framebuffer) return Skipped();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    readFramebuffer_ = framebuffer;
    Changed(stats_.targetChanges);
}

void GlState::BindVertexArray(GLuint vertexArray) {
    DriverTime::Scope driver;
    if (vertexArray_ == vertexArray) return Skipped();
    glBindVertexArray(vertexArray);
    vertexArray_ = vertexArray;
    Changed(stats_.meshChanges);
}

// Blending on or off and the blend function are cached separately, so one call can count two
// changes: turning blending on and installing a new function. Turning it off leaves blend_ alone,
// because GL keeps the function while blending is disabled; enabling the same setting later costs
// only the glEnable.
void GlState::SetBlend(bool enabled, GLenum equation, GLenum srcColor, GLenum dstColor, GLenum srcAlpha,
                       GLenum dstAlpha) {
    DriverTime::Scope driver;
    const int want = enabled ? 1 : 0;
    if (blendEnabled_ != want) {
        if (enabled) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        blendEnabled_ = want;
        Changed(stats_.renderStateChanges);
    } else if (!enabled) {
        Skipped();
    }
    if (!enabled) return;
    const std::array<GLenum, 5> setting{equation, srcColor, dstColor, srcAlpha, dstAlpha};
    if (blend_ == setting) return Skipped();
    // The equation is compared by itself because many settings differ only in their factors; the
    // factors are sent whenever any of the five values differs.
    if (blend_[0] != equation) glBlendEquation(equation);
    glBlendFuncSeparate(srcColor, dstColor, srcAlpha, dstAlpha);
    blend_ = setting;
    Changed(stats_.renderStateChanges);
}

void GlState::SetDepthTest(bool enabled) {
    DriverTime::Scope driver;
    const int want = enabled ? 1 : 0;
    if (depthTest_ == want) return Skipped();
    if (enabled) {
        glEnable(GL_DEPTH_TEST);
        // The comparison is set with each enable, so depth testing through this layer uses LEQUAL
        // and a fragment at a depth equal to the stored one passes.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    depthTest_ = want;
    Changed(stats_.renderStateChanges);
}

// The mask governs glClear as well as draws: with depth writes off, clearing the depth buffer has
// no effect.
void GlState::SetDepthWrite(bool enabled) {
    DriverTime::Scope driver;
    const int want = enabled ? 1 : 0;
    if (depthWrite_ == want) return Skipped();
    glDepthMask(enabled ? GL_TRUE : GL_FALSE);
    depthWrite_ = want;
    Changed(stats_.renderStateChanges);
}

void GlState::SetCull(bool enabled, GLenum face) {
    DriverTime::Scope driver;
    const int want = enabled ? 1 : 0;
    // The face matters only while culling is on, so a repeated "off" is skipped whatever face it
    // names.
    if (cullEnabled_ == want && (!enabled || cullFace_ == face)) return Skipped();
    if (cullEnabled_ != want) {
        if (enabled) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        cullEnabled_ = want;
    }
    if (enabled && cullFace_ != face) {
        glCullFace(face);
        cullFace_ = face;
    }
    // Counts one change even when both the switch and the face were sent.
    Changed(stats_.renderStateChanges);
}

void GlState::SetViewport(int x, int y, int width, int height) {
    DriverTime::Scope driver;
    const std::array<int, 4> want{x, y, width, height};
    if (viewport_ == want) return Skipped();
    glViewport(x, y, width, height);
    viewport_ = want;
    Changed(stats_.renderStateChanges);
}

void GlState::SetScissor(bool enabled, int x, int y, int width, int height) {
    DriverTime::Scope driver;
    const int want = enabled ? 1 : 0;
    bool changed = false;
    if (scissorEnabled_ != want) {
        if (enabled) {
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        scissorEnabled_ = want;
        changed = true;
    }
    const std::array<int, 4> rect{x, y, width, height};
    // The rectangle is ignored when turning the test off, so scissor_ keeps the last one sent and
    // enabling it again with the same rectangle needs no glScissor.
    if (enabled && scissor_ != rect) {
        glScissor(x, y, width, height);
        scissor_ = rect;
        changed = true;
    }
    if (!changed) return Skipped();
    Changed(stats_.renderStateChanges);
}

void GlState::ForgetProgram(GLuint program) {
    // GL keeps a deleted program in use until another is bound, but its name may be handed out
    // again, so the cache must not claim it.
    if (program_ == program) program_ = Unknown;
}

void GlState::ForgetTexture(GLuint texture) {
    // Deleting a texture unbinds it from every unit of the context.
    for (GLuint& bound : textures_) {
        // The entry becomes 0, not Unknown, because the state after the deletion is known.
        if (bound == texture) bound = 0;
    }
}

void GlState::ForgetFramebuffer(GLuint framebuffer) {
    // Deleting the bound framebuffer falls back to the default one.
    if (drawFramebuffer_ == framebuffer) drawFramebuffer_ = 0;
    // Checked apart from the draw side, since BindReadFramebuffer can leave the two different.
    if (readFramebuffer_ == framebuffer) readFramebuffer_ = 0;
}

// Deleting the bound vertex array makes GL fall back to vertex array 0, so the cache does the
// same.
void GlState::ForgetVertexArray(GLuint vertexArray) {
    if (vertexArray_ == vertexArray) vertexArray_ = 0;
}

}  // namespace eng
