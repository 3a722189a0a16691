#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class SceneObject;
class Transform;
class Collider;
struct Collision;

// Declares the type name a component is known by in templates and the registry.
#define ENG_COMPONENT(TypeNameLiteral)                                \
public:                                                               \
    static const char* StaticTypeName() { return TypeNameLiteral; }   \
    const char* TypeName() const override { return TypeNameLiteral; } \
                                                                      \
private:

// Behaviour attached to a scene object. The engine calls the hooks in the frame order:
// Awake when created (or first activated), OnEnable/OnDisable, Start on the first active frame,
// FixedUpdate per fixed step, Update, LateUpdate, OnDestroy before it goes.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const char* TypeName() const { return "Component"; }

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool HasAwoken() const { return awoken_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Work owned by this component (routines, subscriptions) registers how to end itself here;
    // it runs when the component is destroyed, before any of its fields go.
    void AddTeardown(std::function<void()> teardown) { teardowns_.push_back(std::move(teardown)); }

private:
    friend class SceneObject;
    friend class Scene;
    friend class TemplateBuilder;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunTeardown();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    std::vector<std::function<void()>> teardowns_;
};

}  // namespace eng
