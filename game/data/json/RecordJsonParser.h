#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/json/LenientJson.h"

namespace game {

// Parses the text of a stored record, which anything may have written: a value that is bad in
// itself costs that value alone, never the record, and nothing about the text can exhaust the
// stack. Each of these is noted in the drops with its path ("itemMap.DIAMOND") and read on:
// - a container nested deeper than MaxDepth reads as null (the record itself nests three deep,
//   and a JSON tree is walked recursively by everything that copies, compares or writes it);
// - a number beyond the range of a double reads as null;
// - a member given more than once keeps the last one, as JSON readers do;
// - a NUL byte after the value ends the text, as it does for nlohmann.
// Only text that is not JSON at all (cut short, a stray byte, invalid UTF-8) is refused whole.
// The values it reads are the ones nlohmann's parser reads: the same kinds of number, the same
// strings; a UTF-8 byte order mark in front is skipped as it skips it.
class RecordJsonParser {
  public:
    static constexpr size_t MaxDepth = 64;

    // The value, or none with error saying what is wrong and where ("malformed JSON at line 1,
    // column 12: ...").
    static std::optional<nlohmann::json> Parse(std::string_view text, JsonDrops& drops, std::string& error);
};

}  // namespace game
