#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

// Ways to open a screen or dialog directly, by name, for a run that must reach every screen
// without playing its way there: the monkey picks from its list at random. An opener opens its
// screen over whatever is showing and answers nothing.
class ScreenOpeners {
  public:
    struct Opener {
        std::string name;
        std::function<void()> open;
    };

    // A second opener under the same name replaces the first.
    void Register(const std::string& name, std::function<void()> open);
    // In the order they were registered.
    const std::vector<Opener>& All() const { return openers_; }

  private:
    std::vector<Opener> openers_;
};

}  // namespace game
