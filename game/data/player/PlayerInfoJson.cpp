/*
 * Turns the player record into its stored JSON text and back. Writing streams the members in a
 * fixed order through Write overloads picked by value type, with nested maps recursing. Reading
 * parses the text into a tree first and then fetches members by name, so their order in the text
 * does not matter. A member's name must be spelled alike in ToText and FromText, or its value
 * comes back as the fresh default. Parser, member readers and range check all note their losses in
 * the same drops list, which is returned with the record.
 */
#include "game/data/player/PlayerInfoJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/CharConv.h"
#include "engine/scene/EnumNames.h"
#include "game/data/json/JsonTextWriter.h"
#include "game/data/json/LenientJson.h"
#include "game/data/json/RecordJsonParser.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Keys.

std::string KeyText(int32_t key) {
    return std::to_string(key);
}

template <eng::NamedEnum E>
std::string KeyText(E key) {
    std::string name = eng::EnumName(key);
    // Kinds without a name of their own are written by value.
    return name.empty() ? std::to_string(static_cast<int32_t>(key)) : name;
}

// Succeeds only when the whole text is one decimal number that fits: "12" gives 12, while "12x"
// stops early, " 5" and "+5" are not accepted by from_chars, and "3000000000" is out of range.
bool ParseKey(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && last == end && !text.empty();
}

// Tries the name first and then a plain number, so both forms KeyText writes can be read back. The
// number is not checked against the named values, so an entry under a kind this build has no name
// for survives a load and the next save.
template <eng::NamedEnum E>
bool ParseKey(const std::string& text, E& out) {
    if (eng::EnumFromName(text, out)) return true;
    int32_t value = 0;
    if (!ParseKey(text, value)) return false;
    out = static_cast<E>(value);
    return true;
}

// Values, written.

void Write(JsonTextWriter& out, bool v) {
    out.Bool(v);
}
void Write(JsonTextWriter& out, int32_t v) {
    out.Int(v);
}
void Write(JsonTextWriter& out, int64_t v) {
    out.Int(v);
}
void Write(JsonTextWriter& out, const std::string& v) {
    out.String(v);
}
void Write(JsonTextWriter& out, const std::vector<int32_t>& list) {
    out.BeginArray();
    for (const int32_t v : list) out.Int(v);
    out.EndArray();
}

// For a map of maps the inner Write is this template again. std::map iterates in ascending key
// order, so equal records give equal text. The overloads called here must stay declared above,
// because they sit in an unnamed namespace that argument-dependent lookup does not search at
// instantiation.
template <class K, class V>
void Write(JsonTextWriter& out, const std::map<K, V>& map) {
    out.BeginObject();
    for (const auto& [key, value] : map) {
        out.Key(KeyText(key));
        Write(out, value);
    }
    out.EndObject();
}

template <class T>
void Member(JsonTextWriter& out, const char* name, const T& value) {
    out.Key(name);
    Write(out, value);
}

// Values, read leniently: a bad entry costs that entry, noted in drops.

bool ParseValue(const Json& j, const std::string& path, bool& out, JsonDrops& drops) {
    return LenientJson::Scalar(LenientJson::ToBool, "true or false")(j, path, out, drops);
}
bool ParseValue(const Json& j, const std::string& path, int32_t& out, JsonDrops& drops) {
    return LenientJson::Scalar(LenientJson::ToInt32, "a 32-bit integer")(j, path, out, drops);
}
bool ParseValue(const Json& j, const std::string& path, int64_t& out, JsonDrops& drops) {
    return LenientJson::Scalar(LenientJson::ToInt64, "a 64-bit integer")(j, path, out, drops);
}
bool ParseValue(const Json& j, const std::string& path, std::string& out, JsonDrops& drops) {
    return LenientJson::Scalar(LenientJson::ToString, "a string")(j, path, out, drops);
}

