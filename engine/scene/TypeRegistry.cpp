/*
 * Finds component types by name and runs their stored functions to create components and call
 * methods. A MethodBinding read from JSON holds a component reference and a method name; its
 * Invoke checks both, then asks the process-wide registry, which finds the type through the
 * component's TypeName and the method in that type's maps.
 */
#include "engine/scene/TypeRegistry.h"

#include "engine/core/Log.h"

namespace eng {

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    // Points into the map's own entry, so registering other types leaves it valid, while
    // registering this type again changes what it points to.
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const {
    const ComponentType* type = Find(name);
    // An unknown name answers null without logging, so reporting it is up to the caller.
    return type ? type->create() : nullptr;
}

bool TypeRegistry::Invoke(Component& component, const std::string& method) const {
    const ComponentType* type = Find(component.TypeName());
    if (type) {
        if (auto it = type->methods.find(method); it != type->methods.end()) {
            it->second(component);
            return true;
        }
    }
    Log::Error(std::string(component.TypeName()) + " has no method \"" + method + "\"");
    return false;
}

bool TypeRegistry::Invoke(Component& component, const std::string& method,
                          const std::string& argument) const {
    const ComponentType* type = Find(component.TypeName());
    if (type) {
        // Methods that take a text win; one registered without a parameter still runs, and the
        // argument is dropped.
        if (auto it = type->textMethods.find(method); it != type->textMethods.end()) {
            it->second(component, argument);
            return true;
        }
        if (auto it = type->methods.find(method); it != type->methods.end()) {
            it->second(component);
            return true;
        }
    }
    Log::Error(std::string(component.TypeName()) + " has no method \"" + method + "\"");
    return false;
}

std::vector<std::string> TypeRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_) names.push_back(name);
    return names;
}

bool MethodBinding::Invoke() const {
    Component* c = target.Get();
    // An unset or vanished target answers false silently; only a missing method is logged, by the
    // registry.
    if (!c || method.empty()) return false;
    return TypeRegistry::Instance().Invoke(*c, method);
}

bool MethodBinding::Invoke(const std::string& argument) const {
    Component* c = target.Get();
    if (!c || method.empty()) return false;
    return TypeRegistry::Instance().Invoke(*c, method, argument);
}

bool FieldIO<MethodBinding>::Read(const nlohmann::json& j, MethodBinding& out, const FieldReadContext& ctx) {
    // A null counts as read and leaves the binding as it was.
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        ctx.Error("expected {\"target\": path, \"method\": name}");
        return false;
    }
    out.method = j["method"].get<std::string>();
    if (j.contains("target")) return FieldIO<Ref<Component>>::Read(j["target"], out.target, ctx);
    return true;
}

}  // namespace eng
