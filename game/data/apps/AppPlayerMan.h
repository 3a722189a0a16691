#pragma once
#include <string>

#include "game/core/constants/AppConstant.h"
#include "game/core/singleton/SceneSingleton.h"
#include "game/data/apps/AppPlayerInfo.h"

namespace game {

// Owns the record of plays across the family's apps. Loaded once at start; every entry into an
// app rewrites it whole.
class AppPlayerMan : public SceneSingleton<AppPlayerMan> {
    ENG_COMPONENT("AppPlayerMan")
  public:
    static void Reflect(auto& /*t*/) {}

    static inline const std::string PLAYER_KEY = AppConstant::AppPlayerKey;

    // Reads the stored record, or starts a new one; saves nothing. Later calls do nothing. A
    // stored value that cannot be read in full is copied aside first (RecordBackup) and what was
    // left out is logged; one that cannot be read at all is played on from the last one read in
    // full (StoredRecord).
    void InitData();
    void FlushToStorage();
    // Counts one entry into the app and saves; None changes nothing.
    void SetPlayed(AppName name);
    // Forgets the record of this run (after every saved entry was deleted): the next entry
    // starts from a new record instead of writing the old counts back.
    void StartOver();

    bool inited = false;
    AppPlayerInfo player;
};

}  // namespace game
