#include "game/data/player/PlayerInfoJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/CharConv.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/scene/EnumNames.h"
#include "game/data/json/LenientJson.h"

namespace game {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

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

bool ParseKey(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && last == end && !text.empty();
}

template <eng::NamedEnum E>
bool ParseKey(const std::string& text, E& out) {
    if (eng::EnumFromName(text, out)) return true;
    int32_t value = 0;
    if (!ParseKey(text, value)) return false;
    out = static_cast<E>(value);
    return true;
}

// Values.

OrderedJson ValueJson(bool v) {
    return v;
}
OrderedJson ValueJson(int32_t v) {
    return v;
}
OrderedJson ValueJson(int64_t v) {
    return v;
}
OrderedJson ValueJson(const std::string& v) {
    return v;
}

template <class K, class V>
OrderedJson ValueJson(const std::map<K, V>& map) {
    OrderedJson object = OrderedJson::object();
    for (const auto& [key, value] : map) object[KeyText(key)] = ValueJson(value);
    return object;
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
    if (!member) return false;
    return ParseValue(*member, name, out, reader.Drops());
}

bool ReadIntList(LenientRecordReader& reader, const char* name, std::vector<int32_t>& out) {
    const Json* member = reader.Member(name);
    if (!member) return false;
    return LenientJson::ReadArray(*member, name, out, reader.Drops(),
                                  LenientJson::Scalar(LenientJson::ToInt32, "a 32-bit integer"));
}

}  // namespace

double PlayerInfoJson::FloatForJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double wide = value;
    if (error == std::errc()) std::from_chars(buffer, end, wide);
    return wide;
}

std::string PlayerInfoJson::ToText(const PlayerInfo& p) {
    OrderedJson j = OrderedJson::object();
    j["level"] = p.level;
    j["diamonds"] = p.diamonds;
    j["rated"] = p.rated;
    j["guided"] = p.guided;
    j["currentSkinId"] = p.currentSkinId;
    j["interstitialAdCount"] = p.interstitialAdCount;
    j["rewardedAdCount"] = p.rewardedAdCount;
    j["createDt"] = p.createDt;
    j["allSkinMap"] = ValueJson(p.allSkinMap);
    j["skinTimeMap"] = ValueJson(p.skinTimeMap);
    j["currentSkinMap"] = ValueJson(p.currentSkinMap);
    j["currentKeyCount"] = p.currentKeyCount;
    j["keyCollectedMap"] = ValueJson(p.keyCollectedMap);
    j["skinMap"] = ValueJson(p.skinMap);
    j["itemMap"] = ValueJson(p.itemMap);
    j["randomSkinCount"] = p.randomSkinCount;
    j["skinGuided"] = p.skinGuided;
    j["lastLoginDay"] = p.lastLoginDay;
    j["consecutiveLoginDays"] = p.consecutiveLoginDays;
    j["lastClaimDailyBonusDay"] = p.lastClaimDailyBonusDay;
    j["mysteryBoxProgress"] = p.mysteryBoxProgress;
    j["clickedSkin"] = p.clickedSkin;
    j["upgradeCountMap"] = ValueJson(p.upgradeCountMap);
    j["skinPercent"] = FloatForJson(p.skinPercent);
    j["waitSkinId"] = p.waitSkinId;
    j["abTestGroup"] = ValueJson(p.abTestGroup);
    j["lastRandomLevelIds"] = p.lastRandomLevelIds;
    j["randomLevelId"] = p.randomLevelId;
    // Group names come from remote values; a stray byte must not cost the save.
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<PlayerInfoJson::Loaded> PlayerInfoJson::FromText(const std::string& text,
                                                               const std::string& sourceName) {
    std::optional<Json> parsed = eng::JsonFile::Parse(text, sourceName);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        eng::Log::Error(sourceName + ": the player record is not a JSON object");
        return std::nullopt;
    }
    Loaded loaded;
    PlayerInfo& p = loaded.info;
    LenientRecordReader r(*parsed, loaded.dropped);
    r.Int("level", p.level);
    r.Int("diamonds", p.diamonds);
    r.Bool("rated", p.rated);
    r.Bool("guided", p.guided);
    r.Int("currentSkinId", p.currentSkinId);
    r.Int("interstitialAdCount", p.interstitialAdCount);
    r.Int("rewardedAdCount", p.rewardedAdCount);
    r.Int64("createDt", p.createDt);
    ReadMember(r, "allSkinMap", p.allSkinMap);
    ReadMember(r, "skinTimeMap", p.skinTimeMap);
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
    return loaded;
}

}  // namespace game
