#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

// Every dialog and screen a tester may open by name, each with sample arguments: the --dialog
// flag and the debug panel's tester list read it. Entries are added once at start-up, one line
// per dialog; a name added again replaces the older opener and keeps its place.
class DialogCatalog {
  public:
    using Opener = std::function<void()>;
    struct Entry {
        std::string name;
        Opener open;
    };

    static void Register(const std::string& name, Opener open);
    // False (with a log line) for a name that is not catalogued.
    static bool Open(const std::string& name);
    static bool Has(const std::string& name);
    // In the order they were added.
    static const std::vector<Entry>& Entries();
    static std::vector<std::string> Names();
    static void Clear();

  private:
    static std::vector<Entry>& Store();
};

}  // namespace game
