#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// The result view's multiplier pointer: the indicator slides to and fro along a bar of seven
// slots, bouncing off both ends, and where it stands picks the multiplier of the video claim.
// The centre slot pays the most, the ends the least (x2 x3 x4 x5 x4 x3 x2 with the defaults).
class TavrinMultiAnim : public eng::Component {
    ENG_COMPONENT("TavrinMultiAnim")
  public:
    // A half bar holds three and a half slots: half the centre one and three more.
    static constexpr float HalfBarCells = 3.5f;

    // Units per second; its sign is the current direction.
    float moveSpeed = 400;
    // Moved in its parent's local space.
    eng::Ref<eng::SceneObject> indicator;
    glm::vec3 moveDir{1, 0, 0};
    // The ends of the bar, local x.
    float rightHintPosX = 264;
    float leftHintPosX = -264;
    bool stopped = false;
    // Width of one slot, from the right end when the pointer starts.
    float cell = 0;

    static void Reflect(auto& t) {
        t.Field("moveSpeed", &TavrinMultiAnim::moveSpeed);
        t.Field("indicator", &TavrinMultiAnim::indicator);
        t.Field("moveDir", &TavrinMultiAnim::moveDir);
        t.Field("rightHintPosX", &TavrinMultiAnim::rightHintPosX);
        t.Field("leftHintPosX", &TavrinMultiAnim::leftHintPosX);
    }

    void Awake() override;
    void Start() override;
    void Update() override;

    // One frame's move of the pointer over deltaTime seconds; nothing once stopped. A step past
    // an end is reflected back into the bar and turns the pointer round.
    void Move(float deltaTime);
    // The slot the pointer stands in: 0 in the centre, 3 at the ends. A point exactly on a
    // boundary belongs to the outer slot.
    int32_t GetPercentIndex() const;
    // The multiplier of that slot.
    int32_t GetMultiClaim() const;
    void Stop() { stopped = true; }

  private:
    void MeasureCell() { cell = rightHintPosX / HalfBarCells; }
};

}  // namespace game
