#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

// Every dialog and screen a tester may open by name, each with sample arguments: the --dialog
// flag and the debug panel's tester list read it. Entries are added once at start-up, one line
// per dialog; a name added again replaces the older opener and keeps its place. An entry may also
// take the tester's own arguments after a colon, "ResultSuccess:10,40,3": its argument reader
// turns them into an opener, or answers none (logging why) for arguments it cannot use, so they
// can be checked before anything opens.
class DialogCatalog {
  public:
    using Opener = std::function<void()>;
    using ArgumentReader = std::function<Opener(const std::string& arguments)>;
    struct Entry {
        std::string name;
        Opener open;
        ArgumentReader openWith;
    };

    static void Register(const std::string& name, Opener open, ArgumentReader openWith = {});
    // False (with a log line) for a name that is not catalogued, or for arguments the entry does
    // not take or cannot read.
    static bool Open(const std::string& nameAndArguments);
    // Whether Open would open a dialog, without opening it; false with the same log line.
    static bool CanOpen(const std::string& nameAndArguments);
    static bool Has(const std::string& name);
    // In the order they were added.
    static const std::vector<Entry>& Entries();
    static std::vector<std::string> Names();
    static void Clear();

  private:
    // The opener for a name with its arguments, or none (with a log line saying why).
    static Opener Resolve(const std::string& nameAndArguments);
    // One table for the process, not a service of a run: the openers are code (they open
    // whatever the run's scene holds when called), the same for every engine run.
    static std::vector<Entry>& Store();
};

}  // namespace game
