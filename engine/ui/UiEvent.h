#pragma once
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/TypeRegistry.h"

namespace eng {

// What a control calls when something happens to it: the handlers a template binds by method
// name ({"target": "Panel#SettingComponent", "method": "MusicClicked"}), then the listeners code
// adds (a Signal). A value (a toggle's state, a slider's value) reaches bound methods that take a
// text argument as "true"/"false" or a number; methods without an argument are called as they are.
template <class... Args>
class UiEvent : public Signal<Args...> {
  public:
    std::vector<MethodBinding> bindings;

    void Invoke(Args... args) const {
        // Copies of both lists first, so a handler may add or remove listeners, rebind the event
        // or destroy the control.
        const std::vector<MethodBinding> bound = bindings;
        const Signal<Args...> listeners = *this;
        for (const MethodBinding& binding : bound) {
            if constexpr (sizeof...(Args) == 0) {
                binding.Invoke();
            } else {
                binding.Invoke(ArgumentText(args...));
            }
        }
        listeners.Invoke(args...);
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
