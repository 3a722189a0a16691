#include "game/data/json/JsonFieldReader.h"

#include <limits>

#include "engine/core/Log.h"

namespace game {

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string where)
    : object_(object), where_(std::move(where)) {}

const nlohmann::json* JsonFieldReader::Member(const char* name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

void JsonFieldReader::Complain(const std::string& name, const std::string& problem) const {
    eng::Log::Error(where_ + ": member \"" + name + "\" " + problem);
}

bool JsonFieldReader::ToInt64(const nlohmann::json& value, int64_t& out) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    return false;
}

bool JsonFieldReader::ToInt32(const nlohmann::json& value, int32_t& out) {
    int64_t wide = 0;
    if (!ToInt64(value, wide)) return false;
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(wide);
    return true;
}

bool JsonFieldReader::ToFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    out = value.get<float>();
    return true;
}

bool JsonFieldReader::ToBool(const nlohmann::json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool JsonFieldReader::ToString(const nlohmann::json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool JsonFieldReader::Int(const char* name, int32_t& out) {
    return Convert(name, out, ToInt32, "is not a 32-bit integer");
}

bool JsonFieldReader::Int64(const char* name, int64_t& out) {
    return Convert(name, out, ToInt64, "is not a 64-bit integer");
}

bool JsonFieldReader::Bool(const char* name, bool& out) {
    return Convert(name, out, ToBool, "is not true or false");
}

bool JsonFieldReader::Float(const char* name, float& out) {
    return Convert(name, out, ToFloat, "is not a number");
}

bool JsonFieldReader::String(const char* name, std::string& out) {
    return Convert(name, out, ToString, "is not a string");
}

namespace {

bool ToFloatList(const nlohmann::json& value, std::vector<float>& out) {
    if (!value.is_array()) return false;
    std::vector<float> list(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!JsonFieldReader::ToFloat(value[i], list[i])) return false;
    }
    out = std::move(list);
    return true;
}

bool ToIntList(const nlohmann::json& value, std::vector<int32_t>& out) {
    if (!value.is_array()) return false;
    std::vector<int32_t> list(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!JsonFieldReader::ToInt32(value[i], list[i])) return false;
    }
    out = std::move(list);
    return true;
}

bool ToFloatLists(const nlohmann::json& value, std::vector<std::vector<float>>& out) {
    if (!value.is_array()) return false;
    std::vector<std::vector<float>> lists(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (!ToFloatList(value[i], lists[i])) return false;
    }
    out = std::move(lists);
    return true;
}

}  // namespace

bool JsonFieldReader::IntList(const char* name, std::vector<int32_t>& out) {
    return Convert(name, out, ToIntList, "is not a list of 32-bit integers");
}

bool JsonFieldReader::FloatList(const char* name, std::vector<float>& out) {
    return Convert(name, out, ToFloatList, "is not a list of numbers");
}

bool JsonFieldReader::FloatLists(const char* name, std::vector<std::vector<float>>& out) {
    return Convert(name, out, ToFloatLists, "is not a list of lists of numbers");
}

}  // namespace game
