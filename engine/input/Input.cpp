#include "engine/input/Input.h"

namespace eng {

void Input::Queue(int fingerId, Event e) {
    fingers_[fingerId].queue.push_back(e);
}

void Input::FingerDown(int fingerId, glm::vec2 position) {
    Queue(fingerId, {EventKind::Down, position});
}
void Input::FingerMove(int fingerId, glm::vec2 position) {
    Queue(fingerId, {EventKind::Move, position});
}
void Input::FingerUp(int fingerId, glm::vec2 position) {
    Queue(fingerId, {EventKind::Up, position});
}
void Input::FingerCancel(int fingerId) {
    glm::vec2 at = fingers_.count(fingerId) ? fingers_[fingerId].position : glm::vec2(0);
    Queue(fingerId, {EventKind::Cancel, at});
}

void Input::Claim(int fingerId) {
    // The event system claims after this frame's touches were built, so drop it from them too.
    claimed_[fingerId] = true;
    std::erase_if(worldTouches_, [&](const Touch& t) { return t.fingerId == fingerId; });
}

bool Input::AnyBegan() const {
    for (const Touch& touch : worldTouches_) {
        if (touch.phase == TouchPhase::Began) return true;
    }
    return false;
}

bool Input::IsClaimed(int fingerId) const {
    auto it = claimed_.find(fingerId);
    return it != claimed_.end() && it->second;
}

void Input::Reset() {
    fingers_.clear();
    claimed_.clear();
    allTouches_.clear();
    worldTouches_.clear();
    backQueued_ = backPressed_ = false;
}

void Input::EarlyUpdate() {
    backPressed_ = backQueued_;
    backQueued_ = false;
    // Fingers that ended last frame go now, and so do their claims.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (it->second.gone) {
            claimed_.erase(it->first);
            if (it->second.queue.empty()) {
                it = fingers_.erase(it);
                continue;
            }
            it->second.gone = false;
            it->second.down = false;
        }
        ++it;
    }
    allTouches_.clear();
    for (auto& [id, finger] : fingers_) {
        Touch touch;
        touch.fingerId = id;
        glm::vec2 start = finger.position;
        size_t used = 0;
        bool changed = false;
        if (!finger.down) {
            // Wait for a press; stray moves or lifts of a finger that is not down mean nothing.
            while (used < finger.queue.size() && finger.queue[used].kind != EventKind::Down) ++used;
            if (used == finger.queue.size()) {
                finger.queue.clear();
                continue;
            }
            finger.position = finger.queue[used++].position;
            start = finger.position;
            finger.down = true;
            // A touch begins where the finger went down; how far it went on before this frame
            // is the next frame's move, so a slow frame loses none of a stroke's way.
            touch.phase = TouchPhase::Began;
        } else {
            touch.phase = TouchPhase::Stationary;
            while (used < finger.queue.size()) {
                const Event& e = finger.queue[used];
                if (e.kind == EventKind::Move) {
                    if (e.position != finger.position) changed = true;
                    finger.position = e.position;
                    ++used;
                    continue;
                }
                // The way a finger went just before it lifted is this frame's move; the lift
                // is the next frame's.
                if (changed) break;
                if (e.kind == EventKind::Up || e.kind == EventKind::Cancel) {
                    finger.position = e.kind == EventKind::Up ? e.position : finger.position;
                    touch.phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                    finger.gone = true;
                    ++used;
                }
                break;  // a second press waits for the next frame
            }
            if (touch.phase == TouchPhase::Stationary && changed) touch.phase = TouchPhase::Moved;
        }
        finger.queue.erase(finger.queue.begin(), finger.queue.begin() + static_cast<long>(used));
        touch.position = finger.position;
        touch.deltaPosition = touch.phase == TouchPhase::Began ? glm::vec2(0) : finger.position - start;
        allTouches_.push_back(touch);
    }
    worldTouches_.clear();
    for (const Touch& t : allTouches_) {
        if (!IsClaimed(t.fingerId)) worldTouches_.push_back(t);
    }
}

}  // namespace eng
