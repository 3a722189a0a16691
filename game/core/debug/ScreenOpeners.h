#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

// The list of ways to open a screen or dialog directly, by name, for the places that must reach
// every screen without playing their way there: the monkey run picks from it at random, and a
// debug list can show it. A screen or dialog registers its opener once at boot; an opener opens
// it over whatever is showing and answers nothing.
class ScreenOpeners {
  public:
    struct Opener {
        std::string name;
        std::function<void()> open;
    };

    // A second opener under the same name replaces the first.
    static void Register(const std::string& name, std::function<void()> open);
    static const std::vector<Opener>& All();
    static void ClearForTests();

  private:
    static std::vector<Opener>& List();
};

}  // namespace game
