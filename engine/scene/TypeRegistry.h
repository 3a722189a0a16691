#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldIO.h"

namespace eng {

// What the engine knows of a component type: how to make one, how to read each serialisable
// field from a template, and the methods templates may bind by name (button handlers,
// animation events).
struct ComponentType {
    using FieldReader = std::function<bool(Component&, const nlohmann::json&, const FieldReadContext&)>;
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldReader> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
    std::map<std::string, std::function<void(Component&, const std::string&)>> textMethods;
};

// Handed to a component's static Reflect(auto& t):
//   static void Reflect(auto& t) { t.Field("speed", &Mover::speed); t.Method("OnClicked", &Mover::OnClicked);
//   }
// Base classes' Reflect can be called from a derived one's.
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class C, class F>
    TypeBuilder& Field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.fields[name] = [member](Component& c, const nlohmann::json& j, const FieldReadContext& ctx) {
            return FieldIO<F>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    // A field of a part the component holds by value, under a name of the component's own:
    //   t.Field("eggIndicators", &Store::eggTab, &StoreTab::indicators);
    template <class C, class P, class F>
    TypeBuilder& Field(const char* name, P C::*part, F P::*member) {
        static_assert(std::is_base_of_v<C, T>);
        type_.fields[name] = [part, member](Component& c, const nlohmann::json& j,
                                            const FieldReadContext& ctx) {
            return FieldIO<F>::Read(j, (static_cast<T&>(c).*part).*member, ctx);
        };
        return *this;
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        type_.methods[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }
    template <class C>
    TypeBuilder& Method(const char* name, void (C::*method)(const std::string&)) {
        static_assert(std::is_base_of_v<C, T>);
        type_.textMethods[name] = [method](Component& c, const std::string& arg) {
            (static_cast<T&>(c).*method)(arg);
        };
        return *this;
    }

  private:
    ComponentType& type_;
};

class TypeRegistry {
  public:
    // One table for the process, not a service of a run: it describes the program's own
    // component types (how scene files name, build and fill them), the same for every engine
    // run. Start-up registers them, and registering a type again only replaces its entry.
    static TypeRegistry& Instance();

    template <class T>
    void Register() {
        ComponentType type;
        type.name = T::StaticTypeName();
        type.create = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(type);
        T::Reflect(builder);
        types_[type.name] = std::move(type);
    }
    // Several types in one call, the way a library registers its own: Register<Door, Wheel>().
    template <class First, class Second, class... Rest>
    void Register() {
        Register<First>();
        Register<Second, Rest...>();
    }

    const ComponentType* Find(const std::string& name) const;
    std::unique_ptr<Component> Create(const std::string& name) const;
    // Calls a method registered under the name on a component of a registered type; answers
    // false (and logs) when the type has no such method.
    bool Invoke(Component& component, const std::string& method) const;
    bool Invoke(Component& component, const std::string& method, const std::string& argument) const;
    std::vector<std::string> TypeNames() const;

  private:
    std::map<std::string, ComponentType> types_;
};

// A method bound by name in a template: {"target": "Panel/Dialog#ResultView", "method": "ClaimClicked"}.
struct MethodBinding {
    Ref<Component> target;
    std::string method;

    bool IsSet() const { return static_cast<bool>(target) && !method.empty(); }
    // Answers false when the target is gone or has no such method.
    bool Invoke() const;
    bool Invoke(const std::string& argument) const;
};

template <>
struct FieldIO<MethodBinding> {
    static bool Read(const nlohmann::json& j, MethodBinding& out, const FieldReadContext& ctx);
};

}  // namespace eng
