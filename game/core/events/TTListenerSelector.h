#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/events/TTEvent.h"

namespace game {

// A listener of the event bus: a method bound to its target, or a plain function. Two selectors
// are equal when they name the same method on the same target, so the selector a component
// builds in OnDestroy removes the one it registered in Start:
//   bus->AddEventListener("UpdateSkin", TTListenerSelector(this, &SkinCell::OnUpdateSkin));
//   bus->RemoveEventListener("UpdateSkin", TTListenerSelector(this, &SkinCell::OnUpdateSkin));
// Calling a selector whose target is gone does nothing: a registration left behind by a
// destroyed component must not reach into freed memory.
class TTListenerSelector {
  public:
    using Callback = std::function<void(const TTEvent&)>;

    TTListenerSelector() = default;

    template <class T, class C>
    requires std::is_base_of_v<C, T> && std::is_base_of_v<eng::Object, T> TTListenerSelector(
        T* target, void (C::*method)(const TTEvent&))
        : key_(std::make_shared<MethodKey<void (C::*)(const TTEvent&)>>(method)),
          target_(target),
          targetId_(target ? target->InstanceId() : 0) {
        eng::Ref<T> weak(target);
        call_ = [weak, method](const TTEvent& e) {
            if (T* live = weak.Get()) (live->*method)(e);
        };
    }

    explicit TTListenerSelector(void (*function)(const TTEvent&));

    // Any callable bound to no object; it equals only its own copies.
    static TTListenerSelector FromCallable(Callback callback);

    // The live target; none for an unbound selector or once the target is destroyed.
    eng::Object* Target() const { return target_.Get(); }
    // The target's identity, kept after it dies; 0 for an unbound selector.
    uint64_t TargetId() const { return targetId_; }
    bool IsEmpty() const { return !call_; }

    void operator()(const TTEvent& e) const;
    bool operator==(const TTListenerSelector& other) const;

  private:
    // What names the method, compared by value where the language allows it.
    struct Key {
        Key() = default;
        virtual ~Key() = default;
        Key(const Key&) = delete;
        Key& operator=(const Key&) = delete;
        virtual bool Equals(const Key& other) const = 0;
    };
    template <class M>
    struct MethodKey final : Key {
        explicit MethodKey(M m) : method(m) {}
        bool Equals(const Key& other) const override {
            auto* same = dynamic_cast<const MethodKey*>(&other);
            return same && same->method == method;
        }
        M method;
    };
    struct UniqueKey final : Key {
        bool Equals(const Key& other) const override { return &other == this; }
    };

    std::shared_ptr<const Key> key_;
    Callback call_;
    eng::Ref<eng::Object> target_;
    uint64_t targetId_ = 0;
};

}  // namespace game
