#pragma once
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/TypeRegistry.h"

namespace eng {

// What a control calls when something happens to it: the handlers a template binds by method
// name ({"target": "Panel#SettingComponent", "method": "MusicClicked"}) and the listeners code
// adds. A value (a toggle's state, a slider's value) reaches bound methods that take a text
// argument as "true"/"false" or a number; methods without an argument are called as they are.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    std::vector<MethodBinding> bindings;

    // Answers an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        // Copies, so a handler may add or remove listeners, or destroy the control.
        const std::vector<MethodBinding> bound = bindings;
        const auto listeners = listeners_;
        for (const MethodBinding& binding : bound) {
            if constexpr (sizeof...(Args) == 0) {
                binding.Invoke();
            } else {
                binding.Invoke(ArgumentText(args...));
            }
        }
        for (const auto& entry : listeners) {
            if (entry.second) entry.second(args...);
        }
    }

  private:
    static std::string ArgumentText(bool value) { return value ? "true" : "false"; }
    static std::string ArgumentText(int value) { return std::to_string(value); }
    static std::string ArgumentText(float value) {
        if (value == std::floor(value) && std::abs(value) < 1e9f)
            return std::to_string(static_cast<long long>(value));
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }

    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

// In templates an event is a list of bindings, or a single one.
template <class... Args>
struct FieldIO<UiEvent<Args...>> {
    static bool Read(const nlohmann::json& j, UiEvent<Args...>& out, const FieldReadContext& ctx) {
        if (j.is_object()) {
            out.bindings.clear();
            out.bindings.resize(1);
            return FieldIO<MethodBinding>::Read(j, out.bindings[0], ctx);
        }
        return FieldIO<std::vector<MethodBinding>>::Read(j, out.bindings, ctx);
    }
};

}  // namespace eng
