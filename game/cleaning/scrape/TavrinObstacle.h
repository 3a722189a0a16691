#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace game {

// One dirt piece of the scrape stage. Needs a Rigidbody (kinematic) and a collider; when the
// scraper, or a moving part that sweeps the pane (DirtKnocker), touches it while the scrape stage
// works, it flies off towards the viewer and is gone 5 s later.
class TavrinObstacle : public eng::Component {
    ENG_COMPONENT("TavrinObstacle")
  public:
    static constexpr float FlySpeed = 6;
    static constexpr float DestroyDelay = 5;

    bool cleaned = false;
    // Where what knocked it off was (world x, y), for the picture flung away from it; none for
    // a piece that fell without being touched.
    std::optional<glm::vec2> knockedFrom;

    static void Reflect(auto& /*t*/) {}

    void OnTriggerEnter(eng::Collider& other) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    // Flies off the pane and is gone DestroyDelay later; nothing once it has.
    void Fall();

  private:
    void OnTouched(eng::SceneObject& other);
};

}  // namespace game
