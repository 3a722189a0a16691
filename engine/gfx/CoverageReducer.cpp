#include "engine/gfx/CoverageReducer.h"

#include <algorithm>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Shader.h"

namespace eng {
namespace {

constexpr int Block = 4;

// A triangle that covers the whole viewport, made from the vertex index alone.
const char* FullScreenVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* SeedFragment = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp sampler2D u_Region;
uniform highp sampler2D u_Mask;
uniform ivec2 u_RegionSize;
uniform ivec2 u_MaskSize;
uniform uint u_CleanFrom;
layout(location = 0) out uvec4 o_Sums;
void main() {
    ivec2 base = ivec2(gl_FragCoord.xy) * 4;
    uint covered = 0u;
    uint total = 0u;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ivec2 p = base + ivec2(x, y);
            if (p.x >= u_RegionSize.x || p.y >= u_RegionSize.y) continue;
            if (texelFetch(u_Region, p, 0).r < 0.5) continue;
            // The mask texel under the region texel's centre, in integers so the CPU agrees.
            ivec2 m = ((2 * p + 1) * u_MaskSize) / (2 * u_RegionSize);
            uint v = uint(texelFetch(u_Mask, m, 0).r * 255.0 + 0.5);
            covered += v >= u_CleanFrom ? 255u : (v * 255u) / u_CleanFrom;
            total += 255u;
        }
    }
    o_Sums = uvec4(covered, total, 0u, 1u);
}
)";

const char* SumFragment = R"(#version 300 es
precision highp float;
precision highp int;
uniform highp usampler2D u_Sums;
uniform ivec2 u_SourceSize;
layout(location = 0) out uvec4 o_Sums;
void main() {
    ivec2 base = ivec2(gl_FragCoord.xy) * 4;
    uvec2 s = uvec2(0u);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            ivec2 p = base + ivec2(x, y);
            if (p.x < u_SourceSize.x && p.y < u_SourceSize.y) s += texelFetch(u_Sums, p, 0).rg;
        }
    }
    o_Sums = uvec4(s, 0u, 1u);
}
)";

int Reduced(int size) {
    return (size + Block - 1) / Block;
}

}  // namespace

std::unique_ptr<CoverageReducer> CoverageReducer::Create() {
    DriverTime::Scope driver;
    std::unique_ptr<CoverageReducer> r(new CoverageReducer());
    r->seed_ = Shader::Create("CoverageSeed", FullScreenVertex, SeedFragment);
    r->sum_ = Shader::Create("CoverageSum", FullScreenVertex, SumFragment);
    if (!r->seed_ || !r->sum_) return nullptr;
    glGenVertexArrays(1, &r->vertexArray_);
    return r;
}

CoverageReducer::~CoverageReducer() {
    DriverTime::Scope driver;
    ReleaseLevels();
    if (vertexArray_) {
        GlState::ForgetVertexArray(vertexArray_);
        glDeleteVertexArrays(1, &vertexArray_);
    }
}

void CoverageReducer::ReleaseLevels() {
    DriverTime::Scope driver;
    for (Level& level : levels_) {
        if (level.framebuffer) {
            GlState::ForgetFramebuffer(level.framebuffer);
            glDeleteFramebuffers(1, &level.framebuffer);
        }
    }
    levels_.clear();
    regionWidth_ = regionHeight_ = 0;
}

bool CoverageReducer::BuildLevels(int regionWidth, int regionHeight) {
    DriverTime::Scope driver;
    if (regionWidth == regionWidth_ && regionHeight == regionHeight_ && !levels_.empty()) return true;
    ReleaseLevels();
    int w = regionWidth, h = regionHeight;
    do {
        w = Reduced(w);
        h = Reduced(h);
        Level level;
        level.width = w;
        level.height = h;
        level.texture = Texture::CreateStorage(w, h, GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT,
                                               "CoverageSums" + std::to_string(levels_.size()));
        if (!level.texture) {
            ReleaseLevels();
            return false;
        }
        glGenFramebuffers(1, &level.framebuffer);
        GlState::BindFramebuffer(level.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, level.texture->Id(), 0);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        levels_.push_back(std::move(level));
        if (!complete) {
            Log::Error("CoverageReducer: the sums target is not renderable on this device");
            ReleaseLevels();
            return false;
        }
    } while (w > 1 || h > 1);
    regionWidth_ = regionWidth;
    regionHeight_ = regionHeight;
    return true;
}

