/*
 * Converts parsed JSON values to C++ types, checks UTF-8 and renders values for messages. The
 * converters look at the kind of the value first and answer false for a kind or range they do not
 * take; ToInt32 narrows what ToInt64 accepts, so both follow the same rules. LenientRecordReader
 * finds a field through Member and runs a converter on it; a refusal is noted with Describe's
 * text, and JsonDrops joins the notes into one line.
 */
#include "game/data/json/LenientJson.h"

#include <cmath>
#include <limits>

#include "engine/core/CharConv.h"

namespace game {

namespace {

// Whole decimal digits with an optional minus sign, nothing around them.
bool DecimalText(const std::string& text, int64_t& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars stops at the first character it cannot use: "12abc" stores 12 in out and is then
    // refused because last is not end. So out may have changed on a false answer, and callers that
    // must keep the old value convert into a temporary, as LenientRecordReader::Read does.
    auto [last, error] = std::from_chars(begin, end, out);
    return !text.empty() && error == std::errc() && last == end;
}

}  // namespace

std::string JsonDrops::Summary(size_t shown) const {
    std::string text;
    for (size_t i = 0; i < notes_.size() && i < shown; ++i) {
        if (i > 0) text += "; ";
        text += notes_[i];
    }
    // With 11 notes and shown at 8, the line ends in "; and 3 more".
    if (notes_.size() > shown) text += "; and " + std::to_string(notes_.size() - shown) + " more";
    return text;
}

bool LenientJson::ToInt64(const Json& value, int64_t& out) {
    // This test must come first: is_number_integer is also true for unsigned values, and reading
    // one above 2^63 - 1 as int64_t would change its value.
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
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // 2^63 is the first double beyond the range; everything below it converts exactly.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0)
            return false;
        // The checks above must precede this cast, which is undefined for NaN and values out of
        // range. 1e3 gives 1000, while 12.5 is refused.
        out = static_cast<int64_t>(d);
        return true;
    }
    if (value.is_string()) return DecimalText(value.get_ref<const std::string&>(), out);
    return false;
}

bool LenientJson::ToInt32(const Json& value, int32_t& out) {
    int64_t wide = 0;
    if (!ToInt64(value, wide)) return false;
    // 3000000000 passes ToInt64 but is refused here instead of wrapping to a negative number.
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(wide);
    return true;
}

bool LenientJson::ToFloat(const Json& value, float& out) {
    double d = 0.0;
    if (value.is_number()) {
        d = value.get<double>();
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), d);
        if (text.empty() || error != std::errc() || last != text.data() + text.size()) return false;
    } else {
        return false;
    }
    // from_chars also reads "inf" and "nan", which are refused here. So is 1e39, which a double
    // holds but a float does not.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool LenientJson::ToBool(const Json& value, bool& out) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (text == "true" || text == "false") {
            out = text == "true";
            return true;
        }
    }
    return false;
}

bool LenientJson::ToString(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

bool LenientJson::IsUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        uint32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // 0x80 to 0xBF are continuation bytes and 0xC0 and 0xC1 could only start overlong forms,
        // so none of them may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts from 0x03 and gives 0xE9.
            point = (point << 6) | (next & 0x3F);
        }
        // The smallest code point that needs this length; E0 80 80 gives 0, below 0x800, and is
        // refused as overlong.
        const uint32_t lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string LenientJson::Describe(const Json& value) {
    constexpr size_t MaxLength = 40;
    // Written front to back with a stack of its own, and only as far as it is shown: a stored
    // value may be far longer than a log line, and nest deeper than dump() could recurse.
    std::string text;
    struct Level {
        const Json* container;
        Json::const_iterator next;
    };
    std::vector<Level> levels;
    const auto write = [&](const Json& v) {
        if (v.is_structured()) {
            text += v.is_object() ? '{' : '[';
            levels.push_back({&v, v.cbegin()});
        } else if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            // Cutting before dump keeps a huge string cheap. The cut may split a UTF-8 character,
            // and the replace handler then writes U+FFFD where the default one would throw.
            text += Json(s.substr(0, MaxLength)).dump(-1, ' ', false, Json::error_handler_t::replace);
        } else {
            text += v.dump();
        }
    };
    write(value);
    // Text of exactly 40 bytes goes on, so that it either closes its containers or grows past the
    // limit and gets the dots.
    while (!levels.empty() && text.size() <= MaxLength) {
        Level& level = levels.back();
        if (level.next == level.container->cend()) {
            text += level.container->is_object() ? '}' : ']';
            levels.pop_back();
            continue;
        }
        if (level.next != level.container->cbegin()) text += ',';
        // The iterator moves on before write, which may push to levels and leave the level
        // reference dangling; nothing may use level after that call.
        const Json::const_iterator element = level.next++;
        if (level.container->is_object())
            text += Json(element.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
        write(*element);
    }
    if (text.size() > MaxLength) text = text.substr(0, MaxLength) + "...";
    return text;
}

const nlohmann::json* LenientRecordReader::Member(const char* name) const {
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return nullptr;
    // Points into the object being read, so it is valid only while that object lives unchanged.
    return &*it;
}

}  // namespace game
