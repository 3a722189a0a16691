#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace plat {

// The small files the desktop SDK keeps in the data folder, on top of eng::JsonFile. Failures
// are logged with the path and answered with false; nothing throws.
class DataFile {
  public:
    // NotAFile: something else (a folder) has the file's name; logged as such.
    enum class JsonStatus { Missing, NotAFile, Malformed, Ok };

    // A missing file is no error (the defaults apply); one that cannot be read or parsed is.
    static JsonStatus ReadJson(const std::string& path, nlohmann::json& out);
    // True when the file holds a JSON object; a file that is there but holds none is logged
    // as ignored, so its reader falls back to its defaults.
    static bool ReadObject(const std::string& path, nlohmann::json& out);

    // Appends text + "\n" in one write, so a reader never sees half a line from us.
    static bool AppendLine(const std::string& path, const std::string& line);

    // JSON text that never throws: invalid UTF-8 in a text is replaced, not rejected.
    template <class Json>
    static std::string Dump(const Json& value, int indent = -1) {
        return value.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
};

}  // namespace plat
