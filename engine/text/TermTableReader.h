#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// Reads one language table: a JSON object whose members map a term to its text. Problems are
// logged with the table's source name; a term whose value is not a text is skipped with a
// warning rather than failing the whole table, since one bad entry should not blank a language.
class TermTableReader {
  public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Answers false (with a log line naming the source and the position) when the text is not
    // well-formed JSON or its root is not an object; `table` is left untouched then.
    static bool Read(std::string_view jsonText, const std::string& sourceName, Table& table);
};

}  // namespace eng
