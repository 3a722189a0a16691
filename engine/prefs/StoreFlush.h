#pragma once

namespace eng {

// Told after every write the store has committed. On the desktop a commit is already on disk and
// this does nothing; in the browser the store's file lives in memory and is copied to IndexedDB
// from here, so a closed or killed tab keeps what was committed before it.
class StoreFlush {
  public:
    // Passes ok through, so a write's result reads as the one it flushed.
    static bool Committed(bool ok);
};

}  // namespace eng
