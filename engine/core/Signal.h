#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of listeners that something calls when it happens: a button's click, a meter's
// reading. Adding answers an id that removes exactly that listener. Calling runs the listeners
// in the order they were added, on a copy of the list, so a listener may add or remove
// listeners (itself included) or destroy the owner while it runs.
template <class... Args>
class Signal {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    bool HasListeners() const { return !listeners_.empty(); }

    void Invoke(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& entry : listeners) {
            if (entry.second) entry.second(args...);
        }
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace eng
