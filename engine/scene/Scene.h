#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameTimes.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentLists.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class Template;

// What a walk of the tree does after visiting an object.
enum class WalkStep { Into, Over, Stop };

// The live world: the loaded scene's objects plus the persistent ones, the destroys, the finders
// and the lists of enabled components by kind. The frame loop and the scene switches are parts
// of their own (Loop(), and the loader behind LoadScene). There is one scene per engine run,
// reached through eng::Services.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- objects
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Destroys a scene object (with its subtree) or a component at the end of the frame, or once
    // the delay in scaled seconds has passed.
    void Destroy(Object* target, float delaySeconds = 0);
    void DestroyImmediate(Object* target);
    // The object's root survives scene switches.
    void DontDestroyOnLoad(SceneObject* object);
    bool IsPersistentRoot(const SceneObject* root) const;

    // ---- finders (they search the tree: for look-ups, not for every frame)
    // Active objects by name, or by path from a root ("Canvas/Panel/Button").
    SceneObject* Find(const std::string& nameOrPath) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](SceneObject& o, int) {
            found = o.GetComponent<T>();
            return found ? WalkStep::Stop : WalkStep::Into;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](SceneObject& o, int) {
            for (const auto& c : o.Components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            }
            return WalkStep::Into;
        });
        return out;
    }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // Every object in tree order, roots first (for debugging and tests).
    std::string DumpHierarchy(bool includeHidden = false) const;
    // The one walk of the tree: roots in order, each object before its children; inactive
    // objects (and what lies below them) are passed over unless includeInactive. fn(object,
    // depth) answers whether to go into the object's children, past them, or stop.
    template <class Fn>
    void Walk(bool includeInactive, Fn&& fn) const {
        for (const auto& root : roots_) {
            if (WalkFrom(*root, 0, includeInactive, fn) == WalkStep::Stop) return;
        }
    }

    // Enabled components by kind, kept as they are enabled and disabled (see ComponentLists).
    ComponentLists& Lists() { return lists_; }

    // ---- scenes ("Scenes/<name>" templates)
    const std::string& SceneName() const { return sceneName_; }
    // Replaces the scene at the end of the frame.
    void LoadScene(const std::string& name) { loader_.Load(name); }
    // Prepares the scene over the next frames, then replaces the old one at the end of a frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name) { return loader_.LoadAsync(name); }
    // Builds a scene from its template right now (boot and tests).
    bool LoadSceneNow(const std::string& name) { return loader_.LoadNow(name); }
    void SetSceneLoadedListener(std::function<void(const std::string&)> listener) {
        sceneLoaded_ = std::move(listener);
    }
    // Drops every cached asset nothing holds any more (Resources::UnloadUnused). Asked for while
    // a scene switch tears the old scene down, it runs once that scene's objects are all freed,
    // before the next scene is built: what only the old scene used goes then, not one scene
    // later, and the templates the next scene nests that a background load prepared stay.
    void UnloadUnusedAssets();

    // ---- frame
    FrameLoop& Loop() { return loop_; }
    void AddHook(FrameHook* hook, int order) { loop_.AddHook(hook, order); }
    void RemoveHook(FrameHook* hook) { loop_.RemoveHook(hook); }
    void Step(float realSeconds) { loop_.Step(realSeconds); }
    // Where the last Step's time went.
    const FrameTimes& LastFrameTimes() const { return loop_.LastFrameTimes(); }
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Destroys every object, persistent ones included (engine shutdown).
    void Clear();

  private:
    friend class SceneObject;
    friend class TemplateBuilder;
    friend class FrameLoop;
    friend class SceneLoader;

    struct PendingDestroy {
        Ref<Object> target;
        float dueTime;
    };

    template <class Fn>
    static WalkStep WalkFrom(SceneObject& object, int depth, bool includeInactive, Fn& fn) {
        if (!includeInactive && !object.ActiveSelf()) return WalkStep::Over;
        const WalkStep step = fn(object, depth);
        if (step != WalkStep::Into) return step;
        for (size_t i = 0; i < object.children_.size(); ++i) {
            if (WalkFrom(*object.children_[i], depth + 1, includeInactive, fn) == WalkStep::Stop)
                return WalkStep::Stop;
        }
        return WalkStep::Into;
    }

    std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);
    void AdoptRoot(std::unique_ptr<SceneObject> root);
    // The end of the frame: due destroys, then background loads and the scene switch.
    void FinishFrame();
    void RunDestroys();
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void NotifyDestroy(SceneObject* object);
    void SwitchTo(const std::string& name, const Template& scene);
    // Every component of an active object that is enabled, in tree order (for the rare
    // broadcasts, not for frames).
    std::vector<Ref<Component>> LiveComponents() const;

    // Declared first so that they go last: the objects leave them as they are destroyed.
    ComponentLists lists_;
    FrameLoop loop_{*this};
    SceneLoader loader_{*this};
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<const SceneObject*> persistentRoots_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::string sceneName_;
    std::function<void(const std::string&)> sceneLoaded_;
    bool tearingDown_ = false;
    bool unloadAfterTeardown_ = false;
};

}  // namespace eng
