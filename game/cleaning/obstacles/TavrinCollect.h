#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace game {

// The end of a collecting run, driven by scene events: the road under it comes up to ground
// level, and the pool gives way to a plane.
class TavrinCollect : public eng::Component {
    ENG_COMPONENT("TavrinCollect")
  public:
    static constexpr float RoadTime = 0.6f;

    eng::Ref<eng::SceneObject> bottomRoad;
    eng::Ref<eng::SceneObject> pool;
    eng::Ref<eng::SceneObject> plane;
    eng::Ref<eng::Tween> roadMove;

    static void Reflect(auto& t) {
        t.Field("bottomRoad", &TavrinCollect::bottomRoad);
        t.Field("pool", &TavrinCollect::pool);
        t.Field("plane", &TavrinCollect::plane);
        t.Method("ShowRoad", &TavrinCollect::ShowRoad);
        t.Method("ShowPlane", &TavrinCollect::ShowPlane);
    }

    // Moves the road to world height 0 over 0.6 s.
    void ShowRoad();
    // Hides the pool and this object's own mesh, shows the plane.
    void ShowPlane();

    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
