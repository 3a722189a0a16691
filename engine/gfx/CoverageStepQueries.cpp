/*
 * Works out a reading step on the GPU and brings it back as one yes-or-no answer per bit. Request
 * draws the same shader over a 1x1 target once for each bit, every draw inside its own occlusion
 * query, and Poll and Wait both go through Collect, which puts the answers together into a number
 * from 0 to 255. The pending_ flag ties them together: Request sets it and refuses to start again
 * until Collect has delivered the step or Cancel has dropped it.
 */
#include "engine/gfx/CoverageStepQueries.h"

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/CoverageShaders.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/OwnPass.h"
#include "engine/gfx/PackBuffer.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/TextureFramebuffer.h"

namespace eng {
namespace {

// One fragment: adds the grid up, works the step out and passes only where bit u_Bit of it is set.
constexpr const char* StepFragment = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp usampler2D u_Grid;
uniform ivec2 u_GridSize;
uniform int u_Bit;
layout(location = 0) out vec4 o_Color;
// Counts in two words, high then low: the sums of a large pane pass 2^32.
uvec2 Add(uvec2 a, uint b) {
    uint low = a.y + b;
    return uvec2(a.x + (low < b ? 1u : 0u), low);
}
// a * k, for k below 2^16.
uvec2 Times(uvec2 a, uint k) {
    uint low = (a.y & 0xFFFFu) * k;
    uint high = (a.y >> 16u) * k;
    uint sum = low + (high << 16u);
    return uvec2(a.x * k + (high >> 16u) + (sum < low ? 1u : 0u), sum);
}
bool AtMost(uvec2 a, uvec2 b) {
    return a.x < b.x || (a.x == b.x && a.y <= b.y);
}
void main() {
    uvec2 covered = uvec2(0u);
    uvec2 total = uvec2(0u);
    for (int y = 0; y < u_GridSize.y; ++y) {
        for (int x = 0; x < u_GridSize.x; ++x) {
            uvec4 cell = texelFetch(u_Grid, ivec2(x, y), 0);
            covered = Add(covered, cell.r);
            total = Add(total, cell.g);
        }
    }
    // CoverageReducer::ReadingStep: 0 without glass, 255 only when all of it is covered, else the
    // largest step s with s * total <= 255 * covered, which is 254 at most.
    uint step = 0u;
    if (total == uvec2(0u)) {
        step = 0u;
    } else if (AtMost(total, covered)) {
        step = 255u;
    } else {
        uvec2 scaled = Times(covered, 255u);
        for (int bit = 7; bit >= 0; --bit) {
            uint s = step | (1u << uint(bit));
            if (AtMost(Times(total, s), scaled)) step = s;
        }
    }
    if (((step >> uint(u_Bit)) & 1u) == 0u) discard;
    o_Color = vec4(1.0);
}
)";

}  // namespace

std::unique_ptr<CoverageStepQueries> CoverageStepQueries::Create() {
    DriverTime::Scope driver;
    std::unique_ptr<CoverageStepQueries> q(new CoverageStepQueries());
    q->shader_ = Shader::Create("CoverageStep", CoverageShaders::FullScreenVertex, StepFragment);
    q->target_ = Texture::CreateStorage(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, "CoverageStep");
    if (!q->shader_ || !q->target_) return nullptr;
    q->gridSizeAt_ = q->shader_->Location("u_GridSize");
    q->bitAt_ = q->shader_->Location("u_Bit");
    GlState::UseProgram(q->shader_->Program());
    // Texture unit 0 is where Request binds the grid; the program keeps the setting, so it is made
    // once here.
    glUniform1i(q->shader_->Location("u_Grid"), 0);
    const bool complete = MakeTextureFramebuffer(*q->target_, q->framebuffer_);
    glGenVertexArrays(1, &q->vertexArray_);
    // Checked only after the vertex array exists; returning null destroys q, whose destructor
    // releases what was made so far.
    if (!complete) {
        Log::Error("CoverageStepQueries: the step target is not renderable on this device");
        return nullptr;
    }
    return q;
}

CoverageStepQueries::~CoverageStepQueries() {
    DriverTime::Scope driver;
    // Without a context the names are gone with it.
    if (!GfxDevice::IsReady()) return;
    Cancel();
    DeleteTextureFramebuffer(framebuffer_);
    if (vertexArray_) {
        GlState::ForgetVertexArray(vertexArray_);
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

bool CoverageStepQueries::Request(const Texture& grid, int width, int height) {
    DriverTime::Scope driver;
    // A second request would overwrite the names in queries_ while their answers are still
    // awaited.
    if (pending_ || width < 1 || height < 1) return false;
    const OwnPass pass(framebuffer_, 1, 1, shader_->Program(), vertexArray_);
    GlState::BindTexture(0, grid.Id());
    // The cells in use can be fewer than the texture holds: a 100 x 50 region has blocks of 7
    // pixels and so fills 15 x 8 cells of the 16 x 16 grid.
    glUniform2i(gridSizeAt_, width, height);
    // Fresh names each time: a query whose answer was given up on is never begun again.
    glGenQueries(Bits, queries_.data());
    // The shader discards its only fragment where the bit is clear, so a step of 200 (binary
    // 11001000) passes samples in the draws for bits 3, 6 and 7 alone.
    for (int bit = 0; bit < Bits; ++bit) {
        glUniform1i(bitAt_, bit);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, queries_[static_cast<size_t>(bit)]);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEndQuery(GL_ANY_SAMPLES_PASSED);
        ++GlState::Stats().drawCalls;
    }
    pending_ = true;
    return true;
}

bool CoverageStepQueries::Poll(int& step) {
    return Collect(false, step);
}

bool CoverageStepQueries::Wait(int& step) {
    // Asking for a result waits for it on a GLES driver; in a browser it only asks.
    return Collect(FencesBlock, step);
}

bool CoverageStepQueries::Collect(bool wait, int& step) {
    DriverTime::Scope driver;
    if (!pending_) return false;
    // Every answer must be there before the first is fetched, since fetching an unfinished result
    // can block. One missing answer leaves the request pending and step untouched, so the caller
    // can simply ask again later.
    if (!wait) {
        for (GLuint query : queries_) {
            GLuint available = GL_FALSE;
            glGetQueryObjectuiv(query, GL_QUERY_RESULT_AVAILABLE, &available);
            if (available == GL_FALSE) return false;
        }
    }
    // Puts the step together from the lowest bit up: passes for bits 3, 6 and 7 give 8 + 64 + 128
    // = 200.
    int bits = 0;
    for (int bit = 0; bit < Bits; ++bit) {
        GLuint passed = GL_FALSE;
        glGetQueryObjectuiv(queries_[static_cast<size_t>(bit)], GL_QUERY_RESULT, &passed);
        if (passed != GL_FALSE) bits |= 1 << bit;
    }
    // The results are read by now, so this just frees the query names and lets the next Request
    // in.
    Cancel();
    step = bits;
    return true;
}

// Names in queries_ are live only while pending_ is set, which makes a repeated call harmless.
void CoverageStepQueries::Cancel() {
    if (!pending_) return;
    DriverTime::Scope driver;
    glDeleteQueries(Bits, queries_.data());
    queries_.fill(0);
    pending_ = false;
}

}  // namespace eng
