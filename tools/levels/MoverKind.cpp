/*
 * Keeps the one list of mover kinds and answers lookups from it, so a kind added to All() can be
 * found by name, laid into a level and shown in the README's table.
 */
#include "tools/levels/MoverKind.h"

#include "tools/levels/movers/MoverKinds.h"

namespace levels {

// The list is built on the first call and holds pointers, so the kinds must outlive it.
const std::vector<const MoverKind*>& MoverKind::All() {
    static const std::vector<const MoverKind*> kinds = {&FlipKind(),   &PendulumKind(), &SliderKind(),
                                                        &RotorKind(),  &SpinnerKind(),  &LiftKind(),
                                                        &HammerKind(), &DoorKind(),     &WheelKind()};
    return kinds;
}

// The match is exact, case included; an unknown name gives null, which callers must test.
const MoverKind* MoverKind::Find(const std::string& name) {
    for (const MoverKind* kind : All()) {
        if (kind->name == name) return kind;
    }
    return nullptr;
}

std::vector<std::string> MoverKind::Names() {
    std::vector<std::string> names;
    for (const MoverKind* kind : All()) names.push_back(kind->name);
    return names;
}

const std::vector<std::string>& MoverKind::CommonMembers() {
    static const std::vector<std::string> members = {"kind", "sprite", "position", "size", "knocks"};
    return members;
}

// Searches the kind's own members only, so a common key such as "size" gives null here.
const MoverMember* MoverKind::FindMember(const std::string& key) const {
    for (const MoverMember& member : members) {
        if (member.Key() == key) return &member;
    }
    return nullptr;
}

std::string MoverKind::ReadmeRow() const {
    std::string own;
    // The comma goes before each member but the first; a kind with no members shows "none".
    for (const MoverMember& member : members) own += (own.empty() ? "" : ", ") + member.ReadmeText();
    return "| `" + name + "` | " + summary + " | " + (own.empty() ? "none" : own) + " |";
}

std::string MoverKind::ReadmeTable() {
    std::string table = "| kind | what it is | members |\n|---|---|---|\n";
    for (const MoverKind* kind : All()) table += kind->ReadmeRow() + "\n";
    return table;
}

}  // namespace levels
