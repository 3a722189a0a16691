#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

// Gives touches to the interface, early in the frame right after Input has built them. A finger
// that goes down on an element that takes touches (see UiRaycaster) belongs to the interface
// until it lifts: Input leaves it out of the game world's touches. The element's object, or the
// nearest parent that handles each kind of event, hears the press, the release and the click
// (lifting over the pressed control, unless the finger left it or a drag took it); once the
// finger has moved past the drag threshold the nearest handler that accepts the drag gets it,
// and a press of another control under it is cancelled (a button inside a scroll view).
class EventSystem : public FrameHook {
  public:
    // Right after Input (-1000) in EarlyUpdate.
    static constexpr int HookOrder = -990;
    // How far (canvas units) a finger moves before it drags rather than taps.
    static constexpr float DragThreshold = 10.0f;

    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The finger went down on the interface and has not lifted since.
    static bool IsPointerOverUI(int fingerId);

    void EarlyUpdate() override;
    void OnSceneUnloaded() override;

  private:
    struct Pointer {
        PointerEventData data;
        Ref<SceneObject> hit;
        Ref<Component> press;  // hears down and up
        Ref<Component> click;
        Ref<Component> drag;
        bool pressed = false;
        bool eligibleForClick = false;
    };

    void Began(const Touch& touch);
    void Moved(int fingerId, const Touch& touch);
    void Ended(int fingerId, const glm::vec2& position, bool cancelled);
    void BeginDrag(int fingerId);
    void ReleasePress(int fingerId);
    Pointer* Find(int fingerId);

    std::map<int, Pointer> pointers_;
};

}  // namespace eng
