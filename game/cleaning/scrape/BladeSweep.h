#pragma once
#include <array>
#include <optional>

#include <glm/vec2.hpp>

namespace eng {
class BoxCollider;
}

namespace game {

// What a moving box passes over between two frames, as contact: the scraper's blade dragged
// from one place to the next touches every box that the area it swept overlaps, however far it
// went in one frame. Boxes are taken in the plane of the pane (x, y), as the level lays them:
// turned only about the view axis; their depths must overlap as well.
class BladeSweep {
  public:
    // A box collider as it lies in the world: its face's four corners in order, and the depths
    // it spans.
    struct Box {
        std::array<glm::vec2, 4> corners;
        float nearZ = 0;
        float farZ = 0;
    };

    // The collider's box where its object is now; none for a collider without a size.
    static std::optional<Box> Of(const eng::BoxCollider& collider);
    // Whether `blade`, moved by `travel` (x, y), touches `other` anywhere along the way, its
    // starting and final places included.
    static bool Touches(const Box& blade, glm::vec2 travel, const Box& other);
};

}  // namespace game
