#pragma once
#include <array>
#include <functional>
#include <string>

#include "tools/levels/DescriptionReader.h"
#include "tools/levels/Mover.h"

namespace levels {

// One member a kind of moving part takes: its key in the description, the field it fills, the
// value the field gets when the member is left out, the values it may take, and what the README
// says of it.
class MoverMember {
  public:
    static MoverMember Number(const char* key, float Mover::*field, float fallback, float min, float max,
                              std::string note = "");
    static MoverMember Whole(const char* key, int Mover::*field, int fallback, int min, int max,
                             std::string note = "");
    static MoverMember YesNo(const char* key, bool Mover::*field, bool fallback, std::string note = "");
    // [x, y] in world units, each within limit of the pane's centre.
    static MoverMember Point(const char* key, std::array<float, 2> Mover::*field,
                             std::array<float, 2> fallback, float limit, std::string note = "");

    const std::string& Key() const { return key_; }
    // Gives the field its value for when the member is left out.
    void SetDefault(Mover& mover) const { setDefault_(mover); }
    // Reads the member when it is given, noting a value out of bounds as the reader's fault.
    void Read(DescriptionReader& reader, Mover& mover) const { read_(reader, mover); }
    // "`offset` (0 or 1: starts at the other end)", or just "`speed`".
    std::string ReadmeText() const;

  private:
    MoverMember(std::string key, std::string note, std::function<void(Mover&)> setDefault,
                std::function<void(DescriptionReader&, Mover&)> read);

    std::string key_;
    std::string note_;
    std::function<void(Mover&)> setDefault_;
    std::function<void(DescriptionReader&, Mover&)> read_;
};

}  // namespace levels
