/*
 * Averages the frame rate over short windows of real time and shows it on a label built at
 * start-up. Update counts frames, and once the window has passed it works out the rate, opens a
 * new window and calls Show. Without an object named "Canvas" there is no label, so the counting
 * goes on and Show returns early.
 */
#include "game/boot/FPS.h"

#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/core/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FPS::Awake() {
    if (eng::Engine* engine = eng::Services::Get<eng::Engine>()) engine->SetTargetFrameRate(TargetFrameRate);
}

void FPS::Start() {
    f_LastInterval = static_cast<float>(eng::Time::RealtimeSinceStartup());
    i_Frames = 0;
    eng::Scene* scene = GetSceneObject().GetScene();
    eng::SceneObject* canvas = scene ? scene->Find("Canvas") : nullptr;
    if (!canvas) return;
    eng::SceneObject* box = scene->CreateObject("FPS", canvas);
    box->SetLayer(canvas->Layer());
    auto* rect = box->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({Margin, Margin});
    rect->SetSizeDelta({BoxWidth, BoxHeight});
    auto* label = box->AddComponent<eng::Label>();
    label->fontSize = 22;
    label->wrapping = false;
    label->alignment = eng::TextAnchor::MiddleLeft;
    label->raycastTarget = false;
    label_.Reset(label);
    // Shows "FPS:0.00" in red until the first window ends, because f_Fps is still 0.
    Show();
}

void FPS::Update() {
    ++i_Frames;
    const auto now = static_cast<float>(eng::Time::RealtimeSinceStartup());
    if (now <= f_LastInterval + f_UpdateInterval) return;
    // Divides by the time that really passed, not by the nominal interval: 30 frames in 0.52 s
    // give 57.69.
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
    Show();
}

void FPS::Show() {
    eng::Label* label = label_.Get();
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, "FPS:%.2f", static_cast<double>(f_Fps));
    label->text = text;
    // Both limits are strict, so exactly 50 is yellow and exactly 40 is red.
    if (f_Fps > 50) {
        label->color = eng::Color(0.2f, 0.9f, 0.3f, 1);
    } else if (f_Fps > 40) {
        label->color = eng::Color(1.0f, 0.85f, 0.1f, 1);
    } else {
        label->color = eng::Color(1.0f, 0.25f, 0.2f, 1);
    }
}

}  // namespace game
