/*
 * Reads the members of one JSON object into typed variables, checking kind and range on the way.
 * The typed readers look their member up through Find and report through Fail, which puts the
 * member's path before the problem. The first problem is the one kept: once Ok() is false, lookups
 * find nothing and later failures are ignored, so a caller can read many members in a row and
 * check once at the end. An output is written only after its value has passed, so an absent
 * optional member leaves the caller's default in place.
 */
#include "tools/levels/DescriptionReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

namespace levels {

DescriptionReader::DescriptionReader(const Json& object, std::string path, std::string& error)
    : object_(object), path_(std::move(path)), error_(error) {}

// Catches misspelt optional members, which the other readers would pass over as absent. Stops at
// the first unknown key.
void DescriptionReader::Only(const std::vector<std::string>& known) {
    if (!Ok()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            Fail(it.key(), "unknown member");
            return;
        }
    }
}

void DescriptionReader::Only(std::initializer_list<const char*> known) {
    Only(std::vector<std::string>(known.begin(), known.end()));
}

// A null answer means absent or already failed; callers just return, as a missing required member
// has been reported here.
const DescriptionReader::Json* DescriptionReader::Find(const char* key, bool required) {
    if (!Ok()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) {
        if (required) Fail(key, "missing");
        return nullptr;
    }
    return &*it;
}

void DescriptionReader::Int(const char* key, int& out, int min, int max, bool required) {
    const Json* j = Find(key, required);
    if (!j) return;
    // The range is checked in 64 bits before narrowing, so 3000000000 is refused instead of
    // wrapping into an int. A number written as 5.0 is not an integer here and fails too.
    if (!j->is_number_integer() || j->get<int64_t>() < min || j->get<int64_t>() > max) {
        Fail(key, "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return;
    }
    out = j->get<int>();
}

void DescriptionReader::Float(const char* key, float& out, float min, float max, bool required) {
    const Json* j = Find(key, required);
    if (!j) return;
    // Whole numbers are accepted as well. The finite test is needed because NaN compares false
    // with both bounds and would pass them.
    if (!j->is_number() || !std::isfinite(j->get<double>()) || j->get<double>() < min ||
        j->get<double>() > max) {
        std::ostringstream range;
        range << "expected a number from " << min << " to " << max;
        Fail(key, range.str());
        return;
    }
    out = j->get<float>();
}

void DescriptionReader::Bool(const char* key, bool& out) {
    const Json* j = Find(key, false);
    if (!j) return;
    if (!j->is_boolean()) {
        Fail(key, "expected true or false");
        return;
    }
    out = j->get<bool>();
}

void DescriptionReader::String(const char* key, std::string& out, bool required) {
    const Json* j = Find(key, required);
    if (!j) return;
    if (!j->is_string() || j->get<std::string>().empty()) {
        Fail(key, "expected a non-empty string");
        return;
    }
    out = j->get<std::string>();
}

void DescriptionReader::OneOf(const char* key, std::string& out, const std::vector<std::string>& allowed,
                              bool required) {
    // Starts from the caller's default, which is checked like a read value when the member is
    // absent, so the default must itself be in the allowed list.
    std::string value = out;
    String(key, value, required);
    if (!Ok()) return;
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        Fail(key, "expected one of " + Joined(allowed) + ", not \"" + value + "\"");
        return;
    }
    out = value;
}

void DescriptionReader::Pair(const char* key, std::array<float, 2>& out, float limit) {
    const Json* j = Find(key, false);
    if (!j) return;
    // The array and size tests come first because indexing is only valid after them. The limit is
    // inclusive and per axis: with limit 3, [3, -3] passes and [3.5, 0] fails.
    const bool pair = j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number() &&
                      std::fabs((*j)[0].get<double>()) <= limit && std::fabs((*j)[1].get<double>()) <= limit;
    if (!pair) {
        std::ostringstream problem;
        problem << "expected [x, y] in world units, each within " << limit << " of the pane's centre";
        Fail(key, problem.str());
        return;
    }
    out = {(*j)[0].get<float>(), (*j)[1].get<float>()};
}

void DescriptionReader::Fail(const std::string& key, const std::string& problem) {
    if (Ok()) error_ = Member(key) + ": " + problem;
}

// With path "a" and key "b" this gives "a.b"; at the root, where the path is empty, just "b".
std::string DescriptionReader::Member(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

// Takes letters, digits and underscores. A pattern may also hold one star but need not: "dirt_*"
// passes only as a pattern, "a*b*" never does.
bool DescriptionReader::IsFrameName(const std::string& name, bool pattern) {
    int stars = 0;
    for (char c : name) {
        // The cast below matters because isalnum is undefined for negative values, which a plain
        // char can hold for non-ASCII bytes.
        if (c == '*') {
            ++stars;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return !name.empty() && stars <= (pattern ? 1 : 0);
}

std::string DescriptionReader::Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace levels
