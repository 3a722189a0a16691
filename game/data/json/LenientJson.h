#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// What a lenient read left out, one line per dropped member or entry ("allSkinMap.HAT: unknown
// key"), so the caller can keep the original text and say what was lost.
class JsonDrops {
  public:
    void Add(const std::string& path, const std::string& problem) { notes_.push_back(path + ": " + problem); }
    bool Empty() const { return notes_.empty(); }
    const std::vector<std::string>& Notes() const { return notes_; }
    // The first few notes on one line, and how many more there were.
    std::string Summary(size_t shown = 8) const;

  private:
    std::vector<std::string> notes_;
};

// Reads a stored record the way its owner would want it read: a value that means one thing
// without doubt is taken even when an older or foreign writer spelled it differently (12.0 or
// "12" for the integer 12), and a bad entry of a map or list costs that entry alone, never its
// neighbours. Everything left out is noted in a JsonDrops.
class LenientJson {
  public:
    using Json = nlohmann::json;

    // Integers; integral numbers written with a fraction or exponent (12.0, 1e3); decimal digits
    // in a string ("12", "-5"). Fractions, out-of-range values and other kinds are refused.
    static bool ToInt32(const Json& value, int32_t& out);
    static bool ToInt64(const Json& value, int64_t& out);
    // Any finite number, or a decimal number in a string.
    static bool ToFloat(const Json& value, float& out);
    // true and false, also spelled as strings.
    static bool ToBool(const Json& value, bool& out);
    static bool ToString(const Json& value, std::string& out);
    // Well-formed UTF-8: no stray continuation byte, overlong form, surrogate or code point beyond
    // U+10FFFF.
    static bool IsUtf8(std::string_view bytes);
    // A short form of the value for a log line.
    static std::string Describe(const Json& value);

    // Reads an object entry by entry: parseKey(text, key) and parseValue(json, path, value, drops)
    // answer false for what they cannot read, and that entry alone is dropped. False (and
    // noted) when value is not an object at all.
    template <class K, class V, class KeyFn, class ValueFn>
    static bool ReadObject(const Json& value, const std::string& path, std::map<K, V>& out, JsonDrops& drops,
                           KeyFn parseKey, ValueFn parseValue) {
        if (!value.is_object()) {
            drops.Add(path, "is " + Describe(value) + ", not an object");
            return false;
        }
        std::map<K, V> map;
        for (const auto& [keyText, entry] : value.items()) {
            K key{};
            if (!parseKey(keyText, key)) {
                drops.Add(path + "." + keyText, "unknown key");
                continue;
            }
            V read{};
            if (!parseValue(entry, path + "." + keyText, read, drops)) continue;
            map[key] = std::move(read);
        }
        out = std::move(map);
        return true;
    }

    // Reads an array element by element, dropping the elements parseValue refuses.
    template <class T, class ValueFn>
    static bool ReadArray(const Json& value, const std::string& path, std::vector<T>& out, JsonDrops& drops,
                          ValueFn parseValue) {
        if (!value.is_array()) {
            drops.Add(path, "is " + Describe(value) + ", not a list");
            return false;
        }
        std::vector<T> list;
        list.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            T read{};
            if (parseValue(value[i], path + "[" + std::to_string(i) + "]", read, drops))
                list.push_back(std::move(read));
        }
        out = std::move(list);
        return true;
    }

    // A scalar converter as a parseValue: what it refuses is noted with its path.
    template <class T>
    static auto Scalar(bool (*convert)(const Json&, T&), const char* expected) {
        return [convert, expected](const Json& value, const std::string& path, T& out, JsonDrops& drops) {
            if (convert(value, out)) return true;
            drops.Add(path, Describe(value) + " is not " + expected);
            return false;
        };
    }
};

// Reads the members of one stored object leniently into record fields. A missing or null member
// leaves its field alone; one that cannot be read leaves it too and is noted.
class LenientRecordReader {
  public:
    using Json = nlohmann::json;

    LenientRecordReader(const Json& object, JsonDrops& drops) : object_(object), drops_(drops) {}

    void Int(const char* name, int32_t& out) { Read(name, out, LenientJson::ToInt32, "a 32-bit integer"); }
    void Int64(const char* name, int64_t& out) { Read(name, out, LenientJson::ToInt64, "a 64-bit integer"); }
    void Float(const char* name, float& out) { Read(name, out, LenientJson::ToFloat, "a number"); }
    void Bool(const char* name, bool& out) { Read(name, out, LenientJson::ToBool, "true or false"); }
    void String(const char* name, std::string& out) { Read(name, out, LenientJson::ToString, "a string"); }

    // The member, or none when it is missing or null.
    const Json* Member(const char* name) const;
    JsonDrops& Drops() { return drops_; }

  private:
    template <class T>
    void Read(const char* name, T& out, bool (*convert)(const Json&, T&), const char* expected) {
        const Json* value = Member(name);
        if (!value) return;
        T read{};
        if (LenientJson::Scalar(convert, expected)(*value, name, read, drops_)) out = std::move(read);
    }

    const Json& object_;
    JsonDrops& drops_;
};

}  // namespace game
