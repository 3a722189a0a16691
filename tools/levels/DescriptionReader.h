#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levels {

// Reads the members of one JSON object of a level description, remembering the first fault as
// "<path>.<member>: <problem>"; once a fault is noted, every later read leaves its value alone.
class DescriptionReader {
  public:
    using Json = nlohmann::json;

    DescriptionReader(const Json& object, std::string path, std::string& error);

    bool Ok() const { return error_.empty(); }
    const Json& Object() const { return object_; }

    // Unknown members are refused: a misspelt one would otherwise be silently ignored.
    void Only(const std::vector<std::string>& known);
    void Only(std::initializer_list<const char*> known);

    const Json* Find(const char* key, bool required);
    void Int(const char* key, int& out, int min, int max, bool required = false);
    void Float(const char* key, float& out, float min, float max, bool required = false);
    void Bool(const char* key, bool& out);
    void String(const char* key, std::string& out, bool required = false);
    void OneOf(const char* key, std::string& out, const std::vector<std::string>& allowed,
               bool required = false);
    // [x, y] in world units, each within limit of the pane's centre.
    void Pair(const char* key, std::array<float, 2>& out, float limit);

    void Fail(const std::string& key, const std::string& problem);
    std::string Member(const std::string& key) const;

    // Names of frames in the atlas are plain: letters, digits and '_', plus one '*' in a pattern.
    static bool IsFrameName(const std::string& name, bool pattern);
    static std::string Joined(const std::vector<std::string>& names);

  private:
    const Json& object_;
    std::string path_;
    std::string& error_;
};

}  // namespace levels
