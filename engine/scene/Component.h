#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/FrameLoop.h"

namespace eng {

class ComponentLists;
class Scene;
class SceneObject;
class Transform;
class Collider;
struct Collision;

// Declares the type name a component is known by in templates and the registry.
// clang-format off
#define ENG_COMPONENT(TypeNameLiteral)                                \
public:                                                               \
    static const char* StaticTypeName() { return TypeNameLiteral; }   \
    const char* TypeName() const override { return TypeNameLiteral; } \
                                                                      \
private:
// clang-format on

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
    // The base steps do nothing; a component that does not override one stops being called for
    // it after the first time.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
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

  protected:
    // The engine's own kinds join the scene's lists of their kind while they are enabled
    // (`lists.Of<Renderer>().Add(*this)`); a kind that overrides these calls its base first.
    virtual void JoinLists(ComponentLists& /*lists*/) {}
    virtual void LeaveLists(ComponentLists& /*lists*/) {}

  private:
    friend class SceneObject;
    friend class Scene;
    friend class TemplateBuilder;
    friend class FrameLoop;

    void RunAwake();
    void RunEnable();
    void RunDisable();
    void RunTeardown();
    void JoinScene();
    void LeaveScene();
    void NoCodeFor(FramePhase phase);

    SceneObject* owner_ = nullptr;
    // The scene whose lists hold this component while it is enabled.
    Scene* listedIn_ = nullptr;
    uint8_t listedPhases_ = 0;
    uint8_t unusedPhases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    std::vector<std::function<void()>> teardowns_;
};

}  // namespace eng
