/*
 * Turns the frame's touches into press, click and drag calls on interface components. EarlyUpdate
 * brings the layout up to date, then sends each touch to Began, Moved or Ended by its phase. A
 * finger that lands on a graphic gets an entry in pointers_, which lasts until it lifts, is
 * cancelled or the scene unloads. Handlers may remove that entry, so the code copies what it
 * passes to them and calls Find again before using the entry afterwards.
 */
#include "engine/ui/EventSystem.h"

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Services.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiRaycaster.h"

namespace eng {
namespace {

// The nearest component on the object or above it that handles H.
template <class H>
Component* FindHandler(SceneObject* from) {
    // A disabled handler does not block the search; one further up can still answer.
    for (SceneObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

// Gives null both when the component is gone and when it does not implement H. It does not ask
// whether the component is enabled, so one disabled during a press still gets its release.
template <class H>
H* As(const Ref<Component>& ref) {
    return dynamic_cast<H*>(ref.Get());
}

SceneObject* HitObject(const glm::vec2& screenPoint) {
    Graphic* graphic = UiRaycaster::Raycast(screenPoint);
    return graphic ? &graphic->GetSceneObject() : nullptr;
}

}  // namespace

EventSystem::EventSystem() = default;

EventSystem::~EventSystem() = default;

bool EventSystem::IsPointerOverUI(int fingerId) {
    // Input keeps the claim through the frame the finger lifts in, so game code running later in
    // that frame still sees the finger as the interface's.
    const EventSystem* events = Services::Get<EventSystem>();
    const Input* input = Services::Get<Input>();
    return (events && events->pointers_.count(fingerId) > 0) || (input && input->IsClaimed(fingerId));
}

EventSystem::Pointer* EventSystem::Find(int fingerId) {
    auto it = pointers_.find(fingerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

// Forgets the fingers without calling any handler: no release and no end of drag is sent.
void EventSystem::OnSceneUnloaded() {
    pointers_.clear();
}

void EventSystem::EarlyUpdate() {
    // Hit tests and the drag threshold below depend on this frame's rectangles and screen size.
    Canvas::UpdateAllLayouts();
    const Input* input = Services::Get<Input>();
    if (!input) return;
    // Handlers may change anything, so the touches are copied first.
    const std::vector<Touch> touches = input->AllTouches();
    for (const Touch& touch : touches) {
        switch (touch.phase) {
            case TouchPhase::Began:
                // The same finger id starting again means its lift was missed, so the old press is
                // cancelled before its entry is replaced.
                if (Find(touch.fingerId)) Ended(touch.fingerId, touch.position, true);
                Began(touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger that began off the interface has no entry and is ignored until it
                // lifts, even if it slides onto a control.
                if (Find(touch.fingerId)) Moved(touch.fingerId, touch);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (Find(touch.fingerId))
                    Ended(touch.fingerId, touch.position, touch.phase == TouchPhase::Canceled);
                break;
        }
    }
    // A finger that vanished without lifting (input reset) cancels what it held.
    std::vector<int> gone;
    for (const auto& [id, pointer] : pointers_) {
        bool seen = false;
        for (const Touch& touch : touches) seen = seen || touch.fingerId == id;
        if (!seen) gone.push_back(id);
    }
    for (int id : gone) {
        // Looked up again, since a handler run for an earlier finger may have emptied the map.
        if (Pointer* pointer = Find(id)) Ended(id, pointer->data.position, true);
    }
}

void EventSystem::Began(const Touch& touch) {
    SceneObject* hit = HitObject(touch.position);
    if (!hit) return;
    // Any graphic hit claims the finger, even one with no handler, so a plain panel also keeps
    // touches from the game.
    if (Input* input = Services::Get<Input>()) input->Claim(touch.fingerId);
    Pointer pointer;
    pointer.data.fingerId = touch.fingerId;
    pointer.data.position = touch.position;
    pointer.data.pressPosition = touch.position;
    pointer.hit = hit;
    Component* down = FindHandler<IPointerDownHandler>(hit);
    Component* click = FindHandler<IPointerClickHandler>(hit);
    // A control that only handles clicks still counts as pressed, so sliding off it cancels the
    // click. Touching a label inside a button hits the label, but press and click both find the
    // button above it.
    pointer.press = down ? down : click;
    pointer.click = click;
    pointer.pressed = pointer.press.Get() != nullptr;
    pointer.eligibleForClick = click != nullptr;
    const PointerEventData data = pointer.data;
    // Stored before OnPointerDown runs, so a handler that asks about this finger finds it and one
    // that unloads the scene clears it.
    pointers_[touch.fingerId] = pointer;
    if (auto* handler = dynamic_cast<IPointerDownHandler*>(down)) handler->OnPointerDown(data);
}

// The entry must exist; EarlyUpdate checks that before calling.
void EventSystem::Moved(int fingerId, const Touch& touch) {
    Pointer* pointer = Find(fingerId);
    pointer->data.delta = touch.position - pointer->data.position;
    pointer->data.position = touch.position;
    // The zero delta is already stored, so a resting finger does not keep its last movement.
    if (pointer->data.delta == glm::vec2(0.0f)) return;

    if (pointer->data.dragging) {
        const PointerEventData data = pointer->data;
        if (auto* handler = As<IDragHandler>(pointer->drag)) handler->OnDrag(data);
        return;
    }
    // The threshold is in canvas units and turned into pixels: on a 1080 × 1920 screen the factor
    // is 1.5. The distance is measured from the press point, so slow movement adds up.
    const float threshold = DragThreshold * Canvas::ScaleFactor();
    if (glm::length(pointer->data.position - pointer->data.pressPosition) >= threshold) {
        BeginDrag(fingerId);
        pointer = Find(fingerId);
        // If no component accepted the drag, the press goes on and the next move tries again.
        if (!pointer || pointer->data.dragging) return;
    }
    // A finger that slides off the control it pressed lets go of it: no click on release. A control
    // that follows drags itself (a slider) keeps its press.
    if (pointer->pressed && !As<IDragHandler>(pointer->press)) {
        SceneObject* over = HitObject(pointer->data.position);
        SceneObject* pressed = pointer->press ? &pointer->press->GetSceneObject() : nullptr;
        if (!over || !pressed || (over != pressed && !over->IsChildOf(pressed))) {
            // Cleared before ReleasePress, whose handler may remove the entry.
            pointer->eligibleForClick = false;
            ReleasePress(fingerId);
        }
    }
}

void EventSystem::BeginDrag(int fingerId) {
    Pointer* pointer = Find(fingerId);
    Component* dragger = nullptr;
    // The search starts at the object hit, not the one pressed, so a container above a button can
    // take the drag. A handler that declines through AcceptsDrag passes the chance on upwards.
    for (SceneObject* o = pointer->hit.Get(); o && !dragger; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            auto* handler = dynamic_cast<IDragHandler*>(c.get());
            if (handler && c->IsActiveAndEnabled() && handler->AcceptsDrag(pointer->data)) {
                dragger = c.get();
                break;
            }
        }
    }
    if (!dragger) return;
    pointer->drag = dragger;
    pointer->data.dragging = true;
    // Another component taking the drag ends the press and rules out the click. If the pressed
    // component is the dragger, it keeps both.
    if (pointer->press && pointer->press.Get() != dragger) {
        pointer->eligibleForClick = false;
        ReleasePress(fingerId);
    }
    pointer = Find(fingerId);
    if (!pointer) return;
    const PointerEventData data = pointer->data;
    const Ref<Component> drag = pointer->drag;
    if (auto* handler = As<IBeginDragHandler>(drag)) handler->OnBeginDrag(data);
    // The first OnDrag follows at once with the same data, so the move that crossed the threshold
    // is delivered too. The copied Ref gives null if OnBeginDrag destroyed the component.
    if (auto* handler = As<IDragHandler>(drag)) handler->OnDrag(data);
}

void EventSystem::ReleasePress(int fingerId) {
    Pointer* pointer = Find(fingerId);
    if (!pointer || !pointer->pressed) return;
    // Cleared before the call, so each press gets at most one OnPointerUp, whether it ends by
    // sliding off, dragging or lifting.
    pointer->pressed = false;
    const PointerEventData data = pointer->data;
    if (auto* handler = As<IPointerUpHandler>(pointer->press)) handler->OnPointerUp(data);
}

// The order is release, then click, then end of drag. Cancelling leaves out only the click.
void EventSystem::Ended(int fingerId, const glm::vec2& position, bool cancelled) {
    Pointer* pointer = Find(fingerId);
    pointer->data.delta = position - pointer->data.position;
    pointer->data.position = position;
    ReleasePress(fingerId);
    pointer = Find(fingerId);
    if (!pointer) return;
    // Copied out: the handlers below may start a new press of the same finger id, or end the scene.
    const Pointer ending = *pointer;
    pointers_.erase(fingerId);
    if (!cancelled && ending.eligibleForClick && ending.click) {
        SceneObject* over = HitObject(position);
        // The finger must lift over something whose nearest click handler is the one pressed.
        // Another part of the same button counts; a graphic that now covers it does not.
        if (over && FindHandler<IPointerClickHandler>(over) == ending.click.Get()) {
            if (auto* handler = As<IPointerClickHandler>(ending.click)) handler->OnPointerClick(ending.data);
        }
    }
    if (ending.data.dragging) {
        if (auto* handler = As<IEndDragHandler>(ending.drag)) handler->OnEndDrag(ending.data);
    }
}

}  // namespace eng
