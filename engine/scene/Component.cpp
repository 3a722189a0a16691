/*
 * Takes a component through awake, enable, disable and destruction, with flags that turn repeated
 * calls into no-ops. RunEnable and RunDisable pair the OnEnable and OnDisable hooks with joining
 * and leaving the scene's frame loop and lists, and listedIn_ remembers which scene that was.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace eng {

Component::~Component() {
    MarkDead();
    RunTeardown();
    // Destroyed without being disabled first (its object was dropped outright).
    if (listedIn_) {
        listedIn_->Loop().Leave(*this);
        // LeaveLists would not do here: in a destructor a virtual call no longer reaches the
        // derived override.
        listedIn_->Lists().Forget(*this);
    }
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Kept even when the object is inactive or still being built, though no hook runs from here
    // then.
    enabled_ = enabled;
    if (!owner_ || owner_->building_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        RunEnable();
    } else {
        RunDisable();
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (enabledCalled_) return;
    enabledCalled_ = true;
    // Listed before OnEnable, so that an OnEnable that disables it again leaves the lists too.
    JoinScene();
    OnEnable();
}

void Component::RunDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    LeaveScene();
    OnDisable();
}

void Component::JoinScene() {
    Scene* scene = owner_ ? owner_->GetScene() : nullptr;
    if (!scene || listedIn_) return;
    listedIn_ = scene;
    scene->Loop().Join(*this);
    JoinLists(scene->Lists());
}

void Component::LeaveScene() {
    if (!listedIn_) return;
    Scene* scene = listedIn_;
    listedIn_ = nullptr;
    scene->Loop().Leave(*this);
    LeaveLists(scene->Lists());
}

// Reached from the base steps, so an override that calls its base marks the phase unused as well.
void Component::NoCodeFor(FramePhase phase) {
    unusedPhases_ |= static_cast<uint8_t>(phase);
    if (listedIn_) listedIn_->Loop().LeavePhase(*this, phase);
}

void Component::FixedUpdate() {
    NoCodeFor(FramePhase::FixedUpdate);
}
void Component::Update() {
    NoCodeFor(FramePhase::Update);
}
void Component::LateUpdate() {
    NoCodeFor(FramePhase::LateUpdate);
}

void Component::RunTeardown() {
    // Moved out first, so a teardown that adds another does not change the vector being walked.
    auto teardowns = std::move(teardowns_);
    teardowns_.clear();
    for (auto& t : teardowns) t();
}

}  // namespace eng
