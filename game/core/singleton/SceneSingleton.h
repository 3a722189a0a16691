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
    // The live instance, created on a hidden persistent object on first use. Answers none only
    // when no scene exists yet, which is a boot-order mistake and is logged.
    static T* Instance() {
        if (T* live = _instance.Get()) return live;
        eng::Scene* scene = eng::Services::Get<eng::Scene>();
        if (!scene) {
            eng::Log::Error(std::string("SceneSingleton: no scene to hold ") + T::StaticTypeName());
            return nullptr;
        }
        if (T* found = scene->template FindObjectOfType<T>()) {
            _instance.Reset(found);
            return found;
        }
        eng::SceneObject* holder = scene->CreateObject(T::StaticTypeName());
        holder->SetHiddenInHierarchy(true);
        scene->DontDestroyOnLoad(holder);
        // Awake runs inside AddComponent and registers the new instance.
        T* created = holder->template AddComponent<T>();
        _instance.Reset(created);
        return created;
    }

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
