#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace eng {

Component::~Component() {
    MarkDead();
    RunTeardown();
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || owner_->building_ || !owner_->ActiveInHierarchy()) return;
    if (enabled) {
        RunEnable();
    } else {
        RunDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RunEnable() {
    if (enabledCalled_) return;
    enabledCalled_ = true;
    OnEnable();
}

void Component::RunDisable() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

void Component::RunTeardown() {
    auto teardowns = std::move(teardowns_);
    teardowns_.clear();
    for (auto& t : teardowns) t();
}

}  // namespace eng
