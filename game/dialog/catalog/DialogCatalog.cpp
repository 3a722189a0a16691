/*
 * Keeps one ordered table of named openers for the process and turns a "name" or "name:arguments"
 * string into a callable. Open and CanOpen both go through Resolve, so they accept input by the
 * same rules and log the same errors; Open then also calls the result. Registration, lookup and
 * clearing work on the same vector behind Store, without locking.
 */
#include "game/dialog/catalog/DialogCatalog.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

// A function-local static is built on first use, so a Register call made during static
// initialisation still finds a constructed table.
std::vector<DialogCatalog::Entry>& DialogCatalog::Store() {
    static std::vector<Entry> entries;
    return entries;
}

// Names must not contain a colon: Resolve cuts there, so such an entry would never match.
void DialogCatalog::Register(const std::string& name, Opener open, ArgumentReader openWith) {
    std::vector<Entry>& entries = Store();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it != entries.end()) {
        it->open = std::move(open);
        it->openWith = std::move(openWith);
    } else {
        entries.push_back({name, std::move(open), std::move(openWith)});
    }
}

// An entry stored without an opener yields a do-nothing callable, so Open still returns true for
// its bare name.
DialogCatalog::Opener DialogCatalog::Resolve(const std::string& nameAndArguments) {
    const size_t colon = nameAndArguments.find(':');
    // Only the first colon splits. Without one, colon is npos and substr takes the whole string.
    const std::string name = nameAndArguments.substr(0, colon);
    for (const Entry& entry : Store()) {
        if (entry.name != name) continue;
        // Copied: an opener may register or clear entries.
        if (colon == std::string::npos) return entry.open ? entry.open : [] {};
        if (!entry.openWith) {
            eng::Log::Error("DialogCatalog: " + name + " takes no arguments");
            return nullptr;
        }
        // "Name:" passes an empty string to the reader; it does not fall back to the plain opener.
        return entry.openWith(nameAndArguments.substr(colon + 1));
    }
    eng::Log::Error("DialogCatalog has no dialog named " + name);
    return nullptr;
}

bool DialogCatalog::Open(const std::string& nameAndArguments) {
    const Opener open = Resolve(nameAndArguments);
    if (!open) return false;
    eng::Log::Info("DialogCatalog open:" + nameAndArguments);
    open();
    return true;
}

bool DialogCatalog::CanOpen(const std::string& nameAndArguments) {
    return static_cast<bool>(Resolve(nameAndArguments));
}

bool DialogCatalog::Has(const std::string& name) {
    const std::vector<Entry>& entries = Store();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
}

// This is the live table: adding an entry or clearing it while a caller iterates invalidates the
// iteration.
const std::vector<DialogCatalog::Entry>& DialogCatalog::Entries() {
    return Store();
}

std::vector<std::string> DialogCatalog::Names() {
    std::vector<std::string> names;
    for (const Entry& entry : Store()) names.push_back(entry.name);
    return names;
}

void DialogCatalog::Clear() {
    Store().clear();
}

}  // namespace game
