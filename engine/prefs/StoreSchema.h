#pragma once
#include <string>

#include "engine/prefs/StoreState.h"

struct sqlite3;

namespace eng {

// The one table of a preferences store and the marks that make a database ours.
class StoreSchema {
  public:
    // Marks the file as ours, so another program's database under our name reads as foreign.
    static constexpr int ApplicationId = 0x54617672;
    static constexpr int Version = 1;

    // Whether db is a readable store of ours. An empty database becomes a fresh store, and a
    // table of ours that lost its key constraint gets it back, keeping the last value written of
    // each key: both write, so either can come back busy.
    static StoreState Check(sqlite3* db, std::string& reason);
    // The table and marks of a fresh store, in one transaction: Ready, or why not.
    static StoreState Create(sqlite3* db, std::string& error);

  private:
    static StoreState RebuildKey(sqlite3* db, std::string& reason);
};

}  // namespace eng
