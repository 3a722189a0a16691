#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

// A body swinging from an anchor under gravity, without damping: it starts from where the
// template puts it and swings as far to the other side. A bend can freeze it and restart it
// about a new plane.
class TavrinPendulum : public eng::Component {
    ENG_COMPONENT("TavrinPendulum")
  public:
    eng::Ref<eng::SceneObject> m_anchor;
    // Where a bend restarts the swing from.
    eng::Ref<eng::SceneObject> m_start;
    float g = 9.8f;
    float speed = 1.0f;
    glm::vec3 m_rotateAxis{0, 0, 1};
    // Angular speed, radians per second.
    float w = 0;
    bool stopped = false;

    static void Reflect(auto& t) {
        t.Field("m_anchor", &TavrinPendulum::m_anchor);
        t.Field("m_start", &TavrinPendulum::m_start);
        t.Field("g", &TavrinPendulum::g);
        t.Field("speed", &TavrinPendulum::speed);
        t.Method("OnBendStart", &TavrinPendulum::OnBendStart);
        t.Method("OnBendEnd", &TavrinPendulum::OnBendEnd);
    }

    void OnBendStart() { stopped = true; }
    void OnBendEnd();

    void Start() override;
    void FixedUpdate() override;
    void Advance(float step);
};

}  // namespace game
