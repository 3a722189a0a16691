#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameTimes.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/SceneObject.h"

namespace eng {

class Template;

// A scene load in progress. Progress runs from 0 to 0.9 while the scene's data is read and
// prepared, and reaches 1 when the scene has replaced the old one.
struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    // While false the prepared scene waits at 0.9 (a loading screen can hold it).
    bool allowSceneActivation = true;
};

// The live world: the loaded scene's objects plus the persistent ones, the frame loop, destroys
// and scene switches. There is one scene per engine run, reached through eng::Services.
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

    // Active objects by name, or by path from a root ("Canvas/Panel/Button").
    SceneObject* Find(const std::string& nameOrPath) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    std::vector<SceneObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
    // Every object in tree order, roots first (for debugging and tests).
    std::string DumpHierarchy(bool includeHidden = false) const;

    // ---- scenes ("Scenes/<name>" templates)
    const std::string& SceneName() const { return sceneName_; }
    // Replaces the scene at the end of the frame.
    void LoadScene(const std::string& name);
    // Prepares the scene over the next frames, then replaces the old one at the end of a frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Builds a scene from its template right now (boot and tests).
    bool LoadSceneNow(const std::string& name);
    void SetSceneLoadedListener(std::function<void(const std::string&)> listener) {
        sceneLoaded_ = std::move(listener);
    }

    // ---- frame
    void AddHook(FrameHook* hook, int order);
    void RemoveHook(FrameHook* hook);
    void Step(float realSeconds);
    // Where the last Step's time went.
    const FrameTimes& LastFrameTimes() const { return lastFrameTimes_; }
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Destroys every object, persistent ones included (engine shutdown).
    void Clear();

    // ---- used by SceneObject and the template builder
    std::unique_ptr<SceneObject> DetachRoot(SceneObject* root);
    void AdoptRoot(std::unique_ptr<SceneObject> root);
    std::vector<std::unique_ptr<SceneObject>>& RootList() { return roots_; }

private:
    struct PendingDestroy {
        Ref<Object> target;
        float dueTime;
    };
    struct HookEntry {
        FrameHook* hook;
        int order;
    };

    void CollectLive(std::vector<Ref<Component>>& out) const;
    void RunDestroys(bool endOfFrame);
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void NotifyDestroy(SceneObject* object);
    void AdvanceLoads();
    void SwitchTo(const std::string& name, const std::shared_ptr<Template>& scene);
    template <class Fn>
    void ForEachHook(Fn&& fn) {
        auto snapshot = hooks_;
        for (auto& h : snapshot) fn(h.hook);
    }

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<const SceneObject*> persistentRoots_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<HookEntry> hooks_;
    std::vector<Ref<Component>> scratch_;
    FrameTimes lastFrameTimes_;
    std::string sceneName_;
    std::string pendingScene_;
    std::shared_ptr<Template> pendingSceneTemplate_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::function<void(const std::string&)> sceneLoaded_;
};

}  // namespace eng
