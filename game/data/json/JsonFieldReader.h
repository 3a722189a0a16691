#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace game {

// Reads the members of one JSON object into record fields. A missing (or null) member leaves
// the field as it is; a member of the wrong kind leaves it too and logs a line naming the
// source, the place in it and the member, so a bad data file says where it went wrong.
class JsonFieldReader {
  public:
    // where: the file or key and the place in it, e.g. "Tavrin/Config/SkinConfigs.json row 3".
    JsonFieldReader(const nlohmann::json& object, std::string where);

    bool Int(const char* name, int32_t& out);
    bool Int64(const char* name, int64_t& out);
    bool Bool(const char* name, bool& out);
    bool Float(const char* name, float& out);
    bool String(const char* name, std::string& out);
    bool IntList(const char* name, std::vector<int32_t>& out);
    bool FloatList(const char* name, std::vector<float>& out);
    bool FloatLists(const char* name, std::vector<std::vector<float>>& out);

    // Enumerations travel as their integer values.
    template <class E>
    requires std::is_enum_v<E>
    bool Enum(const char* name, E& out) {
        int32_t value = 0;
        if (!Int(name, value)) return false;
        out = static_cast<E>(value);
        return true;
    }

    // The member, or none when it is missing or null.
    const nlohmann::json* Member(const char* name) const;
    // Logs "<where>: member "<name>" <problem>".
    void Complain(const std::string& name, const std::string& problem) const;
    const std::string& Where() const { return where_; }

    // A 32-bit integer from a JSON value; false for other kinds and out-of-range numbers.
    static bool ToInt32(const nlohmann::json& value, int32_t& out);
    static bool ToInt64(const nlohmann::json& value, int64_t& out);
    static bool ToFloat(const nlohmann::json& value, float& out);
    static bool ToBool(const nlohmann::json& value, bool& out);
    static bool ToString(const nlohmann::json& value, std::string& out);

  private:
    // Reads the member with the converter; a member it refuses is logged and leaves out alone.
    template <class T, class Converter>
    bool Convert(const char* name, T& out, Converter convert, const char* problem) {
        const nlohmann::json* value = Member(name);
        if (!value) return false;
        T read{};
        if (convert(*value, read)) {
            out = std::move(read);
            return true;
        }
        Complain(name, problem);
        return false;
    }

    const nlohmann::json& object_;
    std::string where_;
};

}  // namespace game
