/*
 * Reads a level description from JSON text into a LevelDescription, refusing anything unknown, out
 * of range or contradictory. Load reads the file and hands its text to Parse, which walks the
 * members and passes the pane, each dirt group and each mover to a helper. The helpers' readers
 * and Parse's own all write to one fault string, so the first problem anywhere silences the later
 * reads. Rules that span several members run last, when every single value is known to be good,
 * and the file name is put before the fault at the very end.
 */
#include "tools/levels/LevelDescription.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "tools/levels/DescriptionReader.h"
#include "tools/levels/MoverKind.h"

namespace levels {
namespace {

using Json = nlohmann::json;
using Reader = DescriptionReader;

// The limit is for one group; the total over all groups has no limit of its own.
constexpr int MaxPiecesPerGroup = 200;
// A bound on what can be described, in world units. The baker's limit on a framed pane is far
// tighter, so a pane may pass here and still be refused there.
constexpr float MaxPaneSide = 40;

// The one table behind "area": it supplies both the names that are accepted and the values they
// stand for, so a new DirtArea can be used in a description only once it has a row here.
const std::vector<std::pair<std::string, DirtArea>>& AreaNames() {
    static const std::vector<std::pair<std::string, DirtArea>> names = {{"all", DirtArea::All},
                                                                        {"top", DirtArea::Top},
                                                                        {"bottom", DirtArea::Bottom},
                                                                        {"left", DirtArea::Left},
                                                                        {"right", DirtArea::Right},
                                                                        {"center", DirtArea::Center},
                                                                        {"edges", DirtArea::Edges},
                                                                        {"corners", DirtArea::Corners},
                                                                        {"topCorners", DirtArea::TopCorners},
                                                                        {"topEdge", DirtArea::TopEdge},
                                                                        {"bottomEdge", DirtArea::BottomEdge}};
    return names;
}

// Takes exactly '#' and six hex digits in either case, so the short form "#fff" is refused. The
// cast matters because isxdigit is undefined for negative char values.
bool IsHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The shape is read first because it decides which other members are required and which are
// refused. A fault noted here also stops the caller's reader, since both share the string.
void ReadPane(const Json& node, PaneShape& pane, std::string& error) {
    Reader r(node, "pane", error);
    r.Only({"shape", "width", "height", "corner", "top"});
    std::string shape;
    r.String("shape", shape, true);
    if (!r.Ok()) return;
    auto kind = PaneShape::KindFromName(shape);
    if (!kind) {
        r.Fail("shape", "expected rect, circle, ellipse, arch or trapezoid, not \"" + shape + "\"");
        return;
    }
    pane.kind = *kind;
    r.Float("width", pane.width, 0.5f, MaxPaneSide, true);
    // A height beside a circle's width is refused even if the two agree, so the diameter has one
    // source.
    if (pane.kind == PaneKind::Circle) {
        pane.height = pane.width;
        if (node.contains("height")) r.Fail("height", "a circle has only a width (its diameter)");
    } else {
        r.Float("height", pane.height, 0.5f, MaxPaneSide, true);
    }
    if (pane.kind == PaneKind::Rect) {
        // The largest radius is half the shorter side, so width and height must be read before it:
        // a 6 x 4 pane allows corners up to 2.
        r.Float("corner", pane.corner, 0.0f, std::min(pane.width, pane.height) * 0.5f);
    } else if (node.contains("corner")) {
        r.Fail("corner", "only a rect has rounded corners");
    }
    if (pane.kind == PaneKind::Trapezoid) {
        r.Float("top", pane.top, 0.5f, MaxPaneSide, true);
    } else if (node.contains("top")) {
        r.Fail("top", "only a trapezoid has a top width");
    }
    // An arch 4 wide passes at 2 tall and fails at 1.9. The test waits for Ok() so that it
    // compares only sizes that were really read.
    if (r.Ok() && pane.kind == PaneKind::Arch && pane.height < pane.width * 0.5f) {
        r.Fail("height", "an arch must be at least half as tall as it is wide");
    }
}

void ReadDirtGroup(const Json& node, const std::string& path, DirtGroup& group, std::string& error) {
    if (!node.is_object()) {
        error = path + ": expected an object";
        return;
    }
    Reader r(node, path, error);
    r.Only({"name", "sprite", "count", "area", "size", "rotation"});
    r.String("sprite", group.sprite, true);
    if (r.Ok() && !Reader::IsFrameName(group.sprite, true)) {
        r.Fail("sprite", "expected a frame name of letters, digits and '_', with at most one '*'");
    }
    // The default name is the sprite up to its '*', without trailing underscores: "mud_*" gives
    // "mud", and a sprite with no '*' gives its whole name. It is set before "name" is read, so it
    // stands when that member is absent. Two groups using the same sprite get the same default,
    // and Parse refuses them unless one is given another name.
    group.name = group.sprite.substr(0, group.sprite.find('*'));
    while (!group.name.empty() && group.name.back() == '_') group.name.pop_back();
    r.String("name", group.name);
    if (r.Ok() && !Reader::IsFrameName(group.name, false)) r.Fail("name", "expected letters, digits and '_'");
    r.Int("count", group.count, 1, MaxPiecesPerGroup, true);
    std::string area = "all";
    std::vector<std::string> areaNames;
    for (const auto& [n, a] : AreaNames()) areaNames.push_back(n);
    r.OneOf("area", area, areaNames);
    for (const auto& [n, a] : AreaNames()) {
        if (n == area) group.area = a;
    }
    if (const Json* size = r.Find("size", false)) {
        // The shape of the value is settled before any number is taken from it, since get<float>
        // throws on a value of another type.
        const bool pair =
            size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number();
        const float lo = pair ? (*size)[0].get<float>() : 0;
        const float hi = pair ? (*size)[1].get<float>() : 0;
        // Equal ends are allowed: [0.5, 0.5] gives pieces of one size, while [0.5, 0.3] is refused
        // because the second is smaller.
        if (!pair || !(lo >= 0.1f) || !(hi >= lo) || !(hi <= 5.0f)) {
            r.Fail("size", "expected [smallest, largest] in world units, 0.1 <= smallest <= largest <= 5");
        } else {
            group.size = {lo, hi};
        }
    }
    r.Float("rotation", group.rotation, 0.0f, 180.0f);
}

// Every member some kind of moving part takes: any other is misspelt.
const std::vector<std::string>& AllMoverMembers() {
    // Built once, on first use, from the common members followed by those of each kind. Kinds may
    // share a key, so one already present is skipped.
    static const std::vector<std::string> members = [] {
        std::vector<std::string> all = MoverKind::CommonMembers();
        for (const MoverKind* kind : MoverKind::All()) {
            for (const MoverMember& member : kind->members) {
                if (std::find(all.begin(), all.end(), member.Key()) == all.end()) all.push_back(member.Key());
            }
        }
        return all;
    }();
    return members;
}

// The part's kind says which members it takes, their defaults and limits, and what it checks
// across them; kind, sprite, position, size and knocks every kind reads alike.
void ReadMover(const Json& node, const std::string& path, Mover& mover, std::string& error) {
    if (!node.is_object()) {
        error = path + ": expected an object";
        return;
    }
    Reader r(node, path, error);
    // Two passes judge the members. This one refuses names that no kind knows; the loop below
    // refuses names that belong to some other kind, with a message saying which kind lacks them.
    r.Only(AllMoverMembers());
    r.OneOf("kind", mover.kind, MoverKind::Names(), true);
    // Find is dereferenced on the next line, which relies on "kind" having been read and matched
    // against MoverKind::Names().
    if (!r.Ok()) return;
    const MoverKind& kind = *MoverKind::Find(mover.kind);
    const std::vector<std::string>& common = MoverKind::CommonMembers();
    for (const std::string& key : AllMoverMembers()) {
        if (node.contains(key) && std::find(common.begin(), common.end(), key) == common.end() &&
            !kind.FindMember(key)) {
            r.Fail(key, "a " + kind.name + " has none");
            return;
        }
    }
    if (kind.HasOwnArt()) {
        if (node.contains("sprite")) r.Fail("sprite", "a " + kind.name + " brings its own art");
        // Set before "size" is read below, so the art's own size is the default and a description
        // can still override it.
        mover.size = kind.ownArtSize;
    } else {
        r.String("sprite", mover.sprite, true);
        if (r.Ok() && !Reader::IsFrameName(mover.sprite, false))
            r.Fail("sprite", "expected a frame name of the game atlas");
    }
    r.Pair("position", mover.position, 6.0f);
    r.Float("size", mover.size, 0.2f, 8.0f);
    for (const MoverMember& member : kind.members) {
        // The default depends on the kind, so it has to be put in place before each read; the
        // other order would overwrite what the description says.
        member.SetDefault(mover);
        member.Read(r, mover);
    }
    // The kind's own check compares members with one another, so it runs only when all of them
    // were read without a fault.
    if (r.Ok() && kind.check) {
        if (const std::optional<MoverFault> fault = kind.check(mover)) r.Fail(fault->member, fault->problem);
    }
    // Without the member the kind's default applies. Writing false is accepted for any kind, while
    // true is refused for one that may not knock. The result reaches the mover only after both
    // tests.
    bool knocks = kind.knocksByDefault;
    r.Bool("knocks", knocks);
    if (!r.Ok()) return;
    if (knocks && !kind.mayKnock) {
        r.Fail("knocks", "a " + kind.name + " knocks no dirt off");
        return;
    }
    mover.knocks = knocks;
}

}  // namespace

// Sums the declared counts, not pieces actually placed; a level without groups gives 0, which
// Parse uses to test the scrape stage.
int LevelDescription::PieceCount() const {
    int total = 0;
    for (const auto& g : dirt) total += g.count;
    return total;
}

// The description's own choice wins, then the style's usual outline. An unknown style falls back
// to Board; BakeLevel refuses such a style before it asks for the outline.
FrameOutline LevelDescription::Outline() const {
    if (frameOutline) return *frameOutline;
    const FrameStyle* style = FrameStyle::Find(frameStyle);
    return style ? style->outline : FrameOutline::Board;
}

// Names() returns a fresh vector, so a copy is kept here for the returned reference to stay valid.
const std::vector<std::string>& LevelDescription::FrameStyles() {
    static const std::vector<std::string> styles = FrameStyle::Names();
    return styles;
}

// The closed list for "grime": a new kind is refused by Parse until its name is added.
const std::vector<std::string>& LevelDescription::GrimeKinds() {
    static const std::vector<std::string> kinds = {"grime_streaks", "grime_dust", "grime_smudges"};
    return kinds;
}

std::optional<LevelDescription> LevelDescription::Parse(const std::string& text, const std::string& file,
                                                        std::string& error) {
    error.clear();
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw, and the next test catches it along with a root that is not an object.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    LevelDescription d;
    std::string fault;
    Reader r(root, "", fault);
    r.Only({"id", "seed", "startStep", "pane", "frame", "frameWidth", "frameOutline", "view", "viewFocus",
            "wall", "grime", "dirt", "movers"});
    r.Int("id", d.id, 1, 99999, true);
    // The id is the default seed, so levels without a seed still differ from one another while
    // each bakes the same way every time. It is read as a signed int from 0 up, which keeps the
    // cast below exact.
    int seed = d.id;
    r.Int("seed", seed, 0, 2147483647);
    d.seed = static_cast<uint32_t>(seed);
    r.Int("startStep", d.startStep, 1, 3);
    if (const Json* pane = r.Find("pane", true)) {
        if (pane->is_object()) {
            ReadPane(*pane, d.pane, fault);
        } else {
            r.Fail("pane", "expected an object");
        }
    }
    r.OneOf("frame", d.frameStyle, FrameStyles());
    r.Float("frameWidth", d.frameWidth, 0.1f, 2.0f);
    std::string outline;
    // frameOutline is set only when the member is present; left empty, it lets Outline() follow
    // the frame style.
    if (r.Find("frameOutline", false)) r.OneOf("frameOutline", outline, {"board", "ring"});
    if (r.Ok() && !outline.empty()) d.frameOutline = FrameStyle::OutlineFromName(outline);
    r.String("view", d.view, true);
    if (r.Ok() && !Reader::IsFrameName(d.view, false))
        r.Fail("view", "expected a frame name of the views atlas");
    if (const Json* focus = r.Find("viewFocus", false)) {
        // The order of the tests matters: is_number on both elements must come before get<double>,
        // and the size test before any indexing.
        const bool pair = focus->is_array() && focus->size() == 2 && (*focus)[0].is_number() &&
                          (*focus)[1].is_number() && (*focus)[0].get<double>() >= 0 &&
                          (*focus)[0].get<double>() <= 1 && (*focus)[1].get<double>() >= 0 &&
                          (*focus)[1].get<double>() <= 1;
        if (!pair) {
            r.Fail("viewFocus", "expected [x, y], each from 0 to 1");
        } else {
            d.viewFocus = {(*focus)[0].get<float>(), (*focus)[1].get<float>()};
        }
    }
    r.String("wall", d.wall);
    // This also tests the default when "wall" is absent, so the default colour has to be in the
    // same form.
    if (r.Ok() && !IsHexColour(d.wall)) r.Fail("wall", "expected a colour like \"#E9D8BC\"");
    r.OneOf("grime", d.grime, GrimeKinds());
    if (const Json* dirt = r.Find("dirt", false)) {
        if (!dirt->is_array()) {
            r.Fail("dirt", "expected a list of groups");
        } else {
            // The groups are sized up front and filled in place. The loop ends at the first fault,
            // whose path counts from zero: "dirt[2]" is the third group.
            d.dirt.resize(dirt->size());
            for (size_t i = 0; i < dirt->size() && fault.empty(); ++i) {
                ReadDirtGroup((*dirt)[i], "dirt[" + std::to_string(i) + "]", d.dirt[i], fault);
            }
        }
    }
    if (const Json* movers = r.Find("movers", false)) {
        if (!movers->is_array()) {
            r.Fail("movers", "expected a list of moving parts");
        } else {
            d.movers.resize(movers->size());
            for (size_t i = 0; i < movers->size() && fault.empty(); ++i) {
                ReadMover((*movers)[i], "movers[" + std::to_string(i) + "]", d.movers[i], fault);
            }
        }
    }
    if (fault.empty()) {
        // The scrape stage counts against the pieces it declares: it needs at least one, and a
        // level that skips it must not leave dirt nobody can knock off.
        if (d.startStep == 1 && d.PieceCount() == 0) {
            fault = "dirt: a level that starts with the scraper needs at least one piece";
        } else if (d.startStep > 1 && d.PieceCount() > 0) {
            fault =
                "dirt: a level that starts at step " + std::to_string(d.startStep) + " has no scrape stage";
        }
    }
    if (fault.empty()) {
        // Each group is compared with those before it, so the later of two equal names is
        // reported. Defaults taken from the sprite count as names here too.
        for (size_t i = 0; i < d.dirt.size() && fault.empty(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (d.dirt[i].name == d.dirt[j].name) {
                    fault = "dirt[" + std::to_string(i) + "].name: \"" + d.dirt[i].name +
                            "\" is already a group's name";
                    break;
                }
            }
        }
    }
    // A description with a fault is dropped whole, so a caller never receives one that is half
    // filled.
    if (!fault.empty()) {
        error = file + ": " + fault;
        return std::nullopt;
    }
    return d;
}

// The path doubles as the file name in Parse's messages. An empty file yields empty text, which
// Parse reports as not being a JSON object.
std::optional<LevelDescription> LevelDescription::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

}  // namespace levels
