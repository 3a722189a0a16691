#pragma once
#include <utility>
#include <vector>

#include "engine/time/Random.h"

namespace game {

// Random order on the shared generator.
class RandomOrder {
  public:
    // A forward Fisher-Yates shuffle.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = eng::Random::Range(i, count);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    // -1 or 1 with equal chance. Not a valid ordering for std::sort (which needs a consistent
    // comparison); shuffle with Shuffle instead.
    template <class T>
    static int CompareRandom(const T& /*x*/, const T& /*y*/) {
        return eng::Random::Range(0, 100) < 50 ? -1 : 1;
    }
};

}  // namespace game
