#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

// A weak handle to an Object (a scene object, a component...). It reads as empty once the
// target is destroyed; keep Refs, never raw pointers, across frames.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* target = nullptr) {
        if (target && static_cast<const Object*>(target)->IsAlive()) {
            cell_ = static_cast<const Object*>(target)->AliveCell();
            ptr_ = target;
        } else {
            cell_.reset();
            ptr_ = nullptr;
        }
    }

    T* Get() const { return (cell_ && *cell_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    // A Ref of another type to the same target, empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

  private:
    std::shared_ptr<Object*> cell_;
    T* ptr_ = nullptr;
};

}  // namespace eng
