#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/DriverTime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
// Past this many fixed steps in one frame the simulation gives up catching up.
constexpr int MaxFixedStepsPerFrame = 5;
}  // namespace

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
        raw->scene_ = parent->scene_ ? parent->scene_ : this;
        parent->children_.push_back(std::move(object));
    } else {
        AdoptRoot(std::move(object));
    }
    return raw;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->parent_ = nullptr;
    root->SetSceneRecursive(this);
    roots_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    auto p = std::find(persistentRoots_.begin(), persistentRoots_.end(), root);
    if (p != persistentRoots_.end()) persistentRoots_.erase(p);
    return owned;
}

void Scene::Destroy(Object* target, float delaySeconds) {
    if (!target || !target->IsAlive()) return;
    if (delaySeconds <= 0) {
        if (auto* object = dynamic_cast<SceneObject*>(target)) object->destroyQueued_ = true;
    }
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
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (!c->IsAlive()) continue;
        c->RunDisable();
        if (c->awoken_) c->OnDestroy();
        c->MarkDead();
        c->RunTeardown();
    }
    for (size_t i = 0; i < object->children_.size(); ++i) NotifyDestroy(object->children_[i].get());
    object->MarkDead();
}

void Scene::DestroyObjectNow(SceneObject* object) {
    NotifyDestroy(object);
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
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void Scene::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object;
    while (root->parent_) root = root->parent_;
    if (!IsPersistentRoot(root)) persistentRoots_.push_back(root);
}

bool Scene::IsPersistentRoot(const SceneObject* root) const {
    return std::find(persistentRoots_.begin(), persistentRoots_.end(), root) != persistentRoots_.end();
}

SceneObject* Scene::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        size_t slash = nameOrPath.find('/');
        std::string rootName = nameOrPath.substr(0, slash);
        for (const auto& root : roots_) {
            if (root->Name() != rootName || !root->ActiveInHierarchy()) continue;
            SceneObject* found = root->FindChild(nameOrPath.substr(slash + 1));
            if (found && found->ActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    std::function<SceneObject*(SceneObject*)> search = [&](SceneObject* o) -> SceneObject* {
        if (!o->ActiveSelf()) return nullptr;
        if (o->Name() == nameOrPath) return o;
        for (const auto& child : o->Children()) {
            if (SceneObject* f = search(child.get())) return f;
        }
        return nullptr;
    };
    for (const auto& root : roots_) {
        if (SceneObject* f = search(root.get())) return f;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject*)> search = [&](SceneObject* o) {
        if (!o->ActiveSelf()) return;
        if (o->Tag() == tag) out.push_back(o);
        for (const auto& child : o->Children()) search(child.get());
    };
    for (const auto& root : roots_) search(root.get());
    return out;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::string Scene::DumpHierarchy(bool includeHidden) const {
    std::string out;
    std::function<void(const SceneObject*, int)> dump = [&](const SceneObject* o, int depth) {
        if (o->HiddenInHierarchy() && !includeHidden) return;
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + o->Name();
        if (!o->ActiveSelf()) out += " (inactive)";
        for (const auto& c : o->Components()) out += std::string(" [") + c->TypeName() + "]";
        out += "\n";
        for (const auto& child : o->Children()) dump(child.get(), depth + 1);
    };
    for (const auto& root : roots_) dump(root.get(), 0);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Scene::LoadScene(const std::string& name) {
    pendingScene_ = name;
    pendingSceneTemplate_.reset();
}

std::shared_ptr<SceneLoad> Scene::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    loads_.push_back(load);
    return load;
}

bool Scene::LoadSceneNow(const std::string& name) {
    auto scene = Resources::Load<Template>("Scenes/" + name);
    if (!scene) return false;
    SwitchTo(name, scene);
    return true;
}

void Scene::AdvanceLoads() {
    // One step per frame: read and parse the scene, then preload the templates it nests, then
    // wait for activation.
    for (auto it = loads_.begin(); it != loads_.end();) {
        SceneLoad& load = **it;
        auto scene = Resources::Load<Template>("Scenes/" + load.sceneName);
        if (!scene) {
            load.failed = true;
            load.isDone = true;
            it = loads_.erase(it);
            continue;
        }
        if (load.progress < 0.9f) {
            size_t total = scene->NestedTemplates().size() + 1;
            size_t done = 1;
            for (const std::string& nested : scene->NestedTemplates()) {
                bool cached = Resources::IsCached<Template>(nested);
                if (!cached) {
                    Resources::Load<Template>(nested);
                    ++done;
                    break;
                }
                ++done;
            }
            load.progress = std::min(0.9f, 0.9f * static_cast<float>(done) / static_cast<float>(total));
            if (done >= total) load.progress = 0.9f;
            ++it;
            continue;
        }
        if (!load.allowSceneActivation) {
            ++it;
            continue;
        }
        SwitchTo(load.sceneName, scene);
        load.progress = 1;
        load.isDone = true;
        it = loads_.erase(it);
    }
}

void Scene::SwitchTo(const std::string& name, const std::shared_ptr<Template>& scene) {
    // Persistent roots stay, everything else goes.
    for (size_t i = roots_.size(); i-- > 0;) {
        if (i < roots_.size() && !IsPersistentRoot(roots_[i].get())) DestroyObjectNow(roots_[i].get());
    }
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& p) { return !p.target; }),
                           pendingDestroys_.end());
    ForEachHook([](FrameHook* h) { h->OnSceneUnloaded(); });
    sceneName_ = name;
    TemplateBuilder::BuildScene(*this, *scene);
    if (sceneLoaded_) sceneLoaded_(name);
}

