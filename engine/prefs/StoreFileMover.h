#pragma once
#include <string>

namespace eng {

// Moves a store file that cannot be used out of the way, keeping it for inspection instead of
// deleting what may still be a player's progress.
class StoreFileMover {
  public:
    // Renames path to "<path>.corrupt-<timestamp>" (never over an earlier copy) and takes its
    // SQLite side files with it, so a stale write-ahead log is not replayed into the fresh store.
    // Answers the new path, or "" with the reason in error.
    static std::string MoveAside(const std::string& path, std::string& error);
};

}  // namespace eng
