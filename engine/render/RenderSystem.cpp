/*
 * Turns the scene's cameras and renderers into draw calls once a frame, and keeps the frame's
 * statistics and screenshot. EarlyUpdate zeroes the counters, Render draws the cameras and
 * EndOfFrame reads the results, so they must run in that order. For each camera, Collect fills the
 * opaque and blended lists, RenderCamera sorts them, and Draw sends sprites to the batcher and
 * lets other renderers draw themselves. The cameras share the two member lists, which are emptied
 * after each one.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Services.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace eng {

RenderSystem::RenderSystem() {
    RegisterRenderComponents();
}

RenderSystem::~RenderSystem() {
    Release();
}

// The destructor comes through here too; after an earlier explicit call it finds no meshes left to
// free unless something was drawn since.
void RenderSystem::Release() {
    batcher_.Release();
    opaque_.clear();
    blended_.clear();
}

void RenderSystem::OnSceneUnloaded() {
    batcher_.ForgetDrawn();
    opaque_.clear();
    blended_.clear();
}

void RenderSystem::EarlyUpdate() {
    if (GfxDevice::IsReady()) GfxDevice::ResetStats();
    // A pending screenshot forces the screen to be drawn this frame; otherwise EndOfFrame would
    // keep putting it off while frames go undrawn.
    if (!screenshotPath_.empty()) GfxDevice::SetScreenDrawn(true);
}

void RenderSystem::Render() {
    RenderCameras();
}

void RenderSystem::EndOfFrame() {
    if (GfxDevice::IsReady()) {
        // Everything of the frame is drawn by now; the side bars echo it.
        if (GfxDevice::ScreenDrawn()) GfxDevice::FillSides(backdrop_);
        lastFrame_ = GfxDevice::Stats();
    }
    batcher_.Variants().Prune();
    // A screenshot asked for in a frame that leaves the screen undrawn is taken in the next.
    if (!screenshotPath_.empty() && GfxDevice::ScreenDrawn()) {
        screenshotResult_ = ScreenCapture::WritePng(screenshotPath_);
        screenshotPath_.clear();
    }
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    // Clears the previous answer so that a caller polling for this one cannot mistake it; a second
    // request in the same frame replaces the first path.
    screenshotResult_.reset();
}

bool RenderSystem::RenderCameras() {
    Scene* scene = Services::Get<Scene>();
    if (!GfxDevice::IsReady() || !scene) return false;
    // Enabled cameras in tree order; equal depths keep that order.
    std::vector<Camera*> cameras = scene->Lists().Of<Camera>().Snapshot<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    bool drewScreen = false;
    for (Camera* camera : cameras) {
        // A frame that leaves the screen undrawn still draws the cameras of offscreen targets.
        if (!camera->targetTexture && !GfxDevice::ScreenDrawn()) continue;
        // Taken from the first screen camera in depth order, even if its flags clear no colour.
        if (!drewScreen && !camera->targetTexture) backdrop_ = camera->backgroundColor.ToVec4();
        drewScreen = drewScreen || !camera->targetTexture;
        RenderCamera(*camera);
    }
    // RenderCamera restores whichever target was set before, so the screen is selected here for
    // the clear below.
    GfxDevice::SetTarget(nullptr);
    // Without a camera on the screen, what was left there from the last frame would show.
    if (!drewScreen && GfxDevice::ScreenDrawn())
        GfxDevice::Clear(ClearFlags::ColorAndDepth, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    return drewScreen;
}

void RenderSystem::RenderCamera(Camera& camera) {
    if (!GfxDevice::IsReady()) return;
    RenderTarget* previousTarget = GfxDevice::Target();
    const glm::ivec4 previousViewport = GfxDevice::Viewport();

    // Holding a reference keeps the target alive while it is drawn to; none means the screen.
    const std::shared_ptr<RenderTarget> target = camera.targetTexture;
    GfxDevice::SetTarget(target.get());
    const glm::ivec2 size = camera.PixelSize();
    GfxDevice::SetViewport(0, 0, size.x, size.y);
    const glm::vec4 background = camera.backgroundColor.ToVec4();
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor:
            GfxDevice::Clear(ClearFlags::ColorAndDepth, background);
            break;
        case CameraClearFlags::DepthOnly:
            GfxDevice::Clear(ClearFlags::Depth);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    Collect(camera, opaque_, blended_);
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const Item& a, const Item& b) { return a.depth < b.depth; });
    // With (order, depth) of (0, 2), (1, 20) and (0, 9), the draw order is (0, 9), (0, 2), (1,
    // 20): sortingOrder wins over distance.
    std::stable_sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) {
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        }
        return a.depth > b.depth;
    });
    const glm::mat4 viewProj = camera.ViewProjection();
    batcher_.Begin(viewProj);
    Draw(opaque_, viewProj);
    Draw(blended_, viewProj);
    // The last run of sprites may still be pending here and would be lost at the next Begin.
    batcher_.Flush();
    // The items point at renderers that may be gone by the next call.
    opaque_.clear();
    blended_.clear();

    GfxDevice::SetTarget(previousTarget);
    GfxDevice::SetViewport(previousViewport.x, previousViewport.y, previousViewport.z, previousViewport.w);
}

void RenderSystem::Collect(const Camera& camera, std::vector<Item>& opaque,
                           std::vector<Item>& blended) const {
    opaque.clear();
    blended.clear();
    Scene* scene = Services::Get<Scene>();
    if (!scene) return;
    const Transform& view = camera.GetTransform();
    const glm::vec3 eye = view.Position();
    const glm::vec3 forward = view.Forward();
    // The enabled renderers, in tree order (the order equal sorting keys draw in).
    scene->Lists().Of<Renderer>().ForEach<Renderer>([&](Renderer& renderer) {
        if (!renderer.IsActiveAndEnabled() || !camera.DrawsLayer(renderer.GetSceneObject().Layer())) return;
        std::shared_ptr<Material> material = renderer.DrawMaterial();
        if (!material || !material->GetShader()) return;
        if (!renderer.HasGeometry()) return;
        const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer);
        // Signed distance along the view direction: for an eye at z = 10 looking down -z, a centre
        // at z = 4 has depth (4 - 10) * -1 = 6. Centres behind the eye get negative depths and are
        // still collected.
        const float depth = glm::dot(renderer.Bounds().Center() - eye, forward);
        Item item{&renderer, std::move(material), depth, sprite != nullptr};
        (item.material->Blend() == BlendMode::None ? opaque : blended).push_back(std::move(item));
    });
}

void RenderSystem::Draw(const std::vector<Item>& items, const glm::mat4& viewProj) {
    for (const Item& item : items) {
        if (item.sprite) {
            batcher_.Add(static_cast<const SpriteRenderer&>(*item.renderer), item.material);
            continue;
        }
        // Sprites added earlier must reach the target before this renderer does, or the sorted
        // order would break.
        batcher_.Flush();
        item.renderer->DrawWith(*item.material, viewProj);
    }
}

}  // namespace eng
