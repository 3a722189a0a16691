#pragma once
#include <optional>
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "game/data/backup/RecordBackup.h"
#include "game/data/json/LenientJson.h"

namespace game {

// Loads a record kept as JSON text under one preferences key, for the manager that owns it, so
// that no load ever costs what was stored:
// - a record read in full is remembered under "<key>_last_clean" (LastCleanKey);
// - a record read with values left out is copied aside first (RecordBackup), with one line
//   naming what was left out;
// - a record that cannot be read at all is copied aside, and the run plays on from the last
//   record that was read in full, with one warning; only when that cannot be read either does a
//   new record start.
// Nothing is written to the record's own key: the owner's next save does that.
class StoredRecord {
  public:
    enum class Source {
        Nothing,    // nothing is stored: the first run
        Stored,     // the stored record, perhaps with values left out
        LastClean,  // the stored record cannot be read; the last one read in full
        New,        // neither can be read
    };

    template <class Loaded>
    struct Result {
        Source source = Source::Nothing;
        // For Stored and LastClean.
        std::optional<Loaded> loaded;
    };

    // owner and record name the log lines: "PlayerMan: the stored player record ...".
    StoredRecord(std::string key, std::string owner, std::string record);

    static std::string LastCleanKey(const std::string& key) { return key + "_last_clean"; }

    // parse answers the record read from a text, with what it left out in its `dropped`, or none
    // with the reason in error.
    template <class Loaded>
    Result<Loaded> Load(std::optional<Loaded> (*parse)(const std::string& text, std::string& error)) const {
        Result<Loaded> result;
        const eng::Preferences::StoredValue stored = eng::Prefs::GetStored(key_);
        if (IsNothing(stored)) return result;
        std::string problem;
        if (const std::optional<std::string> text = TextOf(stored, problem)) {
            std::string error;
            result.loaded = parse(*text, error);
            if (!result.loaded) problem = "cannot be read (" + error + ")";
        }
        if (result.loaded) {
            result.source = Source::Stored;
            if (result.loaded->dropped.Empty()) {
                RememberClean(stored);
            } else {
                KeepDamaged(result.loaded->dropped);
            }
            return result;
        }
        const std::string kept = RecordBackup::Keep(key_);
        std::string lastProblem;
        if (const std::optional<std::string> text =
                TextOf(eng::Prefs::GetStored(LastCleanKey(key_)), lastProblem)) {
            std::string error;
            result.loaded = parse(*text, error);
        }
        result.source = result.loaded ? Source::LastClean : Source::New;
        ReportUnreadable(problem, kept, result.loaded ? &result.loaded->dropped : nullptr);
        return result;
    }

  private:
    static bool IsNothing(const eng::Preferences::StoredValue& stored);
    // The text of a stored value, or none with what it is instead in problem.
    static std::optional<std::string> TextOf(const eng::Preferences::StoredValue& stored,
                                             std::string& problem);
    void RememberClean(const eng::Preferences::StoredValue& stored) const;
    void KeepDamaged(const JsonDrops& dropped) const;
    // lastDropped: what the last clean record left out, when it was played on from.
    void ReportUnreadable(const std::string& problem, const std::string& kept,
                          const JsonDrops* lastDropped) const;

    std::string key_;
    std::string owner_;
    std::string record_;
};

}  // namespace game
