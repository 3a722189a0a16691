#include "game/dialog/DialogManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/gfx/Sprite.h"
#include "engine/render/RenderAssets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/events/TTEventDispatcher.h"

namespace game {
namespace {

// A reference can still be set while its object is being destroyed, so both are checked. Popup
// then makes a new layer instead of reusing one that is about to vanish.
bool IsShown(const eng::Ref<eng::SceneObject>& object) {
    return object && !object->IsBeingDestroyed();
}

// True while the object or one of its parents is on its way out: it goes with them, and taking
// it out of their child list now would disturb their teardown.
bool IsInDyingTree(const eng::SceneObject& object) {
    for (const eng::SceneObject* o = &object; o; o = o->Parent()) {
        if (o->IsBeingDestroyed()) return true;
    }
    return false;
}

void Broadcast(const char* eventName) {
    TTEventDispatcher::Instance()->DispatchEvent(eventName);
}

}  // namespace

void DialogManager::Popup(eng::SceneObject* view, const DialogOptions* options) {
    if (!view) return;
    ForgetDestroyed();
    if (!IsShown(overLay)) CreateOverLay();
    dialogStack.emplace_back(view);
    AttachScene(*view);
    RaiseOverLayUnder(*view);

    // No options and options naming none of these three both get the pop-in. WithoutAnim is tested
    // first, so it wins over a colour, and a colour also means no pop-in.
    if (!options) {
        PlayPopIn(*view);
    } else if (options->contains(DialogOption::WithoutAnim)) {
        // Shown as it is.
    } else if (options->contains(DialogOption::DarkColor)) {
        SetOverLayColor(layerDarkColor);
    } else if (options->contains(DialogOption::BlueColor)) {
        SetOverLayColor(layerBlueColor);
    } else {
        PlayPopIn(*view);
    }
    Broadcast(AppConstant::DialogPoped);
}

void DialogManager::Close(eng::SceneObject* view) {
    if (!view) return;
    // Searches from the top, so a view lower in the stack can be closed too. A view that is not on
    // the stack is left alone and no event is sent.
    auto found =
        std::find_if(dialogStack.rbegin(), dialogStack.rend(),
                     [view](const eng::Ref<eng::SceneObject>& shown) { return shown.Get() == view; });
    if (found == dialogStack.rend()) return;
    // Turns the reverse iterator into a forward one to the same entry: with A, B, C and B found,
    // found.base() is C and std::next(found).base() is B. Erasing before the destruction means
    // code run by the teardown no longer finds the view on the stack.
    dialogStack.erase(std::next(found).base());
    // After this the view may be gone, so nothing below touches the pointer.
    if (eng::Scene* scene = view->GetScene(); scene && !IsInDyingTree(*view)) scene->DestroyImmediate(view);
    Broadcast(AppConstant::DialogClosed);

    // The stack is looked at after the event: if a listener opened another dialog, it is not empty
    // and the layer stays for that dialog.
    ForgetDestroyed();
    if (!dialogStack.empty()) {
        RaiseOverLayUnder(*dialogStack.back());
        return;
    }
    if (eng::SceneObject* layer = overLay.Get()) {
        if (eng::Scene* scene = layer->GetScene(); scene && !IsInDyingTree(*layer)) scene->Destroy(layer);
    }
    // Cleared at once, so the next Popup makes a new layer in the normal colour.
    overLay.Reset();
}

// Destroys the views directly without going through DialogComponent::Close, so their close actions
// do not run. DialogClosed is still sent for each live view.
void DialogManager::CloseAll() {
    // Every round takes the top entry off: Close removes a live view, ForgetDestroyed a dead one.
    for (ForgetDestroyed(); !dialogStack.empty(); ForgetDestroyed()) Close(dialogStack.back().Get());
}

bool DialogManager::HasDialog() {
    ForgetDestroyed();
    return !dialogStack.empty();
}

bool DialogManager::IsTopestDialog(const eng::SceneObject* view) {
    ForgetDestroyed();
    return view && !dialogStack.empty() && dialogStack.back().Get() == view;
}

const eng::SceneObject* DialogManager::DialogOf(const eng::SceneObject& object) const {
    for (const eng::SceneObject* o = &object; o; o = o->Parent()) {
        for (const eng::Ref<eng::SceneObject>& shown : dialogStack) {
            if (shown.Get() == o) return o;
        }
    }
    return nullptr;
}

void DialogManager::AttachScene(eng::SceneObject& view) {
    eng::Scene* scene = view.GetScene() ? view.GetScene() : eng::Services::Get<eng::Scene>();
    eng::SceneObject* canvas = scene ? scene->Find(CanvasName) : nullptr;
    // Without a canvas the view keeps its parent but is still placed and scaled below.
    if (!canvas) {
        eng::Log::Error(std::string("DialogManager: no \"") + CanvasName + "\" to show " + view.Name() +
                        " on");
    } else if (view.Parent() != canvas) {
        view.SetParent(canvas, false);
    }
    eng::Transform& transform = view.GetTransform();
    if (auto* rect = view.GetComponent<eng::RectTransform>()) {
        // The rect places x and y about its anchors; only depth is the Transform's own.
        rect->SetAnchoredPosition({0.0f, 0.0f});
        // Read after the anchored position is set, so x and y are the ones the rect worked out and
        // only z is replaced.
        const glm::vec3 placed = transform.LocalPosition();
        transform.SetLocalPosition({placed.x, placed.y, 0.0f});
    } else {
        transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
}

void DialogManager::ForgetDestroyed() {
    // Drops only references that have become empty; a view still being destroyed keeps its entry
    // until it is gone.
    std::erase_if(dialogStack, [](const eng::Ref<eng::SceneObject>& view) { return !view; });
    if (overLay && dialogStack.empty() && overLay->IsBeingDestroyed()) overLay.Reset();
}

void DialogManager::CreateOverLay() {
    eng::Scene* scene = eng::Services::Get<eng::Scene>();
    // The popup goes on without a layer in this case, which is why the other methods check overLay
    // before using it.
    if (!scene) return;
    eng::SceneObject* layer = scene->CreateObject(OverLayName);
    auto* rect = layer->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({OverLayWidth, OverLayHeight});
    auto* image = layer->AddComponent<eng::UiImage>();
    image->sprite = eng::Resources::Load<eng::Sprite>(OverLaySprite);
    image->type = eng::ImageType::Sliced;
    image->color = layerNormalColor;
    // Catches every touch that misses the top view, so nothing below it can be pressed.
    image->raycastTarget = true;
    AttachScene(*layer);
    overLay.Reset(layer);
}

void DialogManager::SetOverLayColor(const eng::Color& color) {
    if (eng::SceneObject* layer = overLay.Get()) {
        if (auto* image = layer->GetComponent<eng::UiImage>()) image->color = color;
    }
}

// Later siblings lie above earlier ones, so the layer must move first and the view second. After
// closing B over A, the children home, A, layer become home, layer, A.
void DialogManager::RaiseOverLayUnder(eng::SceneObject& top) {
    if (eng::SceneObject* layer = overLay.Get()) layer->SetAsLastSibling();
    top.SetAsLastSibling();
}

void DialogManager::PlayPopIn(eng::SceneObject& view) {
    eng::Transform& transform = view.GetTransform();
    // Overrides the scale of 1 from AttachScene, so the view starts at PopScale. The steps then
    // run one after another, and the last one decides the final size.
    transform.SetLocalScale({PopScale, PopScale, 1.0f});
    eng::Sequence& popIn = eng::Tweens::Sequence(view);
    for (const PopStep& step : PopSteps) {
        popIn.Append(eng::Tweens::Scale(transform, {step.scale, step.scale, 1.0f}, step.seconds)
                         .SetEase(eng::Ease::OutElastic));
    }
    // Dialogs also open over a paused game (time scale 0); the pop-in must still play.
    popIn.SetUpdate(true);
}

}  // namespace game
