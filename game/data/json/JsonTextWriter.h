#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Writes compact JSON front to back, in the order of the calls, as nlohmann's dump() would write
// the same tree: a record is written in time proportional to its text, however big its maps
// (an ordered_json built member by member looks through the members so far at every insert).
// The calls must make a well-formed tree; the writer does not check them.
class JsonTextWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the open object's next member; its value follows.
    void Key(std::string_view name);

    void Int(int64_t value);
    void Bool(bool value);
    // The shortest text that reads back as the same double, always with a point or an exponent.
    void Double(double value);
    // Bytes that are not UTF-8 are written as U+FFFD: a stray byte must not cost the save.
    void String(std::string_view value);

    const std::string& Text() const { return text_; }

  private:
    // The comma before every element of a container but its first.
    void BeforeValue();
    void Quoted(std::string_view text);

    std::string text_;
    // For each open container: whether it has an element yet.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

}  // namespace game
