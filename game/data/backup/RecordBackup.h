#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace game {

// Keeps copies of a stored record that could not be read in full, so a damaged save is never
// lost to the next save, nor to a later damaged one: each copy is its own key with the time in
// it, "<key>_corrupt_<millis>" (with "-<n>" when one millisecond holds several), and the last few
// are kept.
class RecordBackup {
  public:
    static constexpr size_t KeptCopies = 5;

    // "<key>_corrupt": every copy's key begins with it (a copy from older builds is that key alone).
    static std::string Prefix(const std::string& key) { return key + "_corrupt"; }

    // Copies the value stored under key, whatever its type, unless the newest copy already holds
    // the same; then drops the oldest copies beyond KeptCopies. Answers the copy's key, "" when
    // nothing could be kept.
    static std::string Keep(const std::string& key);

    // The copies' keys, oldest first.
    static std::vector<std::string> Copies(const std::string& key);
};

}  // namespace game
