#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace game {

using ProgressHandler = std::function<void(float progress)>;

// A list of progress listeners. Adding answers a handle that removes exactly that listener.
class ProgressEvent {
public:
    int Add(ProgressHandler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int handle) {
        std::erase_if(handlers_, [&](const auto& h) { return h.first == handle; });
    }
    bool HasListeners() const { return !handlers_.empty(); }
    void Raise(float progress) const {
        auto snapshot = handlers_;  // a listener may remove itself
        for (auto& [id, handler] : snapshot) handler(progress);
    }

private:
    std::vector<std::pair<int, ProgressHandler>> handlers_;
    int lastId_ = 0;
};

}  // namespace game