// For allSkinMap and skinTimeMap the value type is itself a map, so the second lambda comes back
// to this template with the path of the inner entry.
template <class K, class V>
bool ParseValue(const Json& j, const std::string& path, std::map<K, V>& out, JsonDrops& drops) {
    return LenientJson::ReadObject(
        j, path, out, drops, [](const std::string& text, K& key) { return ParseKey(text, key); },
        [](const Json& entry, const std::string& entryPath, V& value, JsonDrops& entryDrops) {
            return ParseValue(entry, entryPath, value, entryDrops);
        });
}

// A map or list member; answers whether the text had it in a readable shape.
template <class T>
bool ReadMember(LenientRecordReader& reader, const char* name, T& out) {
    const Json* member = reader.Member(name);
    // A missing member leaves out untouched, so the field keeps what the PlayerInfo constructor
    // gave it.
    if (!member) return false;
    return ParseValue(*member, name, out, reader.Drops());
}

// Lists have their own reader because ParseValue has no overload for vectors.
bool ReadIntList(LenientRecordReader& reader, const char* name, std::vector<int32_t>& out) {
    const Json* member = reader.Member(name);
    if (!member) return false;
    return LenientJson::ReadArray(*member, name, out, reader.Drops(),
                                  LenientJson::Scalar(LenientJson::ToInt32, "a 32-bit integer"));
}

// Values a stored record can hold but the game cannot play with are brought into range, and
// noted like any other value that could not be read, so the original is kept.
void KeepInRange(PlayerInfo& p, JsonDrops& drops) {
    if (p.level < 1) {
        drops.Add("level", std::to_string(p.level) + " cannot be played, so the player starts from level 1");
        p.level = 1;
    }
    // A stored 1.25 becomes 1 and -0.5 becomes 0. The note passes both numbers through
    // FloatForJson, so that it shows 1.2 and not 1.2000000476837158.
    if (p.skinPercent < 0.0f || p.skinPercent > 1.0f) {
        const float kept = std::clamp(p.skinPercent, 0.0f, 1.0f);
        drops.Add("skinPercent", LenientJson::Describe(Json(PlayerInfoJson::FloatForJson(p.skinPercent))) +
                                     " is not between 0 and 1, so it reads as " +
                                     LenientJson::Describe(Json(PlayerInfoJson::FloatForJson(kept))));
        p.skinPercent = kept;
    }
}

}  // namespace

// Prints the float in its shortest form and reads that text back as a double: 0.1f prints as
// "0.1", which reads as the double 0.1, whereas widening it directly would give
// 0.10000000149011612.
double PlayerInfoJson::FloatForJson(float value) {
    // JSON has no way to write infinity or NaN, so they become 0.
    if (!std::isfinite(value)) return 0.0;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // The plain widening is the fallback should the float not print.
    double wide = value;
    if (error == std::errc()) std::from_chars(buffer, end, wide);
    return wide;
}

