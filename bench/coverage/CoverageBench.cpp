// One coverage reading on the GPU (the reduction passes and a one-texel readback) against
// reading the whole mask back and counting it on the CPU, on the same masks.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/gfx/CoverageReducer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"

namespace {

struct GlContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = SDL_GL_CreateContext(window);
        eng::GfxDevice::Init();
    }
};

GlContext& Context() {
    static GlContext gl;
    return gl;
}

// A round pane and a mask with soft painted strokes over part of it, both size×size.
struct Masks {
    std::shared_ptr<eng::Texture> region;
    std::shared_ptr<eng::RenderTarget> mask;
    explicit Masks(int size) {
        eng::Image r(size, size), m(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                float dx = static_cast<float>(x) / static_cast<float>(size) - 0.5f;
                float dy = static_cast<float>(y) / static_cast<float>(size) - 0.5f;
                uint8_t inside = dx * dx + dy * dy < 0.2f ? 255 : 0;
                r.SetPixel(x, y, {inside, inside, inside, 255});
                uint8_t paint = static_cast<uint8_t>(127.5f + 127.5f * std::sin(static_cast<float>(x) * 0.05f));
                m.SetPixel(x, y, {paint, 0, 0, 255});
            }
        }
        region = eng::Texture::FromImage(r, {eng::TextureFilter::Nearest});
        // The stage's mask is a render target on the device, as in the game.
        mask = eng::RenderTarget::Create(size, size, false, "BenchMask" + std::to_string(size));
        auto painted = eng::Texture::FromImage(m, {eng::TextureFilter::Nearest});
        eng::GfxDevice::SetTarget(mask.get());
        GLuint readFb = 0;
        glGenFramebuffers(1, &readFb);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFb);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, painted->Id(), 0);
        glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glDeleteFramebuffers(1, &readFb);
        eng::GfxDevice::SetTarget(nullptr);
    }
};

void BM_GpuReading(benchmark::State& state) {
    Context();
    int size = static_cast<int>(state.range(0));
    Masks masks(size);
    auto reducer = eng::CoverageReducer::Create();
    uint32_t covered = 0, total = 0;
    for (auto _ : state) {
        reducer->Reduce(*masks.region, *masks.mask->ColorTexture());
        reducer->ReadSums(covered, total);  // waits for the GPU, like the meter's readback
        benchmark::DoNotOptimize(covered);
    }
    state.counters["fraction"] = total ? static_cast<double>(covered) / total : 0;
}

void BM_CpuReading(benchmark::State& state) {
    Context();
    int size = static_cast<int>(state.range(0));
    Masks masks(size);
    eng::Image region(size, size);
    // The level mask is known on the CPU already; only the painted mask must come back.
    glFinish();
    for (auto _ : state) {
        eng::Image mask = masks.mask->ReadPixels();
        benchmark::DoNotOptimize(eng::CoverageReducer::CpuFraction(region, mask));
    }
}

}  // namespace

BENCHMARK(BM_GpuReading)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CpuReading)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
