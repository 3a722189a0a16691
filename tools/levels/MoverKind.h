#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/Mover.h"
#include "tools/levels/MoverMember.h"
#include "tools/levels/SpriteCatalog.h"

namespace levels {

// What a kind's own check finds wrong with a part: the member at fault and the problem.
struct MoverFault {
    std::string member;
    std::string problem;
};

// One part as its kind lays it into the level template.
struct MoverPart {
    const Mover& mover;
    // Its node under "movers": the kind and its place in the list ("flip_1").
    const std::string& name;
    // The frame it draws; none for a kind that brings its own art.
    const SpriteCatalog::Frame* sprite;
    // The game atlas, for the other frames it draws (its kind's `frames`, checked by the baker).
    const SpriteCatalog& game;
};

// Everything the level tool knows of one kind of moving part, in one place: the members a
// description of it takes with their defaults and limits, what it checks across them, the
// frames it needs, how it is laid into the level template and its row of the README's table.
// The description reader, the template writer and the README's table all come from the kinds
// listed by All().
struct MoverKind {
    // Answers the fault of a part whose members are each in bounds but do not fit together.
    using Check = std::optional<MoverFault> (*)(const Mover& mover);
    // Appends the part's objects (one or more) to the "movers" node's children.
    using Build = void (*)(const MoverPart& part, nlohmann::ordered_json& parts);

    std::string name;
    // What it is, for the README: a phrase naming its members in backquotes.
    std::string summary;
    // The members it takes besides kind, sprite, position, size and knocks.
    std::vector<MoverMember> members;
    // A kind with its own art brings it from a level item template, takes no sprite, and its
    // `size` is what the item measures by default (its height or diameter); 0 for a kind that
    // draws its sprite.
    float ownArtSize = 0;
    // Whether it knocks dirt off unless told otherwise (the kinds that sweep the pane), and
    // whether it may be told to.
    bool knocksByDefault = false;
    bool mayKnock = true;
    // The frames of the game atlas it needs besides its sprite.
    std::vector<std::string> frames;
    Check check = nullptr;
    Build build = nullptr;

    bool HasOwnArt() const { return ownArtSize > 0; }
    const MoverMember* FindMember(const std::string& key) const;
    // "| `flip` | a windscreen wiper ... | `speed`, `minAngle`, ... |"
    std::string ReadmeRow() const;

    // Every kind, in the order of the README's table.
    static const std::vector<const MoverKind*>& All();
    static const MoverKind* Find(const std::string& name);
    static std::vector<std::string> Names();
    // The members every kind takes.
    static const std::vector<std::string>& CommonMembers();
    // The README's table of kinds, header and all, one line each.
    static std::string ReadmeTable();
};

}  // namespace levels
