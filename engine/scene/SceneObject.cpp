/*
 * Keeps the scene tree consistent: which node owns which, how siblings are ordered and when
 * components wake. A parent or the scene owns each attached node through a unique_ptr, while
 * parent_ and scene_ are plain back pointers that must be updated with every move. Effective
 * activity is computed by walking up the parents, so a change is pushed down to components only
 * when that result changes. While building_ is set nothing is pushed, and whoever set it must wake
 * the components later.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeOrder.h"

namespace eng {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    MarkDead();
    // Components go before children so none of them sees a half-destroyed subtree.
    for (auto& c : components_) c->MarkDead();
    // By now every component is marked, so a destructor that reaches a sibling component finds it
    // marked too.
    components_.clear();
    children_.clear();
}

// Persistence is a property of the root, so a child shares its root's answer; without a scene the
// answer is false.
bool SceneObject::IsPersistent() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return scene_ && scene_->IsPersistentRoot(root);
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

// Under an inactive parent only the flag changes. The components hear of it when the parent
// becomes active and PropagateActiveChange reaches this object.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    activeSelf_ = active;
    if (parentActive && !building_) PropagateActiveChange(active);
}

// Both loops use indices and reread the size because the callbacks may add components or children,
// which would invalidate iterators.
void SceneObject::PropagateActiveChange(bool nowActive) {
    // Components are told before children, parents before descendants.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            if (!c->awoken_) c->RunAwake();
            if (c->enabled_) c->RunEnable();
        } else {
            c->RunDisable();
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        SceneObject* child = children_[i].get();
        // A child switched off by its own flag was inactive before and stays so, hence its whole
        // subtree is skipped.
        if (child->activeSelf_) child->PropagateActiveChange(nowActive);
    }
}

// The component is owned and listed before it wakes, so its awake code can already find it through
// the object. On an inactive or building object waking is left to PropagateActiveChange or the
// template builder.
Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    if (!building_ && ActiveInHierarchy()) {
        raw->RunAwake();
        // The awake code may have destroyed the component, so it is checked again before being
        // enabled.
        if (raw->IsAlive() && raw->enabled_) raw->RunEnable();
    }
    return raw;
}

// Hands ownership to the caller, or returns null if the object is not a direct child. scene_ keeps
// its old value, which the caller must update.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    TreeOrder::StructureChanged();
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values and activity depend on the old parent, so they are read before the object is
    // detached.
    glm::vec3 worldPos = transform_.Position();
    glm::quat worldRot = transform_.Rotation();
    glm::vec3 worldScale = transform_.LossyScale();
    bool wasActive = ActiveInHierarchy();

    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        owned = parent_->DetachChild(this);
    } else if (scene_) {
        owned = scene_->DetachRoot(this);
    }
    // Without an owner to take it from, the object is left where it was.
    if (!owned) return;
    if (newParent) {
        owned->parent_ = newParent;
        owned->SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
    } else if (scene_) {
        scene_->AdoptRoot(std::move(owned));
    }
    TreeOrder::Moved();
    transform_.MarkDirty();
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->transform_.LossyScale() : glm::vec3(1);
        // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. On
        // an axis where the parent's scale is 0 the world value is used, avoiding a division by
        // zero.
        transform_.SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                  parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z});
    }
    bool nowActive = ActiveInHierarchy();
    // Only a move between active and inactive parents is reported; moving an active object below
    // an inactive one disables its components.
    if (wasActive != nowActive && activeSelf_ && !building_) PropagateActiveChange(nowActive);
}

// A root needs scene_ to be set, since its siblings are the scene's roots_.
int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index is the final position, counted after removal: moving A to 2 in A, B, C, D gives B, C,
// A, D. Out-of-range values are clamped to the ends.
void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int current = SiblingIndex();
    if (current < 0) return;
    int last = static_cast<int>(list.size()) - 1;
    index = std::clamp(index, 0, last);
    if (index == current) return;
    std::unique_ptr<SceneObject> owned = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(owned));
    TreeOrder::Moved();
}

// The stored index holds only while its stamp equals the current structure number. An object with
// neither parent nor scene has no list to search and gets 0, unstamped.
int SceneObject::CachedSiblingIndex() const {
    const uint64_t now = TreeOrder::Structure();
    if (siblingIndexAt_ == now) return siblingIndex_;
    if (!parent_ && !scene_) return 0;
    // Reading one index numbers all the siblings at once.
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->siblingIndex_ = static_cast<int>(i);
        list[i]->siblingIndexAt_ = now;
    }
    return siblingIndex_;
}

void SceneObject::SetAsLastSibling() {
    // Far larger than a real list, so the clamp turns it into the last index.
    SetSiblingIndex(1 << 30);
}

// Empty parts are skipped, so an empty path returns this object and "Panel//Button" equals
// "Panel/Button". Each step takes the first child of that name and does not go back to try a later
// namesake.
SceneObject* SceneObject::FindChild(const std::string& path) const {
    const SceneObject* node = this;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const SceneObject* next = nullptr;
            for (const auto& child : node->children_) {
                if (child->name_ == part) {
                    next = child.get();
                    break;
                }
            }
            node = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// The walk starts at the parent, so an object is not its own child; SetParent tests for that case
// separately.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace eng
