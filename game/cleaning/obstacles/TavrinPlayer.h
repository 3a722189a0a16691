#pragma once
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace game {

// The runner a level template may carry, with the template of what it leaves on a hit. It takes
// contacts and does nothing with them.
class TavrinPlayer : public eng::Component {
    ENG_COMPONENT("TavrinPlayer")
  public:
    std::shared_ptr<eng::Template> collisionPrefab;

    static void Reflect(auto& t) { t.Field("collisionPrefab", &TavrinPlayer::collisionPrefab); }

    void OnTriggerEnter(eng::Collider& /*other*/) override {}
    void OnCollisionEnter(const eng::Collision& /*collision*/) override {}
};

}  // namespace game
