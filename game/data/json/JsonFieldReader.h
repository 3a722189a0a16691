#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/FieldIO.h"

namespace game {

// Reads the members of one JSON object into record fields, through the engine's field readers
// (the ones templates use), so records, configuration tables and templates follow one rule: a
// missing (or null) member leaves the field as it is; a member that does not fit leaves it too
// and logs a line naming the source, the place in it and the member.
class JsonFieldReader {
  public:
    // where: the file or key and the place in it, e.g. "Tavrin/Config/SkinConfigs.json row 3".
    JsonFieldReader(const nlohmann::json& object, std::string where);

    // Any type the engine reads: numbers, bools, strings, enumerations (by value or member
    // name), lists of them. Answers whether the member was there and fitted.
    template <class T>
    bool Field(const char* name, T& out) {
        const nlohmann::json* value = Member(name);
        if (!value) return false;
        T read{};
        const eng::FieldReadContext context(where_, "member \"" + std::string(name) + "\"", nullptr);
        if (!eng::FieldIO<T>::Read(*value, read, context)) return false;
        out = std::move(read);
        return true;
    }

    bool Int(const char* name, int32_t& out) { return Field(name, out); }
    bool Int64(const char* name, int64_t& out) { return Field(name, out); }
    bool Bool(const char* name, bool& out) { return Field(name, out); }
    bool Float(const char* name, float& out) { return Field(name, out); }
    bool String(const char* name, std::string& out) { return Field(name, out); }
    bool IntList(const char* name, std::vector<int32_t>& out) { return Field(name, out); }
    bool FloatList(const char* name, std::vector<float>& out) { return Field(name, out); }
    bool FloatLists(const char* name, std::vector<std::vector<float>>& out) { return Field(name, out); }
    template <class E>
    requires std::is_enum_v<E>
    bool Enum(const char* name, E& out) { return Field(name, out); }

    // The member, or none when it is missing or null.
    const nlohmann::json* Member(const char* name) const;
    // Logs "<where>: member "<name>" <problem>".
    void Complain(const std::string& name, const std::string& problem) const;
    const std::string& Where() const { return where_; }

    // Whether a JSON value fits a field of type T, read into out if it does; logs nothing (the
    // caller says what was wrong, e.g. for a whole map of entries).
    template <class T>
    static bool Fits(const nlohmann::json& value, T& out) {
        T read{};
        if (!eng::FieldIO<T>::Read(value, read, eng::FieldReadContext::Silent())) return false;
        out = std::move(read);
        return true;
    }

  private:
    const nlohmann::json& object_;
    std::string where_;
};

}  // namespace game
