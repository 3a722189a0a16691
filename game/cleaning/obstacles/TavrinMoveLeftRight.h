#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A slider that runs back and forth on a rail between a left and a right hint object, pausing
// where a hint's WaitTime says: at either end, and as it passes the centre hint. The rail is laid
// at start from the rail template, stretched to the hints' distance; the hints themselves hide.
class TavrinMoveLeftRight : public eng::Component {
    ENG_COMPONENT("TavrinMoveLeftRight")
  public:
    static constexpr const char* RailPath = "Prefabs/LevelItems/Obstacle 1Line";  // under the game prefix
    // What the notice says when a hint is missing.
    static constexpr const char* LackHintNotice = "lack hint";
    // The rail template's own length, in units.
    static constexpr float RailLength = 7.3f;

    float moveSpeed = 0.5f;
    eng::Ref<eng::SceneObject> leftHint;
    eng::Ref<eng::SceneObject> centerHint;
    eng::Ref<eng::SceneObject> rightHint;
    // Starts towards the left.
    bool reverse = false;
    glm::vec3 moveDir{0};
    float waitTime = 0;
    float itemWidth = 0;
    float rightHintPosX = 0;
    float leftHintPosX = 0;
    bool stopped = false;
    eng::Ref<eng::SceneObject> rail;

    static void Reflect(auto& t) {
        t.Field("moveSpeed", &TavrinMoveLeftRight::moveSpeed);
        t.Field("leftHint", &TavrinMoveLeftRight::leftHint);
        t.Field("centerHint", &TavrinMoveLeftRight::centerHint);
        t.Field("rightHint", &TavrinMoveLeftRight::rightHint);
        t.Field("reverse", &TavrinMoveLeftRight::reverse);
        t.Method("Stop", &TavrinMoveLeftRight::Stop);
    }

    // For good.
    void Stop() { stopped = true; }
    // The rail's x scale for a distance between the hints.
    static float RailScale(float distance) { return distance / RailLength; }

    void Start() override;
    void FixedUpdate() override;
    void Advance(float step);

  private:
    static float WaitAt(const eng::SceneObject* hint);
    bool ready_ = false;
};

}  // namespace game
