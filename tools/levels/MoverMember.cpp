/*
 * Describes a mover's member as a pair of stored functions, one that sets its default and one that
 * reads it from a description. Each factory binds a key and a pointer to a field of Mover into
 * both, so members of different types can share one list.
 */
#include "tools/levels/MoverMember.h"

#include <utility>

namespace levels {

MoverMember::MoverMember(std::string key, std::string note, std::function<void(Mover&)> setDefault,
                         std::function<void(DescriptionReader&, Mover&)> read)
    : key_(std::move(key)),
      note_(std::move(note)),
      setDefault_(std::move(setDefault)),
      read_(std::move(read)) {}

// The functions capture by value, the key as a bare pointer, so its text must outlive the member;
// a string literal does. The fallback is not held against min and max.
MoverMember MoverMember::Number(const char* key, float Mover::*field, float fallback, float min, float max,
                                std::string note) {
    return {key, std::move(note), [=](Mover& m) { m.*field = fallback; },
            [=](DescriptionReader& r, Mover& m) { r.Float(key, m.*field, min, max); }};
}

MoverMember MoverMember::Whole(const char* key, int Mover::*field, int fallback, int min, int max,
                               std::string note) {
    return {key, std::move(note), [=](Mover& m) { m.*field = fallback; },
            [=](DescriptionReader& r, Mover& m) { r.Int(key, m.*field, min, max); }};
}

MoverMember MoverMember::YesNo(const char* key, bool Mover::*field, bool fallback, std::string note) {
    return {key, std::move(note), [=](Mover& m) { m.*field = fallback; },
            [=](DescriptionReader& r, Mover& m) { r.Bool(key, m.*field); }};
}

// The limit is passed for the reader to apply; the fallback is stored without a check.
MoverMember MoverMember::Point(const char* key, std::array<float, 2> Mover::*field,
                               std::array<float, 2> fallback, float limit, std::string note) {
    return {key, std::move(note), [=](Mover& m) { m.*field = fallback; },
            [=](DescriptionReader& r, Mover& m) { r.Pair(key, m.*field, limit); }};
}

// An empty note leaves out the brackets as well.
std::string MoverMember::ReadmeText() const {
    const std::string name = "`" + key_ + "`";
    return note_.empty() ? name : name + " (" + note_ + ")";
}

}  // namespace levels
