#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/RunState.h"
#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Without a window (tools, tests without GL) the interface is laid out for a reference phone.
constexpr glm::vec2 FallbackScreen{720.0f, 1280.0f};

// The screen as the run's layout last read it; none read yet while 0 x 0.
struct LaidOutScreen {
    glm::vec2 size{0.0f, 0.0f};
};

glm::vec2 ReadScreen() {
    const glm::ivec2 size = GfxDevice::ScreenSize();
    return size.x > 0 && size.y > 0 ? glm::vec2(size) : FallbackScreen;
}

// Whether one of the canvases lies above the object (its rect transform is laid out by the
// interface). There are few canvases, so comparing objects is cheaper than asking each
// ancestor for a Canvas.
bool BelowCanvas(const SceneObject& object, const std::vector<const SceneObject*>& canvases) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        if (std::find(canvases.begin(), canvases.end(), o) != canvases.end()) return true;
    }
    return false;
}

}  // namespace

glm::vec2 Canvas::ScreenSize() {
    // No run to keep it: read afresh each time.
    LaidOutScreen* screen = RunState::Of<LaidOutScreen>();
    if (!screen) return ReadScreen();
    if (screen->size.x <= 0.0f || screen->size.y <= 0.0f) screen->size = ReadScreen();
    return screen->size;
}

void Canvas::RefreshScreen() {
    if (LaidOutScreen* screen = RunState::Of<LaidOutScreen>()) screen->size = ReadScreen();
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

void Canvas::PlaceOverScreen() {
    SceneObject& object = GetSceneObject();
    const glm::vec2 screen = ScreenSize();
    const float scale = ScaleFactor();
    Transform& transform = object.GetTransform();
    const glm::vec3 position(screen * 0.5f, 0.0f);
    const glm::vec3 scaling(scale, scale, 1.0f);
    if (transform.LocalPosition() != position) transform.SetLocalPosition(position);
    if (transform.LocalScale() != scaling) transform.SetLocalScale(scaling);
    if (transform.LocalRotation() != glm::quat(1, 0, 0, 0)) transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (auto* rect = object.GetComponent<RectTransform>()) rect->SetPivot({0.5f, 0.5f});
}

void Canvas::JoinLists(ComponentLists& lists) {
    lists.Of<Canvas>().Add(*this);
}

void Canvas::LeaveLists(ComponentLists& lists) {
    lists.Of<Canvas>().Remove(*this);
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    Scene* scene = Services::Get<Scene>();
    if (!scene) return {};
    // The enabled canvases in tree order, which equal sortingOrders keep.
    std::vector<Canvas*> canvases = scene->Lists().Of<Canvas>().Snapshot<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void Canvas::UpdateAllLayouts() {
    RefreshScreen();
    Scene* scene = Services::Get<Scene>();
    if (!scene) return;
    std::vector<const SceneObject*> canvases;
    scene->Lists().Of<Canvas>().ForEach<Canvas>([&](Canvas& canvas) {
        canvases.push_back(&canvas.GetSceneObject());
        if (canvas.IsRoot()) canvas.PlaceOverScreen();
    });
    if (canvases.empty()) return;
    // The rect transforms are listed in tree order, so a parent is laid out before its children.
    scene->Lists().Of<RectTransform>().ForEach<RectTransform>([&](RectTransform& rect) {
        if (BelowCanvas(rect.GetSceneObject(), canvases)) rect.Sync();
    });
}

}  // namespace eng
