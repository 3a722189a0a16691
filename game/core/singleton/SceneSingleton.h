#pragma once
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Services.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Base of every manager: one live instance per T for the whole run, reached through
// T::Instance(). T derives from SceneSingleton<T> and declares ENG_COMPONENT.
//
// The first instance wins. A copy that a scene brings along later removes its own object, so a
// scene may carry its managers for editing without doubling them at run time.
template <class T>
class SceneSingleton : public eng::Component {
  public:
    // The live instance, created on a hidden persistent object on first use. An instance a scene
    // brings along registers itself when it wakes, so there is nothing to search for. Answers none
    // only when no scene exists yet, which is a boot-order mistake: a wiring error.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        eng::Scene* scene = eng::Services::Require<eng::Scene>(
            std::string("SceneSingleton: no scene to hold ") + T::StaticTypeName());
        if (!scene) return nullptr;
        eng::SceneObject* holder = scene->CreateObject(T::StaticTypeName());
        holder->SetHiddenInHierarchy(true);
        scene->DontDestroyOnLoad(holder);
        // Awake runs inside AddComponent and registers the new instance.
        T* created = holder->template AddComponent<T>();
        _instance.Reset(created);
        return created;
    }

    // The live instance if there is one, never creating it: for code that runs while a scene is
    // torn down (where no object may be added) or that only acts on a manager already in use.
    static T* Existing() { return _instance.Get(); }

    // A manager's one-time set-up; runs right after its instance is registered.
    virtual void SingletonInit() {}

    // Registration must not be skipped by a manager's own Awake, so managers set up in
    // SingletonInit instead.
    void Awake() final {
        T* self = static_cast<T*>(this);
        eng::SceneObject& holder = GetSceneObject();
        eng::Scene* scene = holder.GetScene();
        T* live = _instance.Get();
        if (live && live != self) {
            // Checked before marking persistent: a copy nested in a scene object must not make
            // that object's root outlive its scene on the way out.
            if (scene) scene->Destroy(&holder);
            return;
        }
        if (scene) scene->DontDestroyOnLoad(&holder);
        _instance.Reset(self);
        SingletonInit();
    }

  private:
    static inline eng::Ref<T> _instance;
};

}  // namespace game
