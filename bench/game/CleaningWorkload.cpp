/*
 * Measures the cost of painting soft brush stamps into a mask and reading its coverage back, with
 * an engine of its own and no game. Each frame records and executes the stamps, collects a
 * finished reading, perhaps asks for the next one, and then runs an engine frame. CPU and wall
 * time are taken around all of that, and the samples after the warm-up become the result. Setup
 * failures come back as an object with ok false.
 */
#include "bench/game/CleaningWorkload.h"

#include "bench/game/BareEngine.h"

#include <stdlib.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "bench/game/Percentiles.h"
#include "engine/app/Engine.h"
#include "engine/core/DriverTime.h"
#include "engine/gfx/CommandList.h"
#include "engine/gfx/CoverageReducer.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"

namespace scenarios {
namespace {

using nlohmann::json;

constexpr int MaskSize = 512;
constexpr int StampsPerFrame = 20;
constexpr float StampSize = 48;
constexpr int ReadEveryFrames = 12;  // five times a second at 60 frames a second
// These frames do the same work as the measured ones but leave no sample, so 660 frames run and
// 600 count.
constexpr int WarmFrames = 60;
constexpr int MeasuredFrames = 600;

// CPU time of the calling thread alone: time spent blocked, or used by other threads, does not add
// to it.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A round brush that fades out towards its edge.
std::shared_ptr<eng::Texture> SoftBrush() {
    constexpr int size = 64;
    eng::Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres are mapped to -1..1 across the brush, so x = 0 gives about -0.984 and
            // x = 63 about 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2 - 1,
                        dy = (static_cast<float>(y) + 0.5f) / size * 2 - 1;
            // Opacity falls linearly with the distance from the centre. A texel next to the centre
            // is 0.022 away and gets alpha 249; the corners lie further out than 1 and are clamped
            // to 0.
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            const auto v = static_cast<uint8_t>(a * 255.0f);
            image.SetPixel(x, y, {255, 255, 255, v});
        }
    }
    return eng::Texture::FromImage(image, {});
}

// Where the brush is at time t: a slow loop over the pane.
glm::vec2 BrushAt(float t) {
    // Both coordinates stay between 56 and 456, so the brush position keeps further from the
    // mask's edge than the stamp size of 48.
    return {256.0f + 200.0f * std::sin(t * 1.3f), 256.0f + 200.0f * std::sin(t * 0.7f + 1.0f)};
}

}  // namespace

json CleaningWorkload(int width, int height) {
    const std::optional<std::string> folder = BareEngine::MakeScratchFolder();
    if (!folder) return {{"ok", false}, {"error", "no data folder"}};
    const std::string& pattern = *folder;
    json result;
    {
        eng::Engine engine;
        const eng::EngineConfig config = BareEngine::Config(width, height, pattern);
        if (!engine.Init(config)) {
            result = {{"ok", false}, {"error", "the engine did not start"}};
        } else {
            auto mask = eng::RenderTarget::Create(MaskSize, MaskSize, false, "PeerMask");
            eng::Image glassImage(MaskSize, MaskSize);
            for (int y = 0; y < MaskSize; ++y)
                for (int x = 0; x < MaskSize; ++x) glassImage.SetPixel(x, y, {255, 255, 255, 255});
            auto glass = eng::Texture::FromImage(glassImage, {eng::TextureFilter::Nearest});
            auto base = eng::Resources::Load<eng::Material>("Builtin/Sprite");
            auto quad = eng::Resources::Load<eng::Mesh>("Builtin/Quad");
            auto reducer = eng::CoverageReducer::Create();
            if (!mask || !glass || !base || !quad || !reducer) {
                result = {{"ok", false}, {"error", "no target, brush material or reducer"}};
            } else {
                // A copy of the loaded sprite material, so the brush texture and blending set here
                // do not alter the one Resources handed out.
                auto brush = std::make_shared<eng::Material>(*base);
                brush->SetTexture("_MainTex", SoftBrush());
                brush->SetBlend(eng::BlendMode::Alpha);
                // One unit is one mask texel, which lets BrushAt and StampSize be given in texels.
                const glm::mat4 pane = glm::ortho(0.0f, float{MaskSize}, 0.0f, float{MaskSize}, -1.0f, 1.0f);
                eng::CommandList stamps("PeerStamps");
                {
                    // The mask is cleared once, before the loop; after that the stamps of all
                    // frames build up in it.
                    eng::CommandList clear("PeerClear");
                    clear.SetTarget(mask);
                    clear.ClearRenderTarget(eng::ClearFlags::Color, glm::vec4(0.0f));
                    clear.Execute();
                }
                std::vector<double> cpu, wall;
                int readings = 0;
                uint64_t covered = 0, total = 0;
                for (int frame = 0; frame < WarmFrames + MeasuredFrames; ++frame) {
                    const double cpuBegin = ThreadMs();
                    const int64_t wallBegin = eng::DriverTime::WallNanoseconds();
                    // The brush's path over this frame, in 20 stamps.
                    stamps.Clear();
                    stamps.SetTarget(mask);
                    for (int i = 0; i < StampsPerFrame; ++i) {
                        // Time comes from the frame number and not from a clock, so each run
                        // paints the same path: stamp 10 of frame 12 is at (12 + 0.5) / 60 = 0.208
                        // s.
                        const float t =
                            (static_cast<float>(frame) + static_cast<float>(i) / StampsPerFrame) / 60.0f;
                        const glm::vec2 at = BrushAt(t);
                        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {at, 0.0f}),
                                                           {StampSize, StampSize, 1.0f});
                        stamps.DrawMesh(quad, brush, model, pane);
                    }
                    stamps.Execute();
                    // A finished reading is collected before a new one is asked for, and only one
                    // is under way at a time. If it is still pending on a twelfth frame, that turn
                    // is skipped and the next chance comes 12 frames later. The count includes
                    // readings from the warm-up.
                    if (reducer->TotalsPending() && reducer->PollTotals(covered, total)) ++readings;
                    if (frame % ReadEveryFrames == 0 && !reducer->TotalsPending() &&
                        reducer->Reduce(*glass, *mask->ColorTexture()))
                        reducer->RequestTotals();
                    engine.Frame();
                    if (frame < WarmFrames) continue;
                    cpu.push_back(ThreadMs() - cpuBegin);
                    wall.push_back(Percentiles::Milliseconds(eng::DriverTime::WallNanoseconds() - wallBegin));
                }
                // Waits for the last reading outside the timed frames, so the wait is in no
                // sample.
                reducer->WaitTotals(covered, total);
                result = {
                    {"ok", true},
                    {"stampsPerFrame", StampsPerFrame},
                    {"readings", readings},
                    {"covered", total ? static_cast<double>(covered) / static_cast<double>(total) : 0.0},
                    {"mainThreadCpuMs", Percentiles::Spread(cpu)},
                    {"frameWallMs", Percentiles::Spread(wall)}};
            }
        }
        // The mask, textures and reducer belong to the block that just ended, so they are released
        // while the engine is still up.
        engine.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return result;
}

}  // namespace scenarios
