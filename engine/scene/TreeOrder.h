#pragma once
#include <cstdint>

namespace eng {

class Component;

// The order of the scene's tree walk: roots in order, each object before its children, children
// in order, and an object's components in the order they were added. Lists that the systems
// keep (renderers, canvases, the frame's update lists) are held in this order, so what draws or
// runs first is the same as if the tree were walked.
class TreeOrder {
  public:
    // Bumped whenever a list of children (or the scene's roots) changes; sibling indices cached
    // at an older count are read again.
    static uint64_t Structure() { return structure_; }
    static void StructureChanged() { ++structure_; }
    // Bumped only when objects already in the tree trade places (a new parent, a new sibling
    // index): a list sorted before is then out of order. Objects coming and going do not bump it.
    static uint64_t Moves() { return moves_; }
    static void Moved() {
        ++moves_;
        ++structure_;
    }

    // a comes before b in the tree walk.
    static bool Before(const Component& a, const Component& b);

  private:
    static inline uint64_t structure_ = 1;
    static inline uint64_t moves_ = 1;
};

}  // namespace eng
