#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/gfx/GfxDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Without a window (tools, tests without GL) the interface is laid out for a reference phone.
constexpr glm::vec2 FallbackScreen{720.0f, 1280.0f};

void SyncTree(SceneObject& object) {
    if (!object.ActiveSelf()) return;
    if (auto* rect = object.GetComponent<RectTransform>()) rect->Sync();
    for (const auto& child : object.Children()) SyncTree(*child);
}

}  // namespace

glm::vec2 Canvas::ScreenSize() {
    if (screen_.x <= 0.0f || screen_.y <= 0.0f) RefreshScreen();
    return screen_;
}

void Canvas::RefreshScreen() {
    const glm::ivec2 size = GfxDevice::ScreenSize();
    screen_ = size.x > 0 && size.y > 0 ? glm::vec2(size) : FallbackScreen;
}

float Canvas::ScaleFactor() {
    const glm::vec2 screen = ScreenSize();
    return std::min(screen.x / ReferenceWidth, screen.y / ReferenceHeight);
}

glm::vec2 Canvas::Size() {
    return ScreenSize() / ScaleFactor();
}

bool Canvas::IsRoot() const {
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::UpdateLayout() {
    SceneObject& object = GetSceneObject();
    if (IsRoot()) {
        const glm::vec2 screen = ScreenSize();
        const float scale = ScaleFactor();
        Transform& transform = object.GetTransform();
        const glm::vec3 position(screen * 0.5f, 0.0f);
        const glm::vec3 scaling(scale, scale, 1.0f);
        if (transform.LocalPosition() != position) transform.SetLocalPosition(position);
        if (transform.LocalScale() != scaling) transform.SetLocalScale(scaling);
        if (transform.LocalRotation() != glm::quat(1, 0, 0, 0))
            transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        if (auto* rect = object.GetComponent<RectTransform>()) rect->SetPivot({0.5f, 0.5f});
    }
    for (const auto& child : object.Children()) SyncTree(*child);
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    Scene* scene = Scene::Current();
    if (!scene) return {};
    std::vector<Canvas*> canvases = scene->FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void Canvas::UpdateAllLayouts() {
    RefreshScreen();
    Scene* scene = Scene::Current();
    if (!scene) return;
    for (Canvas* canvas : scene->FindObjectsOfType<Canvas>()) {
        if (canvas->IsRoot()) canvas->UpdateLayout();
    }
}

}  // namespace eng
