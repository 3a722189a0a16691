/*
 * Appends JSON tokens to one string as the calls come in. Keys and values alike pass through
 * BeforeValue, which decides on the comma from two pieces of state: a stack with one flag per open
 * container, and a mark that a key was just written. Each Begin call pushes a flag that its End
 * call pops.
 */
#include "game/data/json/JsonTextWriter.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace game {

void JsonTextWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    filled_.push_back(false);
}

void JsonTextWriter::EndObject() {
    text_ += '}';
    filled_.pop_back();
}

void JsonTextWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    filled_.push_back(false);
}

void JsonTextWriter::EndArray() {
    text_ += ']';
    filled_.pop_back();
}

void JsonTextWriter::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    text_ += ':';
    afterKey_ = true;
}

void JsonTextWriter::Int(int64_t value) {
    BeforeValue();
    char digits[24];
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits
    // and error needs no check.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, end);
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonTextWriter::Double(double value) {
    BeforeValue();
    text_ += nlohmann::json(value).dump();
}

void JsonTextWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

void JsonTextWriter::BeforeValue() {
    if (afterKey_) {
        // Key has already placed the comma: in {"a":1,"b":2} it precedes "b", not 2.
        afterKey_ = false;
        return;
    }
    if (filled_.empty()) return;
    if (filled_.back()) text_ += ',';
    filled_.back() = true;
}

void JsonTextWriter::Quoted(std::string_view text) {
    // Map keys are digits and names: printable ASCII goes in as it is, and anything else through
    // nlohmann's escaping.
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, the second catches them.
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
            text_ += nlohmann::json(std::string(text))
                         .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
    }
    text_ += '"';
    text_ += text;
    text_ += '"';
}

}  // namespace game
