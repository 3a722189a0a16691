#pragma once
#include <optional>
#include <string>

namespace eng {

// Reads a whole small file (a material, an atlas table) through SDL's streams, so that files
// inside an Android package read the same way. Answers none with a log line naming the path.
class TextFile {
  public:
    static constexpr size_t MaxBytes = 16 * 1024 * 1024;
    static std::optional<std::string> Read(const std::string& path);
};

}  // namespace eng
