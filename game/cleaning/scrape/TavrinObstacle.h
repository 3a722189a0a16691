#pragma once
#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace game {

// One dirt piece of the scrape stage. Needs a Rigidbody (kinematic) and a collider; when the
// scraper (whatever its blade swept over since the last frame, see BladeSweep), or a moving part
// that sweeps the pane (DirtKnocker), touches it while the scrape stage works, it flies off
// towards the viewer and is gone 5 s later.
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
    // Something touched the piece: the contacts, and the scrape stage when its blade's sweep
    // passes over it. What carries the scraper's tag knocks it off (once) while the stage works.
    void OnTouched(eng::SceneObject& other);
};

}  // namespace game
