/*
 * Turns three hint objects into a direction and two x limits, then moves the slider between them.
 * Start must succeed before FixedUpdate passes any step on to Advance. Positions are local
 * throughout, so the hints and the slider have to share one parent space for the limits to fit.
 */
#include "game/cleaning/obstacles/TavrinMoveLeftRight.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "game/cleaning/obstacles/LevelRunning.h"
#include "game/core/constants/AppConstant.h"
#include "game/core/utils/WaitTime.h"
#include "game/dialog/notice/NoticeComponent.h"

namespace game {

void TavrinMoveLeftRight::Start() {
    eng::SceneObject* left = leftHint.Get();
    eng::SceneObject* centre = centerHint.Get();
    eng::SceneObject* right = rightHint.Get();
    if (!left || !centre || !right) {
        // A level authoring fault: the slider stays where the template put it, and whoever plays
        // the level is told.
        eng::Log::Warning("TavrinMoveLeftRight on " + GetSceneObject().Name() + ": lack hint");
        NoticeComponent::CreateAndPopYes(LackHintNotice, nullptr);
        return;
    }
    const glm::vec3 d = right->GetTransform().LocalPosition() - left->GetTransform().LocalPosition();
    if (eng::SceneObject* line =
            eng::Instantiate(AppConstant::GamePrefix() + RailPath, GetSceneObject().Parent())) {
        eng::Transform& transform = line->GetTransform();
        transform.SetLocalPosition({0, 0, 0});
        // The rail is stretched by the x distance alone: hints 14.6 units apart give a scale of 2.
        transform.SetLocalScale({RailScale(d.x), 1, 1});
        rail.Reset(line);
    }
    left->SetActive(false);
    centre->SetActive(false);
    right->SetActive(false);
    const float length = glm::length(d);
    // Hints at the same place give a zero direction instead of a division by zero.
    moveDir = length > 0 ? d / length : glm::vec3(0);
    // Each limit lies half an item inside its hint, so the slider's edge turns there, not its
    // middle: a right hint at 3 with width 1 gives 2.5.
    rightHintPosX = right->GetTransform().LocalPosition().x - itemWidth * 0.5f;
    leftHintPosX = left->GetTransform().LocalPosition().x + itemWidth * 0.5f;
    if (reverse) moveSpeed = -std::fabs(moveSpeed);
    ready_ = true;
}

float TavrinMoveLeftRight::WaitAt(const eng::SceneObject* hint) {
    const WaitTime* wait = hint ? hint->GetComponent<WaitTime>() : nullptr;
    return wait ? wait->time : 0.0f;
}

void TavrinMoveLeftRight::FixedUpdate() {
    if (ready_ && !stopped && LevelIsRunning()) Advance(eng::Time::FixedDeltaTime);
}

void TavrinMoveLeftRight::Advance(float step) {
    // The step that uses up the wait is spent standing too; movement resumes on the next one.
    if (waitTime > 0) {
        waitTime -= step;
        return;
    }
    eng::Transform& transform = GetTransform();
    const glm::vec3 from = transform.LocalPosition();
    // y and z move with the speed before this step's turn.
    glm::vec3 to = from + moveDir * (step * moveSpeed);
    const float centreX = centerHint ? centerHint->GetTransform().LocalPosition().x : leftHintPosX;
    if (to.x > rightHintPosX) {
        // The sign is forced, not flipped, so a slider still beyond the limit keeps heading back.
        moveSpeed = -std::fabs(moveSpeed);
        waitTime = WaitAt(rightHint.Get());
        // Mirrors the overshoot at the limit: with the limit at 2.5, a step to 2.6 lands on 2.4.
        to.x = 2 * rightHintPosX - to.x;
    } else if (to.x < leftHintPosX) {
        moveSpeed = std::fabs(moveSpeed);
        waitTime = WaitAt(leftHint.Get());
        to.x = 2 * leftHintPosX - to.x;
    } else if ((to.x > centreX && from.x < centreX) || (to.x < centreX && from.x > centreX)) {
        waitTime = WaitAt(centerHint.Get());
    }
    transform.SetLocalPosition(to);
}

}  // namespace game
