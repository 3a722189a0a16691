/*
 * Reads a level description from JSON, refusing unknown members, wrong types and values out of
 * range. Load hands a file's text to Parse, which goes through the root object and passes the
 * pane, dirt groups and moving parts to ReadPane, ReadDirtGroup and ReadMover. They all read
 * through Reader objects that share one fault string: once it is set, further reads do nothing, so
 * the first fault is the one reported. A member that is absent leaves the value already in the
 * description, so defaults must be set before the read. Rules that span several members are
 * checked after those members have been read.
 */
#include "tools/levels/LevelDescription.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace levels {
namespace {

using Json = nlohmann::json;

constexpr int MaxPiecesPerGroup = 200;
// Only a broad limit for parsing; LevelBaker::BakeLevel holds the framed pane to much tighter
// ones.
constexpr float MaxPaneSide = 40;

// One table serves both the list of allowed names and the mapping to DirtArea, so a new area needs
// only a line here. "all" must stay, as ReadDirtGroup starts from it.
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

// {"board", "ring"} becomes "board, ring".
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Reads the members of one JSON object, remembering the first fault with the member's path.
class Reader {
  public:
    // Keeps references to the object and the fault string, so both must outlive the reader. The
    // string must start out empty, or every read is skipped.
    Reader(const Json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {}

    bool Ok() const { return error_.empty(); }

    // Unknown members are refused: a misspelt one would otherwise be silently ignored.
    void Only(std::initializer_list<const char*> known) {
        if (!Ok()) return;
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) ==
                known.end()) {
                Fail(it.key(), "unknown member");
                return;
            }
        }
    }

    // A null answer means either an absent member or an earlier fault; callers treat both alike
    // and leave their output untouched.
    const Json* Find(const char* key, bool required) {
        if (!Ok()) return nullptr;
        auto it = object_.find(key);
        if (it == object_.end()) {
            if (required) Fail(key, "missing");
            return nullptr;
        }
        return &*it;
    }

    // The range is checked in 64 bits before narrowing, so 2147483648 is refused instead of
    // wrapping. A value written as 3.0 is refused too, since the parser stores it as a
    // floating-point number.
    void Int(const char* key, int& out, int min, int max, bool required = false) {
        const Json* j = Find(key, required);
        if (!j) return;
        if (!j->is_number_integer() || j->get<int64_t>() < min || j->get<int64_t>() > max) {
            Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
            return;
        }
        out = j->get<int>();
    }

    // Whole numbers are accepted here as well.
    void Float(const char* key, float& out, float min, float max, bool required = false) {
        const Json* j = Find(key, required);
        if (!j) return;
        if (!j->is_number() || !std::isfinite(j->get<double>()) || j->get<double>() < min ||
            j->get<double>() > max) {
            std::ostringstream range;
            range << "expected a number from " << min << " to " << max;
            Fail(key, range.str());
            return;
        }
        out = j->get<float>();
    }

    void String(const char* key, std::string& out, bool required = false) {
        const Json* j = Find(key, required);
        if (!j) return;
        if (!j->is_string() || j->get<std::string>().empty()) {
            Fail(key, "expected a non-empty string");
            return;
        }
        out = j->get<std::string>();
    }

    // Starts from the current value of `out`, so the default is checked against the list even when
    // the member is absent. A caller must pass a default that is allowed, make the member
    // required, or test for its presence first.
    void OneOf(const char* key, std::string& out, const std::vector<std::string>& allowed,
               bool required = false) {
        std::string value = out;
        String(key, value, required);
        if (!Ok()) return;
        if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
            Fail(key, "expected one of " + Joined(allowed) + ", not \"" + value + "\"");
            return;
        }
        out = value;
    }

    // Keeps the first fault and drops later ones. In a group at path "dirt[2]" the key "size" is
    // reported as "dirt[2].size"; at the root, where the path is empty, "id" stays "id".
    void Fail(const std::string& key, const std::string& problem) {
        if (Ok()) error_ = Member(key) + ": " + problem;
    }
    std::string Member(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

  private:
    const Json& object_;
    std::string path_;
    std::string& error_;
};

