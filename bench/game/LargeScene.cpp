#include "bench/game/LargeScene.h"

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/game/FrameSamples.h"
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
constexpr int SpriteEvery = 4;        // 500 of them draw a sprite
constexpr int Widgets = 12;
constexpr int WarmFrames = 60;
constexpr int MeasuredFrames = 600;

json Failure(const std::string& why) {
    return {{"ok", false}, {"error", why}};
}

void BuildWorld(eng::Scene& scene, const std::shared_ptr<eng::Sprite>& sprite) {
    eng::SceneObject* cameraObject = scene.CreateObject("Camera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 12;
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    int made = 0;
    for (int g = 0; g < Groups; ++g) {
        eng::SceneObject* group = scene.CreateObject("Group " + std::to_string(g));
        for (int i = 0; i < ObjectsPerGroup; ++i, ++made) {
            eng::SceneObject* object = scene.CreateObject("Object " + std::to_string(i), group);
            const float x = static_cast<float>(made % 25) - 12.0f;
            const float y = static_cast<float>(made / 25) * 0.3f - 12.0f;
            object->GetTransform().SetLocalPosition({x, y, 0});
            if (made % SpriteEvery == 0) {
                auto* renderer = object->AddComponent<eng::SpriteRenderer>();
                renderer->sprite = sprite;
            }
        }
    }
}

void BuildCanvas(eng::Scene& scene) {
    eng::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    for (int i = 0; i < Widgets; ++i) {
        eng::SceneObject* widget = scene.CreateObject("Widget " + std::to_string(i), canvas);
        auto* rect = widget->AddComponent<eng::RectTransform>();
        rect->SetSizeDelta({160, 60});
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

json LargeScene(int width, int height) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return Failure("no data folder");
    json result;
    {
        eng::Engine engine;
        eng::EngineConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        config.dataDir = pattern;
        config.seed = 1;
        config.fixedFrameTime = 1.0f / 60.0f;
        config.audio = false;
        eng::DriverTime::SetMeasuring(true);
        if (!engine.Init(config)) {
            result = Failure("the engine did not start");
        } else {
            const auto sprite = eng::Resources::Load<eng::Sprite>("Tavrin/Game/bubble_1");
            if (!sprite) {
                result = Failure("no sprite Tavrin/Game/bubble_1");
            } else {
                BuildWorld(engine.GetScene(), sprite);
                BuildCanvas(engine.GetScene());
                FrameSamples samples;
                for (int frame = 0; frame < WarmFrames + MeasuredFrames; ++frame) {
                    engine.Frame();
                    if (frame < WarmFrames) continue;
                    const eng::RenderSystem* render = engine.FindService<eng::RenderSystem>();
                    samples.Add(engine.LastFrameTimes(), render ? render->LastFrameStats() : eng::GfxStats{});
                }
                result = {{"ok", true},
                          {"objects", Groups * ObjectsPerGroup},
                          {"sprites", Groups * ObjectsPerGroup / SpriteEvery},
                          {"widgets", Widgets},
                          {"frames", samples.Summary()}};
            }
        }
        engine.Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    return result;
}

}  // namespace scenarios