bool CoverageReducer::Reduce(const Texture& region, const Texture& mask, int cleanFrom) {
    DriverTime::Scope driver;
    RenderTarget* previousTarget = GfxDevice::Target();
    glm::ivec4 previousViewport = GfxDevice::Viewport();
    bool ok = BuildLevels(region.Width(), region.Height());
    if (ok) {
        GlState::SetBlend(false, GL_FUNC_ADD, GL_ONE, GL_ZERO, GL_ONE, GL_ZERO);
        GlState::SetDepthTest(false);
        GlState::SetDepthWrite(false);
        GlState::SetCull(false, GL_BACK);
        GlState::BindVertexArray(vertexArray_);
        for (size_t i = 0; i < levels_.size(); ++i) {
            const Level& level = levels_[i];
            GlState::BindFramebuffer(level.framebuffer);
            GlState::SetViewport(0, 0, level.width, level.height);
            if (i == 0) {
                GlState::UseProgram(seed_->Program());
                GlState::BindTexture(0, region.Id());
                GlState::BindTexture(1, mask.Id());
                glUniform1i(seed_->Location("u_Region"), 0);
                glUniform1i(seed_->Location("u_Mask"), 1);
                glUniform2i(seed_->Location("u_RegionSize"), region.Width(), region.Height());
                glUniform2i(seed_->Location("u_MaskSize"), mask.Width(), mask.Height());
                glUniform1ui(seed_->Location("u_CleanFrom"),
                             static_cast<GLuint>(std::clamp(cleanFrom, 1, 255)));
            } else {
                const Level& source = levels_[i - 1];
                GlState::UseProgram(sum_->Program());
                GlState::BindTexture(0, source.texture->Id());
                glUniform1i(sum_->Location("u_Sums"), 0);
                glUniform2i(sum_->Location("u_SourceSize"), source.width, source.height);
            }
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++GlState::Stats().drawCalls;
        }
    }
    GfxDevice::SetTarget(previousTarget);
    GfxDevice::SetViewport(previousViewport.x, previousViewport.y, previousViewport.z, previousViewport.w);
    return ok;
}

bool CoverageReducer::ReadSums(uint32_t& covered, uint32_t& total) const {
    DriverTime::Scope driver;
    if (levels_.empty()) return false;
    GLuint previous = GlState::ReadFramebuffer();
    GlState::BindReadFramebuffer(levels_.back().framebuffer);
    GLuint texel[4] = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA_INTEGER, GL_UNSIGNED_INT, texel);
    GlState::BindReadFramebuffer(previous);
    covered = texel[0];
    total = texel[1];
    return glGetError() == GL_NO_ERROR;
}

int CoverageReducer::Covered(int maskValue, int cleanFrom) {
    cleanFrom = std::clamp(cleanFrom, 1, 255);
    return maskValue >= cleanFrom ? 255 : maskValue * 255 / cleanFrom;
}

double CoverageReducer::CpuFraction(const Image& region, const Image& mask, int cleanFrom) {
    uint64_t covered = 0, total = 0;
    const int rw = region.Width(), rh = region.Height(), mw = mask.Width(), mh = mask.Height();
    for (int y = 0; y < rh; ++y) {
        for (int x = 0; x < rw; ++x) {
            if (region.Pixel(x, y)[0] < 128) continue;
            int mx = ((2 * x + 1) * mw) / (2 * rw);
            int my = ((2 * y + 1) * mh) / (2 * rh);
            covered += static_cast<uint64_t>(Covered(mask.Pixel(mx, my)[0], cleanFrom));
            total += 255;
        }
    }
    return total ? static_cast<double>(covered) / static_cast<double>(total) : 0.0;
}

int CoverageReducer::ReadingStep(uint64_t covered, uint64_t total) {
    if (total == 0) return 0;
    if (covered >= total) return 255;
    uint64_t step = covered * 255 / total;
    return static_cast<int>(step > 254 ? 254 : step);
}

}  // namespace eng