// Names of frames in the atlas are plain: letters, digits and '_', plus one '*' in a pattern.
bool IsSpriteName(const std::string& name, bool pattern) {
    int stars = 0;
    for (char c : name) {
        if (c == '*') {
            ++stars;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return !name.empty() && stars <= (pattern ? 1 : 0);
}

// Takes the six-digit form only: "#E9D8BC" passes, "#FFF" does not.
bool IsHexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The shape is read first because it decides which other members are allowed. A member that does
// not fit the shape is refused, not ignored.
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
    // The height is copied from the width so that later code can use both for any shape. A height
    // given for a circle is refused even if it equals the width.
    if (pane.kind == PaneKind::Circle) {
        pane.height = pane.width;
        if (node.contains("height")) r.Fail("height", "a circle has only a width (its diameter)");
    } else {
        r.Float("height", pane.height, 0.5f, MaxPaneSide, true);
    }
    if (pane.kind == PaneKind::Rect) {
        // The radius may reach half the shorter side, so a 4 x 6 pane allows up to 2. Width and
        // height must be read before this.
        r.Float("corner", pane.corner, 0.0f, std::min(pane.width, pane.height) * 0.5f);
    } else if (node.contains("corner")) {
        r.Fail("corner", "only a rect has rounded corners");
    }
    if (pane.kind == PaneKind::Trapezoid) {
        r.Float("top", pane.top, 0.5f, MaxPaneSide, true);
    } else if (node.contains("top")) {
        r.Fail("top", "only a trapezoid has a top width");
    }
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
    if (r.Ok() && !IsSpriteName(group.sprite, true)) {
        r.Fail("sprite", "expected a frame name of letters, digits and '_', with at most one '*'");
    }
    // The default name is the sprite up to its '*' without trailing underscores: "leaf_*" gives
    // "leaf", and "mud", having no '*', stays whole. A sprite of just "*" leaves nothing, so such
    // a group must give its own name to pass the check below.
    group.name = group.sprite.substr(0, group.sprite.find('*'));
    while (!group.name.empty() && group.name.back() == '_') group.name.pop_back();
    r.String("name", group.name);
    if (r.Ok() && !IsSpriteName(group.name, false)) r.Fail("name", "expected letters, digits and '_'");
    r.Int("count", group.count, 1, MaxPiecesPerGroup, true);
    std::string area = "all";
    std::vector<std::string> areaNames;
    for (const auto& [n, a] : AreaNames()) areaNames.push_back(n);
    r.OneOf("area", area, areaNames);
    // OneOf has already held the name to this table, so a valid area finds its entry.
    for (const auto& [n, a] : AreaNames()) {
        if (n == area) group.area = a;
    }
    if (const Json* size = r.Find("size", false)) {
        const bool pair =
            size->is_array() && size->size() == 2 && (*size)[0].is_number() && (*size)[1].is_number();
        const float lo = pair ? (*size)[0].get<float>() : 0;
        const float hi = pair ? (*size)[1].get<float>() : 0;
        // Both ends are compared as floats, so a written 0.1 passes, and equal ends such as [1, 1]
        // are allowed. Anything that is not a pair of numbers falls out at the first test.
        if (!pair || !(lo >= 0.1f) || !(hi >= lo) || !(hi <= 5.0f)) {
            r.Fail("size", "expected [smallest, largest] in world units, 0.1 <= smallest <= largest <= 5");
        } else {
            group.size = {lo, hi};
        }
    }
    r.Float("rotation", group.rotation, 0.0f, 180.0f);
}

// Answers true only when a pair was read; an absent member answers false without a fault and
// leaves `out` alone. `node` must be the object `r` reads, or the fault would name the wrong path.
// The type tests come first in the condition, so get is reached only for numbers.
bool ReadPair(Reader& r, const Json& node, const char* key, std::array<float, 2>& out, float limit) {
    auto it = node.find(key);
    if (it == node.end() || !r.Ok()) return false;
    const bool pair = it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number() &&
                      std::fabs((*it)[0].get<double>()) <= limit &&
                      std::fabs((*it)[1].get<double>()) <= limit;
    if (!pair) {
        std::ostringstream problem;
        problem << "expected [x, y] in world units, each within " << limit << " of the pane's centre";
        r.Fail(key, problem.str());
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// The members each kind of moving part takes besides kind, sprite, position, size and knocks.
const std::vector<std::pair<std::string, std::vector<std::string>>>& MoverMembers() {
    // A member added here must also go into ReadMover's Only list, which would otherwise refuse
    // it, and into the key loop there, which keeps it away from the other kinds.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> members = {
        {"flip", {"speed", "minAngle", "maxAngle", "offset"}},
        {"pendulum", {"speed", "anchor"}},
        {"slider", {"speed", "length", "wait"}},
        {"rotor", {"speed", "maxAngle", "wait"}},
        {"spinner", {"speed", "left"}},
        {"lift", {"speed", "length"}},
        {"hammer", {"speed", "upSpeed", "wait", "left"}},
        {"door", {}},
        {"wheel", {"length", "tilt"}},
    };
    return members;
}

// Sizes of the level items that bring their own art, as their templates draw them.
float OwnArtSize(const std::string& kind) {
    if (kind == "hammer") return Mover::HammerHeight;
    if (kind == "door") return Mover::DoorHeight;
    return Mover::WheelDiameter;
}

// The kind comes first, since it settles the allowed members, the defaults and the ranges.
// Defaults that depend on it are set before the matching read, which would otherwise be
// overwritten by them.
void ReadMover(const Json& node, const std::string& path, Mover& mover, std::string& error) {
    if (!node.is_object()) {
        error = path + ": expected an object";
        return;
    }
    Reader r(node, path, error);
    // Lists the members of all kinds together; the loop below then refuses those that do not
    // belong to this one.
    r.Only({"kind", "sprite", "position", "size", "speed", "minAngle", "maxAngle", "offset", "anchor",
            "length", "wait", "left", "upSpeed", "tilt", "knocks"});
    std::vector<std::string> kinds;
    for (const auto& [kind, members] : MoverMembers()) kinds.push_back(kind);
    r.OneOf("kind", mover.kind, kinds, true);
    if (!r.Ok()) return;
    // Cannot stay null: OneOf took the kind from this same table, and a fault has already
    // returned.
    const std::vector<std::string>* own = nullptr;
    for (const auto& [kind, members] : MoverMembers()) {
        if (kind == mover.kind) own = &members;
    }
    for (const char* key :
         {"speed", "minAngle", "maxAngle", "offset", "anchor", "length", "wait", "left", "upSpeed", "tilt"}) {
        // A door with a speed is reported as "movers[0].speed: a door has none".
        if (node.contains(key) && std::find(own->begin(), own->end(), key) == own->end()) {
            r.Fail(key, "a " + mover.kind + " has none");
            return;
        }
    }
    // The size set here is only a default, which "size" may still replace further down. The same
    // holds for the hammer's wait.
    if (mover.HasOwnArt()) {
        if (node.contains("sprite")) r.Fail("sprite", "a " + mover.kind + " brings its own art");
        mover.size = OwnArtSize(mover.kind);
        if (mover.kind == "hammer") mover.wait = 0.6f;
    } else {
        r.String("sprite", mover.sprite, true);
        if (r.Ok() && !IsSpriteName(mover.sprite, false))
            r.Fail("sprite", "expected a frame name of the game atlas");
    }
    ReadPair(r, node, "position", mover.position, 6.0f);
    r.Float("size", mover.size, 0.2f, 8.0f);
    // A rotor's speed runs on another scale, 5 to 720 against 0.05 to 10 for the rest, so it gets
    // its own defaults and ranges.
    if (mover.kind == "rotor") {
        mover.speed = 60;
        mover.maxAngle = 45;
        r.Float("speed", mover.speed, 5.0f, 720.0f);
        r.Int("maxAngle", mover.maxAngle, 1, 85);
    } else {
        // These reads, like those further down, run for kinds that lack the member too; the loop
        // above has refused it there, so they find nothing and keep the defaults.
        r.Float("speed", mover.speed, 0.05f, 10.0f);
        r.Int("minAngle", mover.minAngle, -180, 180);
        r.Int("maxAngle", mover.maxAngle, -180, 180);
    }
    r.Int("offset", mover.offset, 0, 1);
    // Compares the values after defaults, so giving just one of the two angles can fail against
    // the default of the other. Equal angles are refused as well.
    if (r.Ok() && mover.kind == "flip" && mover.minAngle >= mover.maxAngle)
        r.Fail("maxAngle", "must be above minAngle");
    ReadPair(r, node, "anchor", mover.anchor, 8.0f);
    // The second coordinate grows upwards: an anchor at height 3 suits a position at height 1, but
    // not one at 3.
    if (r.Ok() && mover.kind == "pendulum" && mover.anchor[1] <= mover.position[1]) {
        r.Fail("anchor", "a pendulum hangs below its anchor");
    }
    r.Float("length", mover.length, 0.5f, 14.6f);
    r.Float("wait", mover.wait, 0.0f, 10.0f);
    if (const Json* left = r.Find("left", false)) {
        if (left->is_boolean()) {
            mover.left = left->get<bool>();
        } else {
            r.Fail("left", "expected true or false");
        }
    }
    r.Float("upSpeed", mover.upSpeed, 0.05f, 10.0f);
    r.Float("tilt", mover.tilt, -45.0f, 45.0f);
    // Uses the final size, whether given or default, so it must follow both reads.
    if (r.Ok() && mover.kind == "lift" && mover.length <= mover.size) {
        r.Fail("length", "a lift's shaft must be longer than the lift");
    }
    // A flat plank leaves the wheel standing where it starts.
    if (r.Ok() && mover.kind == "wheel" && std::fabs(mover.tilt) < 2.0f) {
        r.Fail("tilt", "a wheel rolls only down a plank tilted by 2 degrees or more");
    }
    // The parts that sweep the glass knock dirt off unless told not to; a sign or a fan only
    // stands in the way, and a door or a wheel has its own business.
    mover.knocks = mover.kind == "flip" || mover.kind == "pendulum" || mover.kind == "hammer";
    // An explicit value replaces the default for the kind, so a slider can be made to knock. For a
    // door or a wheel false is accepted, as it changes nothing.
    if (const Json* knocks = r.Find("knocks", false)) {
        if (!knocks->is_boolean()) {
            r.Fail("knocks", "expected true or false");
        } else if (knocks->get<bool>() && (mover.kind == "door" || mover.kind == "wheel")) {
            r.Fail("knocks", "a " + mover.kind + " knocks no dirt off");
        } else {
            mover.knocks = knocks->get<bool>();
        }
    }
}

}  // namespace

// Adds up the counts the groups declare, not pieces actually placed; without groups it is 0.
int LevelDescription::PieceCount() const {
    int total = 0;
    for (const auto& g : dirt) total += g.count;
    return total;
}

// The description's own outline wins, then that of its style. Board is the answer for a style name
// that is not known, which Parse does not let through.
FrameOutline LevelDescription::Outline() const {
    if (frameOutline) return *frameOutline;
    const FrameStyle* style = FrameStyle::Find(frameStyle);
    return style ? style->outline : FrameOutline::Board;
}

// The list is fetched once and kept, so the returned reference stays valid for callers.
const std::vector<std::string>& LevelDescription::FrameStyles() {
    static const std::vector<std::string> styles = FrameStyle::Names();
    return styles;
}

const std::vector<std::string>& LevelDescription::GrimeKinds() {
    static const std::vector<std::string> kinds = {"grime_streaks", "grime_dust", "grime_smudges"};
    return kinds;
}

std::optional<LevelDescription> LevelDescription::Parse(const std::string& text, const std::string& file,
                                                        std::string& error) {
    error.clear();
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // tested next.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = file + ": not a JSON object";
        return std::nullopt;
    }
    LevelDescription d;
    // Collects the fault without the file name, which is put in front once at the end. All the
    // readers below write into this one string.
    std::string fault;
    Reader r(root, "", fault);
    r.Only({"id", "seed", "startStep", "pane", "frame", "frameWidth", "frameOutline", "view", "viewFocus",
            "wall", "grime", "dirt", "movers"});
    r.Int("id", d.id, 1, 99999, true);
    // The id serves as the default seed, so level 12 without a seed gets 12; the id must be read
    // first. The upper limit is the largest int, so the cast below keeps the value.
    int seed = d.id;
    r.Int("seed", seed, 0, 2147483647);
    d.seed = static_cast<uint32_t>(seed);
    r.Int("startStep", d.startStep, 1, 3);
    if (const Json* pane = r.Find("pane", true)) {
        // A Reader looks up members by key, so the node must be known to be an object before
        // ReadPane gets it.
        if (pane->is_object()) {
            ReadPane(*pane, d.pane, fault);
        } else {
            r.Fail("pane", "expected an object");
        }
    }
    r.OneOf("frame", d.frameStyle, FrameStyles());
    r.Float("frameWidth", d.frameWidth, 0.1f, 2.0f);
    std::string outline;
    // The test for presence is needed because `outline` starts empty, which OneOf would refuse.
    // When the member is absent, frameOutline stays unset and Outline() falls back on the style.
    if (r.Find("frameOutline", false)) r.OneOf("frameOutline", outline, {"board", "ring"});
    if (r.Ok() && !outline.empty()) d.frameOutline = FrameStyle::OutlineFromName(outline);
    r.String("view", d.view, true);
    if (r.Ok() && !IsSpriteName(d.view, false)) r.Fail("view", "expected a frame name of the views atlas");
    if (const Json* focus = r.Find("viewFocus", false)) {
        // The order matters: && stops at the first failure, so the numbers are read only once the
        // array, its length and its types are confirmed.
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
    // Also runs on the default when the member is absent, so that must be a valid colour too.
    if (r.Ok() && !IsHexColour(d.wall)) r.Fail("wall", "expected a colour like \"#E9D8BC\"");
    r.OneOf("grime", d.grime, GrimeKinds());
    if (const Json* dirt = r.Find("dirt", false)) {
        if (!dirt->is_array()) {
            r.Fail("dirt", "expected a list of groups");
        } else {
            d.dirt.resize(dirt->size());
            // Must stop at the first fault: for an entry that is not an object, ReadDirtGroup
            // assigns the string directly and would replace an earlier message. The loop over
            // movers stops for the same reason.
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
        // Each group is compared with those before it, so the later of two equal names is blamed.
        // Default names count as well: two groups with the sprite "leaf_*" are both called "leaf"
        // unless one of them gives a name.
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
    if (!fault.empty()) {
        error = file + ": " + fault;
        return std::nullopt;
    }
    return d;
}

// An empty file gets past the reading and is refused by Parse as not being a JSON object.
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
