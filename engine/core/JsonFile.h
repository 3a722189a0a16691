#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Reading JSON data files with errors that name the file and where in it things went wrong.
class JsonFile {
  public:
    // Parses text; on a syntax error logs "<sourceName>: <what> at line L, column C" and answers none.
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& sourceName);
    static std::optional<nlohmann::ordered_json> ParseOrdered(const std::string& text,
                                                              const std::string& sourceName);
    // "line L, column C" of the byte at offset (from 0) in text: a place a person can find.
    static std::string Position(std::string_view text, size_t offset);
    // Reads a whole file; none (logged) when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& filePath);
    // Writes through a temporary file and a rename, so a crash never leaves half a file. A write
    // that fails (a full disk) is logged, keeps the old file as it was and leaves no temporary one.
    static bool WriteTextAtomically(const std::string& filePath, const std::string& text);
};

}  // namespace eng
