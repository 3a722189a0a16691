/*
 * Moves a lent tool by tween or by direct placement; Take must come first, since the motions do
 * nothing without a tool.
 */
#include "game/cleaning/stage/ToolMover.h"

#include "engine/tween/Tweens.h"

namespace game {

void ToolMover::Take(const eng::Ref<eng::SceneObject>& tool, const glm::vec3& rest) {
    tool_ = tool;
    rest_ = rest;
    if (eng::SceneObject* object = tool_.Get()) {
        object->SetActive(false);
        // With rest x at 2, the tool waits at x 17.
        object->GetTransform().SetPosition(rest_ + glm::vec3(SlideDistance, 0, 0));
    }
}

void ToolMover::SlideIn(std::function<void()> arrived) {
    eng::SceneObject* object = tool_.Get();
    // With no tool, `arrived` is dropped and never runs.
    if (!object) return;
    object->SetActive(true);
    // Kept so that CancelSlideIn can kill this tween.
    slideIn_ = &eng::Tweens::Move(object->GetTransform(), rest_, SlideSeconds).OnComplete(std::move(arrived));
}

void ToolMover::CancelSlideIn() {
    if (eng::Tween* slide = slideIn_.Get()) slide->Kill();
    slideIn_.Reset();
}

void ToolMover::SlideOut() {
    if (eng::SceneObject* object = tool_.Get()) {
        eng::Transform& t = object->GetTransform();
        // Starts from wherever the last stroke left the tool; CancelSlideIn does not reach this
        // tween.
        eng::Tweens::Move(t, t.Position() + glm::vec3(-SlideDistance, 0, 0), SlideSeconds);
    }
}

void ToolMover::ReturnToRest() {
    if (eng::SceneObject* object = tool_.Get()) object->GetTransform().SetPosition(rest_);
}

void ToolMover::StepTo(const glm::vec3& step, float z) {
    if (eng::SceneObject* object = tool_.Get()) {
        eng::Transform& t = object->GetTransform();
        const glm::vec3 p = t.Position();
        // x and y accumulate, while z is absolute.
        t.SetPosition({p.x + step.x, p.y + step.y, z});
    }
}

}  // namespace game
