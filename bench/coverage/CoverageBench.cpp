// One coverage reading on the GPU (the reduction passes and a one-texel readback) against
// reading the whole mask back and counting it on the CPU, on the same masks; and what a reading
// costs the main thread the way the meter takes it: the reduction's draw, the fenced readback of
// its grid queued, and the grid of the reading before collected and added up.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/RunState.h"
#include "engine/gfx/CoverageReducer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlState.h"
#include "engine/gfx/PresentQueue.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"

namespace {

// The phone screen the frames between readings fill.
constexpr int ScreenWidth = 720, ScreenHeight = 1280;

struct GlContext {
    // What an engine run keeps: the meter's work waits there for the frame's end.
    eng::RunState run;
    eng::ServiceScope<eng::RunState> runService{run};
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window =
            SDL_CreateWindow("bench", 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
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
                uint8_t paint =
                    static_cast<uint8_t>(127.5f + 127.5f * std::sin(static_cast<float>(x) * 0.05f));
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
    uint64_t covered = 0, total = 0;
    for (auto _ : state) {
        reducer->Reduce(*masks.region, *masks.mask->ColorTexture());
        reducer->ReadSums(covered, total);  // waits for the GPU
        benchmark::DoNotOptimize(covered);
    }
    state.counters["fraction"] = total ? static_cast<double>(covered) / static_cast<double>(total) : 0;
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

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct ThreadTimes {
    double user = 0, system = 0;
};

ThreadTimes ThreadTimesNow() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// The meter as the game runs it: the reduction's draw queued for the end of the frame and the
// grid asked for, the frame drawn and sent on, the queued draw run behind it, the present, and
// the grid's read queued and collected in the next frames. A frame here is the
// painted mask stretched over the whole screen: like the game's frames it keeps the renderer's threads busy
// for a while once sent.
class Meter {
  public:
    explicit Meter(int size) : masks_(size), reducer_(eng::CoverageReducer::Create()) {}
    bool Ready() const { return reducer_ != nullptr; }

    // How a reading is taken: as the game's meter takes it (its draw at the end of a frame,
    // behind the frame's drawing), or drawn at once while the renderer is idle (what a reading the game waits
    // for, Progress::TakeReading, costs).
    enum class Way { AtFrameEnd, Idle };

    // One whole reading over a few frames: the draw and the request, then one poll a frame until
    // the grid is in. Answers the main thread's CPU seconds in the meter's own calls (for
    // AtFrameEnd, the queued draw run at the frame's end counts too); the frames in between
    // are left out, and so is all but the meter's calls from callgrind's count.
    double Read(Way way) {
        double spent = 0;
        lastWall_ = 0;
        auto timed = [&](auto&& call) {
            const ThreadTimes before = ThreadTimesNow();
            const double begin = ThreadSeconds();
            const auto wallBegin = std::chrono::steady_clock::now();
            CALLGRIND_TOGGLE_COLLECT;
            call();
            CALLGRIND_TOGGLE_COLLECT;
            spent += ThreadSeconds() - begin;
            lastWall_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBegin).count();
            const ThreadTimes after = ThreadTimesNow();
            user_ += after.user - before.user;
            system_ += after.system - before.system;
        };
        if (way == Way::AtFrameEnd) {
            timed([&] {
                reducer_->ReduceAtFrameEnd(masks_.region, masks_.mask->ColorTexture());
                reducer_->RequestTotals();
            });
            EndFrame(timed);
        } else {
            timed([&] {
                reducer_->Reduce(*masks_.region, *masks_.mask->ColorTexture());
                reducer_->RequestTotals();
            });
        }
        uint64_t covered = 0, total = 0;
        bool arrived = false;
        for (int frame = 0; frame < 10 && !arrived; ++frame) {
            // The GPU catches up between frames, as the game's pacing lets it (the present waits
            // for the frame on the software renderer).
            glFinish();
            ++frames_;
            timed([&] { arrived = reducer_->PollTotals(covered, total); });
        }
        if (arrived) {
            ++collected_;
            last_ = eng::CoverageReducer::ReadingStep(covered, total);
        }
        return spent;
    }
    // The wall time of the last reading's own calls, as Read answers their CPU time.
    double LastWallSeconds() const { return lastWall_; }
    double UserSeconds() const { return user_; }
    double SystemSeconds() const { return system_; }
    int Frames() const { return frames_; }
    float Last() {
        uint64_t covered = 0, total = 0;
        if (reducer_->WaitTotals(covered, total)) last_ = eng::CoverageReducer::ReadingStep(covered, total);
        return static_cast<float>(last_) / 255.0f;
    }
    int Collected() const { return collected_; }

  private:
    // The end of a frame: its drawing (the painted mask over the whole screen) sent on, the
    // meter's work queued for the frame's end run behind it (timed), and the present.
    template <class Timed>
    void EndFrame(Timed& timed) {
        eng::GfxDevice::SetTarget(nullptr);
        eng::GlState::BindReadFramebuffer(masks_.mask->Framebuffer());
        const int size = masks_.mask->Width();
        glBlitFramebuffer(0, 0, size, size, 0, 0, ScreenWidth, ScreenHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glFlush();
        timed([] { eng::PresentQueue::Run(); });
        SDL_GL_SwapWindow(Context().window);
    }

    Masks masks_;
    std::unique_ptr<eng::CoverageReducer> reducer_;
    int collected_ = 0;
    int last_ = 0;
    int frames_ = 0;
    double user_ = 0, system_ = 0;
    double lastWall_ = 0;
};

// The main thread's share of one reading, taken five times a second: the frames in between
// (glFinish here, outside the measurement) let the GPU finish, so collecting never waits. The
// GPU's own work runs on llvmpipe's threads, not this one.
void BM_MeterReading(benchmark::State& state) {
    Context();
    Meter meter(static_cast<int>(state.range(0)));
    if (!meter.Ready()) {
        state.SkipWithError("no meter shader or targets");
        return;
    }
    // The iteration's time is the main thread's CPU time inside the reading alone.
    for (auto _ : state) state.SetIterationTime(meter.Read(Meter::Way::AtFrameEnd));
    state.counters["reading"] = meter.Last();
    state.counters["collected"] = meter.Collected();
}

struct Spread {
    double median = 0, p99 = 0, mean = 0;
};

Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    auto at = [&](double q) {
        return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
    };
    Spread s{at(0.5), at(0.99), 0};
    for (double v : values) s.mean += v / static_cast<double>(values.size());
    return s;
}

// `--count-readings N FILE`: N meter readings taken as the game takes them, after a warm-up;
// writes to FILE (JSON) the main thread's CPU time of each reading (median, 99th percentile,
// mean, and the mean user and kernel split), the wall time of the same calls ("wall_ms"), and
// beside it the median of N readings drawn at
// once on an idle renderer ("idle_ms"). Under `valgrind --tool=callgrind --collect-atstart=no`
// callgrind's count holds the game's readings alone (the idle ones and the warm-up are zeroed):
// the instructions one reading costs the main thread, whatever the load.
int CountReadings(int readings, const char* outPath) {
    Context();
    Meter meter(512);
    if (!meter.Ready() || readings < 1) return 1;
    // Warm-up: the driver compiles its variants of the reduction on the first draws.
    for (int i = 0; i < 20; ++i) meter.Read(Meter::Way::Idle);
    std::vector<double> idle;
    for (int i = 0; i < readings; ++i) idle.push_back(meter.Read(Meter::Way::Idle) * 1e3);
    for (int i = 0; i < 20; ++i) meter.Read(Meter::Way::AtFrameEnd);
    CALLGRIND_ZERO_STATS;
    const double user0 = meter.UserSeconds(), system0 = meter.SystemSeconds();
    const int frames0 = meter.Frames(), collected0 = meter.Collected();
    std::vector<double> cpu, wall;
    for (int i = 0; i < readings; ++i) {
        cpu.push_back(meter.Read(Meter::Way::AtFrameEnd) * 1e3);
        wall.push_back(meter.LastWallSeconds() * 1e3);
    }
    const double user = meter.UserSeconds() - user0, system = meter.SystemSeconds() - system0;
    const int frames = meter.Frames() - frames0, collected = meter.Collected() - collected0;
    const float last = meter.Last();
    const Spread game = SpreadOf(cpu), gameWall = SpreadOf(wall), drawnAtOnce = SpreadOf(idle);
    FILE* out = std::fopen(outPath, "w");
    if (!out) return 1;
    // An idle renderer's kernel share is its threads woken for the draw, two calls a thread.
    std::fprintf(out,
                 "{\"ok\": %s, \"readings\": %d, \"reading\": %.6f, \"cpu_ms\": {\"median\": %.6f, "
                 "\"p99\": %.6f, \"mean\": %.6f}, \"wall_ms\": {\"median\": %.6f, \"p99\": %.6f}, "
                 "\"user_ms\": %.6f, \"system_ms\": %.6f, "
                 "\"frames_per_reading\": %.2f, \"idle_ms\": {\"median\": %.6f, \"p99\": %.6f}}\n",
                 collected == readings ? "true" : "false", readings, static_cast<double>(last), game.median,
                 game.p99, game.mean, gameWall.median, gameWall.p99, user * 1e3 / readings,
                 system * 1e3 / readings, static_cast<double>(frames) / readings, drawnAtOnce.median,
                 drawnAtOnce.p99);
    std::fclose(out);
    return 0;
}

}  // namespace

BENCHMARK(BM_MeterReading)->Arg(512)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GpuReading)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CpuReading)->Arg(512)->Arg(1024)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--count-readings")
        return CountReadings(std::atoi(argv[2]), argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