// ---------------------------------------------------------------------------------------------
// Frame

void Scene::AddHook(FrameHook* hook, int order) {
    RemoveHook(hook);
    auto at = std::find_if(hooks_.begin(), hooks_.end(), [&](const HookEntry& e) { return e.order > order; });
    hooks_.insert(at, HookEntry{hook, order});
}

void Scene::RemoveHook(FrameHook* hook) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [&](const HookEntry& e) { return e.hook == hook; }),
                 hooks_.end());
}

void Scene::CollectLive(std::vector<Ref<Component>>& out) const {
    out.clear();
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        if (!o->ActiveSelf()) return;
        for (const auto& c : o->Components()) {
            if (c->Enabled()) out.emplace_back(c.get());
        }
        for (const auto& child : o->Children()) walk(child.get());
    };
    for (const auto& root : roots_) walk(root.get());
}

void Scene::Step(float realSeconds) {
    const int64_t begin = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAtBegin = DriverTime::TotalNanoseconds();
    Time::BeginFrame(realSeconds);
    ForEachHook([](FrameHook* h) { h->EarlyUpdate(); });

    // Fixed steps: physics and contacts, then FixedUpdate, 0.02 s of scaled time each.
    float& accumulator = Time::FixedTimeAccumulator();
    accumulator += Time::DeltaTime();
    int steps = 0;
    while (accumulator >= Time::FixedDeltaTime - 1e-6f && steps < MaxFixedStepsPerFrame) {
        accumulator -= Time::FixedDeltaTime;
        ++steps;
        ForEachHook([](FrameHook* h) { h->FixedStep(); });
        CollectLive(scratch_);
        for (auto& ref : scratch_) {
            Component* c = ref.Get();
            if (c && c->started_ && c->IsActiveAndEnabled()) c->FixedUpdate();
        }
    }
    if (steps == MaxFixedStepsPerFrame && accumulator > Time::FixedDeltaTime) accumulator = 0;

    // Start runs on a component's first active frame, before its first Update.
    CollectLive(scratch_);
    auto live = scratch_;
    for (auto& ref : live) {
        Component* c = ref.Get();
        if (c && !c->started_ && c->awoken_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    for (auto& ref : live) {
        Component* c = ref.Get();
        if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
    ForEachHook([](FrameHook* h) { h->AfterUpdate(); });
    CollectLive(scratch_);
    for (auto& ref : scratch_) {
        Component* c = ref.Get();
        if (c && c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    }
    const int64_t drawBegin = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAtDraw = DriverTime::TotalNanoseconds();
    ForEachHook([](FrameHook* h) { h->Render(); });
    const int64_t drawEnd = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAfterDraw = DriverTime::TotalNanoseconds();

    RunDestroys(true);
    AdvanceLoads();
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        auto scene = Resources::Load<Template>("Scenes/" + name);
        if (scene) {
            SwitchTo(name, scene);
        } else {
            Log::Error("cannot load scene \"" + name + "\"");
        }
    }
    ForEachHook([](FrameHook* h) { h->EndOfFrame(); });

    const int64_t end = DriverTime::ThreadCpuNanoseconds();
    const int64_t driverAtEnd = DriverTime::TotalNanoseconds();
    lastFrameTimes_.draw = (drawEnd - drawBegin) - (driverAfterDraw - driverAtDraw);
    lastFrameTimes_.driver = driverAtEnd - driverAtBegin;
    lastFrameTimes_.update = (end - begin) - lastFrameTimes_.draw - lastFrameTimes_.driver;
}

void Scene::RunDestroys(bool /*endOfFrame*/) {
    float now = Time::TimeSinceStart();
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
        if (Object* o = d.target.Get()) DestroyImmediate(o);
    }
}

void Scene::BroadcastPause(bool paused) {
    CollectLive(scratch_);
    auto live = scratch_;
    for (auto& ref : live) {
        if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationPause(paused);
    }
}

void Scene::BroadcastFocus(bool focused) {
    CollectLive(scratch_);
    auto live = scratch_;
    for (auto& ref : live) {
        if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationFocus(focused);
    }
}

void Scene::BroadcastQuit() {
    CollectLive(scratch_);
    auto live = scratch_;
    for (auto& ref : live) {
        if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationQuit();
    }
}

}  // namespace eng