std::string PlayerInfoJson::ToText(const PlayerInfo& p) {
    JsonTextWriter out;
    out.BeginObject();
    Member(out, "level", p.level);
    Member(out, "diamonds", p.diamonds);
    Member(out, "rated", p.rated);
    Member(out, "guided", p.guided);
    Member(out, "currentSkinId", p.currentSkinId);
    Member(out, "interstitialAdCount", p.interstitialAdCount);
    Member(out, "rewardedAdCount", p.rewardedAdCount);
    Member(out, "createDt", p.createDt);
    Member(out, "allSkinMap", p.allSkinMap);
    Member(out, "skinTimeMap", p.skinTimeMap);
    Member(out, "currentSkinMap", p.currentSkinMap);
    Member(out, "currentKeyCount", p.currentKeyCount);
    Member(out, "keyCollectedMap", p.keyCollectedMap);
    Member(out, "skinMap", p.skinMap);
    Member(out, "itemMap", p.itemMap);
    Member(out, "randomSkinCount", p.randomSkinCount);
    Member(out, "skinGuided", p.skinGuided);
    Member(out, "lastLoginDay", p.lastLoginDay);
    Member(out, "consecutiveLoginDays", p.consecutiveLoginDays);
    Member(out, "lastClaimDailyBonusDay", p.lastClaimDailyBonusDay);
    Member(out, "mysteryBoxProgress", p.mysteryBoxProgress);
    Member(out, "clickedSkin", p.clickedSkin);
    Member(out, "upgradeCountMap", p.upgradeCountMap);
    // Written without Member because Write has no float overload: a float converts equally well to
    // bool, int32_t and int64_t, so the call would be ambiguous.
    out.Key("skinPercent");
    out.Double(FloatForJson(p.skinPercent));
    Member(out, "waitSkinId", p.waitSkinId);
    // Group names come from remote values: the writer turns a stray byte into U+FFFD.
    Member(out, "abTestGroup", p.abTestGroup);
    Member(out, "lastRandomLevelIds", p.lastRandomLevelIds);
    Member(out, "randomLevelId", p.randomLevelId);
    out.EndObject();
    return out.Text();
}

std::optional<PlayerInfoJson::Loaded> PlayerInfoJson::FromText(const std::string& text, std::string& error) {
    // Made before parsing, so that what the parser drops and what the member readers drop end up
    // in one list.
    Loaded loaded;
    std::optional<Json> parsed = RecordJsonParser::Parse(text, loaded.dropped, error);
    if (!parsed) return std::nullopt;
    // Text such as "[1]" or "5" is valid JSON but has no members to read.
    if (!parsed->is_object()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    PlayerInfo& p = loaded.info;
    LenientRecordReader r(*parsed, loaded.dropped);
    r.Int("level", p.level);
    r.Int("diamonds", p.diamonds);
    r.Bool("rated", p.rated);
    r.Bool("guided", p.guided);
    r.Int("currentSkinId", p.currentSkinId);
    r.Int("interstitialAdCount", p.interstitialAdCount);
    r.Int("rewardedAdCount", p.rewardedAdCount);
    // Without a stored createDt the constructor's time stays, so such a player counts as
    // registered at this load.
    r.Int64("createDt", p.createDt);
    ReadMember(r, "allSkinMap", p.allSkinMap);
    ReadMember(r, "skinTimeMap", p.skinTimeMap);
    // Also false when the member is there but not in a readable shape; FixPlayer then rebuilds the
    // choices from currentSkinId.
    loaded.currentSkinMapStored = ReadMember(r, "currentSkinMap", p.currentSkinMap);
    r.Int("currentKeyCount", p.currentKeyCount);
    ReadMember(r, "keyCollectedMap", p.keyCollectedMap);
    ReadMember(r, "skinMap", p.skinMap);
    ReadMember(r, "itemMap", p.itemMap);
    r.Int("randomSkinCount", p.randomSkinCount);
    r.Bool("skinGuided", p.skinGuided);
    r.Int("lastLoginDay", p.lastLoginDay);
    r.Int("consecutiveLoginDays", p.consecutiveLoginDays);
    r.Int("lastClaimDailyBonusDay", p.lastClaimDailyBonusDay);
    r.Int("mysteryBoxProgress", p.mysteryBoxProgress);
    r.Bool("clickedSkin", p.clickedSkin);
    ReadMember(r, "upgradeCountMap", p.upgradeCountMap);
    r.Float("skinPercent", p.skinPercent);
    r.Int("waitSkinId", p.waitSkinId);
    ReadMember(r, "abTestGroup", p.abTestGroup);
    ReadIntList(r, "lastRandomLevelIds", p.lastRandomLevelIds);
    r.Int("randomLevelId", p.randomLevelId);
    // Has to follow the reads above, since it checks the values they stored.
    KeepInRange(p, loaded.dropped);
    return loaded;
}

}  // namespace game
