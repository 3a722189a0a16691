/*
 * Fills a bare engine's scene with synthetic content, runs it for a fixed number of frames and
 * returns the timings as JSON. LargeScene makes a scratch folder and starts the engine, BuildWorld
 * and BuildCanvas populate the scene, and a loop then moves sprites, runs a frame and samples it.
 * BuildWorld hands back the sprites' transforms, which the loop touches only in a moving run. Once
 * the folder exists, a failed start or load is stored in the result instead of returned, so
 * shutdown and folder removal still follow.
 */
#include "bench/game/LargeScene.h"

#include "bench/game/BareEngine.h"

#include <stdlib.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game/FrameSamples.h"
#include "bench/game/Percentiles.h"
#include "engine/app/Engine.h"
#include "engine/core/DriverTime.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace scenarios {
namespace {

using nlohmann::json;

constexpr int Groups = 20;
constexpr int ObjectsPerGroup = 100;  // 2,000 in all
// Must divide the object total evenly: the reported sprite count is a plain division, while
// BuildWorld picks objects by remainder, which would round up.
constexpr int SpriteEvery = 4;        // 500 of them draw a sprite
constexpr int Widgets = 12;
// These frames run and move sprites like the others but are not sampled, so 660 frames run and 600
// count.
constexpr int WarmFrames = 60;
constexpr int MeasuredFrames = 600;

json Failure(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}

// Answers the sprites' transforms.
std::vector<eng::Transform*> BuildWorld(eng::Scene& scene, const std::shared_ptr<eng::Sprite>& sprite) {
    // Plain pointers into objects the scene holds, good only while those objects live.
    std::vector<eng::Transform*> sprites;
    eng::SceneObject* cameraObject = scene.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 12;
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    int made = 0;
    for (int g = 0; g < Groups; ++g) {
        eng::SceneObject* group = scene.CreateObject("Group " + std::to_string(g));
        // The running number carries on across groups, so all groups share one grid instead of
        // stacking on the same spots.
        for (int i = 0; i < ObjectsPerGroup; ++i, ++made) {
            eng::SceneObject* object = scene.CreateObject("Object " + std::to_string(i), group);
            // 25 columns and 80 rows: x runs from -12 to 12, y from -12 to 11.7. Object 30 lands
            // at x -7, y -11.7.
            const float x = static_cast<float>(made % 25) - 12.0f;
            const float y = static_cast<float>(made / 25) * 0.3f - 12.0f;
            object->GetTransform().SetLocalPosition({x, y, 0});
            if (made % SpriteEvery == 0) {
                auto* renderer = object->AddComponent<eng::SpriteRenderer>();
                renderer->sprite = sprite;
                sprites.push_back(&object->GetTransform());
            }
        }
    }
    return sprites;
}

void BuildCanvas(eng::Scene& scene) {
    eng::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    for (int i = 0; i < Widgets; ++i) {
        eng::SceneObject* widget = scene.CreateObject("Widget " + std::to_string(i), canvas);
        auto* rect = widget->AddComponent<eng::RectTransform>();
        rect->SetSizeDelta({160, 60});
        // Three columns at x -200, 0 and 200, four rows at y -150 to 150; each column holds a
        // single widget kind.
        rect->SetAnchoredPosition(
            {static_cast<float>(i % 3) * 200.0f - 200.0f, static_cast<float>(i / 3) * 100.0f - 150.0f});
        switch (i % 3) {
            case 0:
                widget->AddComponent<eng::UiImage>();
                break;
            case 1:
                widget->AddComponent<eng::Label>()->text = "Label " + std::to_string(i);
                break;
            default:
                widget->AddComponent<eng::UiImage>();
                widget->AddComponent<eng::Button>();
                break;
        }
    }
}

}  // namespace

// CPU time of the calling thread alone: time it spends blocked, or work done by other threads,
// does not show.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double WallMs() {
    return static_cast<double>(eng::DriverTime::WallNanoseconds()) * 1e-6;
}

json LargeScene(int width, int height, bool moving) {
    const std::optional<std::string> folder = BareEngine::MakeScratchFolder();
    if (!folder) return Failure("no data folder");
    const std::string& pattern = *folder;
    json result;
    {
        eng::Engine engine;
        const eng::EngineConfig config = BareEngine::Config(width, height, pattern);
        eng::DriverTime::SetMeasuring(true);
        if (!engine.Init(config)) {
            result = Failure("the engine did not start");
        } else {
            const auto sprite = eng::Resources::Load<eng::Sprite>("Tavrin/Game/bubble_1");
            if (!sprite) {
                result = Failure("no sprite Tavrin/Game/bubble_1");
            } else {
                const std::vector<eng::Transform*> sprites = BuildWorld(engine.GetScene(), sprite);
                BuildCanvas(engine.GetScene());
                // The sprites, to move each frame for the side-by-side run with the peer engine.
                const std::vector<eng::Transform*> moved = moving ? sprites : std::vector<eng::Transform*>{};
                FrameSamples samples;
                std::vector<double> cpu, wall;
                for (int frame = 0; frame < WarmFrames + MeasuredFrames; ++frame) {
                    const double cpuBegin = ThreadMs(), wallBegin = WallMs();
                    const float t = static_cast<float>(frame) / 60.0f;
                    for (size_t i = 0; i < moved.size(); ++i) {
                        const glm::vec3 p = moved[i]->LocalPosition();
                        // The offset adds to the current position, so it acts as a velocity. At 60
                        // steps per unit of t the sines sum to a swing of about 1.2 units around a
                        // centre, and sprites don't drift away. The index shifts the phase in x
                        // only; y moves in step for all.
                        moved[i]->SetLocalPosition({p.x + 0.02f * std::sin(t + static_cast<float>(i)),
                                                    p.y + 0.02f * std::cos(t), 0});
                    }
                    engine.Frame();
                    if (frame < WarmFrames) continue;
                    // Both clocks are read before the statistics are gathered, which keeps the
                    // sampling below out of the figures.
                    cpu.push_back(ThreadMs() - cpuBegin);
                    wall.push_back(WallMs() - wallBegin);
                    const eng::RenderSystem* render = engine.FindService<eng::RenderSystem>();
                    samples.Add(engine.LastFrameTimes(), render ? render->LastFrameStats() : eng::GfxStats{});
                }
                result = {{"ok", true},
                          {"objects", Groups * ObjectsPerGroup},
                          {"sprites", Groups * ObjectsPerGroup / SpriteEvery},
                          {"widgets", Widgets},
                          {"moving", moved.size()},
                          {"mainThreadCpuMs", Percentiles::Spread(cpu)},
                          {"frameWallMs", Percentiles::Spread(wall)},
                          {"frames", samples.Summary()}};
            }
        }
        engine.Shutdown();
    }
    std::error_code ec;
    // With the error code overload a failed removal doesn't throw, and the measured result is
    // still returned.
    std::filesystem::remove_all(pattern, ec);
    return result;
}

}  // namespace scenarios
