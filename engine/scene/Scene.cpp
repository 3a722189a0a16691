/*
 * Owns the object tree and carries out every change of its lifetime: roots belong to roots_,
 * children to their parents. Destroys are either queued with a due time or run at once, and both
 * ways notify first, then detach and free. At the end of a frame the due destroys run before the
 * loader gets its turn. A scene switch removes the roots that are not persistent, lets the hooks
 * release what they hold, sweeps assets if that was asked for, and only then builds the next tree.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/TreeOrder.h"
#include "engine/time/Time.h"

namespace eng {

Scene::Scene() = default;

Scene::~Scene() {
    Clear();
}

void Scene::Clear() {
    while (!roots_.empty()) DestroyObjectNow(roots_.back().get());
    persistentRoots_.clear();
    pendingDestroys_.clear();
}

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(name);
    SceneObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // A child takes its parent's scene; this one is only the fallback for a parent that has
        // none.
        raw->scene_ = parent->scene_ ? parent->scene_ : this;
        parent->children_.push_back(std::move(object));
        TreeOrder::StructureChanged();
    } else {
        AdoptRoot(std::move(object));
    }
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->parent_ = nullptr;
    root->SetSceneRecursive(this);
    roots_.push_back(std::move(root));
    TreeOrder::StructureChanged();
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    TreeOrder::StructureChanged();
    // persistentRoots_ holds plain pointers, so the entry must go with the root or it would dangle
    // once the caller frees the object.
    auto p = std::find(persistentRoots_.begin(), persistentRoots_.end(), root);
    if (p != persistentRoots_.end()) persistentRoots_.erase(p);
    return owned;
}

void Scene::Destroy(Object* target, float delaySeconds) {
    if (!target || !target->IsAlive()) return;
    if (delaySeconds <= 0) {
        // Only a destroy without delay marks the object now; a delayed one leaves it unmarked
        // until its time comes.
        if (auto* object = dynamic_cast<SceneObject*>(target)) object->destroyQueued_ = true;
    }
    // The due time is in scaled time: a 2 s delay asked for at 10 s falls due at 12 s. A negative
    // delay counts as zero.
    pendingDestroys_.push_back({Ref<Object>(target), Time::TimeSinceStart() + std::max(0.0f, delaySeconds)});
}

void Scene::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        DestroyObjectNow(object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(component);
    }
}

void Scene::NotifyDestroy(SceneObject* object) {
    // Every component of the subtree hears OnDisable/OnDestroy while the whole subtree is still
    // intact, parents before children; only then does anything go.
    object->destroyQueued_ = true;
    // Counting by index and reading the size again each time keeps the loop valid if a handler
    // makes the list grow, which could invalidate iterators.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (!c->IsAlive()) continue;
        c->RunDisable();
        // OnDestroy pairs with awakening: a component that never awoke is disabled, marked dead
        // and torn down without hearing it.
        if (c->awoken_) c->OnDestroy();
        c->MarkDead();
        c->RunTeardown();
    }
    for (size_t i = 0; i < object->children_.size(); ++i) NotifyDestroy(object->children_[i].get());
    object->MarkDead();
}

void Scene::DestroyObjectNow(SceneObject* object) {
    NotifyDestroy(object);
    // Taking the object out of its owner's list first means the tree no longer contains it while
    // its destructor and those of its subtree run.
    std::unique_ptr<SceneObject> owned =
        object->parent_ ? object->parent_->DetachChild(object) : DetachRoot(object);
    owned.reset();
}

void Scene::DestroyComponentNow(Component* component) {
    SceneObject* owner = component->owner_;
    component->RunDisable();
    if (component->awoken_) component->OnDestroy();
    component->MarkDead();
    component->RunTeardown();
    auto& list = owner->components_;
    // Looked up only after the handlers have run, since they may have changed the list. Erasing
    // the entry frees the component.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void Scene::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // Persistence is kept per root, so marking a deep child keeps its whole tree. The check below
    // avoids a second entry for the same root.
    SceneObject* root = object;
    while (root->parent_) root = root->parent_;
    if (!IsPersistentRoot(root)) persistentRoots_.push_back(root);
}

bool Scene::IsPersistentRoot(const SceneObject* root) const {
    return std::find(persistentRoots_.begin(), persistentRoots_.end(), root) != persistentRoots_.end();
}

SceneObject* Scene::Find(const std::string& nameOrPath) const {
    // "Canvas/Panel/Button" splits into the root name "Canvas" and the path "Panel/Button" below
    // it. When several roots share the name, the search goes on to the next one if the first has
    // no active match.
    if (const size_t slash = nameOrPath.find('/'); slash != std::string::npos) {
        const std::string rootName = nameOrPath.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
            SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1));
            if (found && found->ActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    Walk(false, [&](SceneObject& o, int) {
        if (o.Name() != nameOrPath) return WalkStep::Into;
        found = &o;
        return WalkStep::Stop;
    });
    return found;
}

std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    Walk(false, [&](SceneObject& o, int) {
        if (o.Tag() == tag) out.push_back(&o);
        return WalkStep::Into;
    });
    return out;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    auto all = FindAllWithTag(tag);
    // The walk collects in tree order, so the front is the topmost match.
    return all.empty() ? nullptr : all.front();
}

std::string Scene::DumpHierarchy(bool includeHidden) const {
    std::string out;
    Walk(true, [&](SceneObject& o, int depth) {
        // Over leaves out the hidden object's children as well, even those not hidden themselves.
        if (o.HiddenInHierarchy() && !includeHidden) return WalkStep::Over;
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + o.Name();
        if (!o.ActiveSelf()) out += " (inactive)";
        for (const auto& c : o.Components()) out += std::string(" [") + c->TypeName() + "]";
        out += "\n";
        return WalkStep::Into;
    });
    return out;
}

std::vector<Ref<Component>> Scene::LiveComponents() const {
    std::vector<Ref<Component>> out;
    Walk(false, [&](SceneObject& o, int) {
        for (const auto& c : o.Components()) {
            if (c->Enabled()) out.emplace_back(c.get());
        }
        return WalkStep::Into;
    });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scenes and the end of the frame

void Scene::UnloadUnusedAssets() {
    // During a teardown the old objects still hold their assets, so the request is only noted and
    // SwitchTo carries it out afterwards.
    if (tearingDown_) {
        unloadAfterTeardown_ = true;
        return;
    }
    const int dropped = Resources::UnloadUnused();
    Log::Info("Scene: " + std::to_string(dropped) + " unused assets unloaded");
}

void Scene::SwitchTo(const std::string& name, const Template& scene) {
    // Persistent roots stay, everything else goes.
    tearingDown_ = true;
    // Goes from the back so that erasing a root does not shift those still to visit. The bounds
    // check is needed because a destroy handler may remove further roots and leave i past the end.
    for (size_t i = roots_.size(); i-- > 0;) {
        if (i < roots_.size() && !IsPersistentRoot(roots_[i].get())) DestroyObjectNow(roots_[i].get());
    }
    tearingDown_ = false;
    // Entries whose targets went with the old scene are dropped; delayed destroys of persistent
    // objects stay queued.
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !p.target; });
    // The frame hooks let go of what they kept of the old scene (the renderers' last batches)
    // before its assets are swept.
    loop_.NotifySceneUnloaded();
    if (unloadAfterTeardown_) {
        unloadAfterTeardown_ = false;
        // The next scene's own template is its caller's; the ones it nests may be held by the
        // cache alone, prepared by a background load.
        std::vector<std::shared_ptr<Template>> nested;
        for (const std::string& path : scene.NestedTemplates()) {
            // The cache check keeps this from loading anything new. The pointers in nested live
            // until the end of the block, so these templates count as held during the sweep.
            if (Resources::IsCached<Template>(path)) nested.push_back(Resources::Load<Template>(path));
        }
        UnloadUnusedAssets();
    }
    // The name is set before building, so code that runs during the build already reads the new
    // one.
    sceneName_ = name;
    TemplateBuilder::BuildScene(*this, scene);
    if (sceneLoaded_) sceneLoaded_(name);
}

void Scene::FinishFrame() {
    RunDestroys();
    loader_.EndOfFrame();
}

void Scene::RunDestroys() {
    float now = Time::TimeSinceStart();
    // Due entries are moved to a separate list before anything is destroyed, because destroy
    // handlers may call Destroy and append to pendingDestroys_, which would break the iteration.
    // What they queue waits for the next frame's pass, even with no delay.
    std::vector<PendingDestroy> due;
    for (auto it = pendingDestroys_.begin(); it != pendingDestroys_.end();) {
        if (!it->target) {
            it = pendingDestroys_.erase(it);
        } else if (it->dueTime <= now + 1e-6f) {
            due.push_back(*it);
            it = pendingDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) {
        // Asked again for each entry, since an earlier destroy in this batch may have taken the
        // target with its parent.
        if (Object* o = d.target.Get()) DestroyImmediate(o);
    }
}

void Scene::BroadcastPause(bool paused) {
    // Works on a list of references gathered beforehand, so handlers may change the tree. Each
    // reference is checked just before its call, which skips components destroyed by an earlier
    // handler.
    for (auto& ref : LiveComponents()) {
        if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationPause(paused);
    }
}

void Scene::BroadcastFocus(bool focused) {
    for (auto& ref : LiveComponents()) {
        if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationFocus(focused);
    }
}

void Scene::BroadcastQuit() {
    for (auto& ref : LiveComponents()) {
        if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationQuit();
    }
}

}  // namespace eng
