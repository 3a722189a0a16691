#pragma once
#include <cstddef>
#include <set>
#include <string>

namespace eng {

// The keys changed in the session's copy of a store that its file has yet to take, and whether
// the whole store was wiped before them. The values themselves stay in the copy, so a key changed
// many times while the file is held is one entry, and what lands is its last value.
class PendingWrites {
  public:
    void Add(const std::string& key) { keys_.insert(key); }
    // Every key goes: what was pending before is part of the wipe.
    void AddWipe() {
        keys_.clear();
        wipe_ = true;
    }
    void Clear() {
        keys_.clear();
        wipe_ = false;
    }

    bool Empty() const { return keys_.empty() && !wipe_; }
    // The wipe counts as one change.
    size_t Count() const { return keys_.size() + (wipe_ ? 1 : 0); }
    bool Wipe() const { return wipe_; }
    const std::set<std::string>& Keys() const { return keys_; }

  private:
    std::set<std::string> keys_;
    bool wipe_ = false;
};

}  // namespace eng
