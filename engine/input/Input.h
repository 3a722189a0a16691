#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/FrameHook.h"

namespace eng {

// The touches of this frame, built from the finger events that arrived since the last frame
// (SDL touch events, the mouse as finger 0, or a test's injected events). Each finger shows at
// most one phase change a frame, so a tap that goes down and up between two frames is still
// seen as Began, then Ended; a touch begins where the finger went down, and the way it went on
// before the frame, like the way it went just before it lifted, is a Moved of its own. A finger that the user
// interface claimed when it began is left out of Touches() until it lifts: the game world never sees touches
// that start on the interface. The engine owns the one of a run and puts it in the services holder
// (Services::Get<Input>()).
class Input : public FrameHook {
  public:
    // The game world's touches (unclaimed fingers).
    const std::vector<Touch>& Touches() const { return worldTouches_; }
    int TouchCount() const { return static_cast<int>(worldTouches_.size()); }
    // Whether a finger of the game world went down this frame.
    bool AnyBegan() const;
    const Touch& GetTouch(int index) const { return worldTouches_.at(static_cast<size_t>(index)); }
    // Every touch, claimed or not (for the event system).
    const std::vector<Touch>& AllTouches() const { return allTouches_; }
    void Claim(int fingerId);
    bool IsClaimed(int fingerId) const;

    // Feeding the queue (SDL events and tests).
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId, glm::vec2 position);
    void FingerCancel(int fingerId);
    void Reset();

    // The system's back key (Escape on the desktop, the back key on Android): pressed since the
    // last frame, seen for exactly one frame.
    void BackKey() { backQueued_ = true; }
    bool BackPressed() const { return backPressed_; }
    // Answers this frame's press once: whoever takes it acts on it, and the others of the frame
    // see no press.
    bool TakeBackPress() { return std::exchange(backPressed_, false); }

    // Builds this frame's touches; the engine calls it first thing each frame.
    void EarlyUpdate() override;

  private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        glm::vec2 position;
    };
    struct Finger {
        bool down = false;
        bool gone = false;
        glm::vec2 position{0};
        std::vector<Event> queue;
    };
    void Queue(int fingerId, Event e);

    std::map<int, Finger> fingers_;
    std::map<int, bool> claimed_;
    std::vector<Touch> allTouches_;
    std::vector<Touch> worldTouches_;
    bool backQueued_ = false;
    bool backPressed_ = false;
};

}  // namespace eng
