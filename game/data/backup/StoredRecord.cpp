/*
 * Backs the Load template of the header: sorts what is stored into nothing, usable text or
 * something else, then keeps copies and logs the outcome. Load asks IsNothing first, then TextOf,
 * then parses; the result leads to exactly one of RememberClean, KeepDamaged or ReportUnreadable.
 */
#include "game/data/backup/StoredRecord.h"

#include "engine/core/Log.h"

namespace game {

namespace {

using Kind = eng::Preferences::StoredValue::Kind;

std::string KindName(Kind kind) {
    switch (kind) {
        case Kind::Integer:
            return "an integer";
        case Kind::Real:
            return "a real number";
        // TextOf accepts blobs that are UTF-8, so a blob is named here only after that test
        // failed.
        case Kind::Blob:
            return "a blob that is not UTF-8 text";
        case Kind::Null:
            return "NULL";
        case Kind::Missing:
            return "missing";
        default:
            return "text";
    }
}

// An empty kept is RecordBackup::Keep's answer when no copy could be made. With "k_corrupt_5" and
// "it" this reads: kept it under "k_corrupt_5".
std::string KeptPart(const std::string& kept, const char* what) {
    return kept.empty() ? std::string("could not keep a copy")
                        : std::string("kept ") + what + " under \"" + kept + "\"";
}

}  // namespace

StoredRecord::StoredRecord(std::string key, std::string owner, std::string record)
    : key_(std::move(key)), owner_(std::move(owner)), record_(std::move(record)) {}

// Empty text counts as nothing stored, so Load reports a first run without parsing or copying. An
// empty blob does not: it goes on to TextOf.
bool StoredRecord::IsNothing(const eng::Preferences::StoredValue& stored) {
    return stored.kind == Kind::Missing || (stored.kind == Kind::Text && stored.bytes.empty());
}

std::optional<std::string> StoredRecord::TextOf(const eng::Preferences::StoredValue& stored,
                                                std::string& problem) {
    // A blob of UTF-8 text is text that reached the store the wrong way; anything else that is
    // not text cannot be a record.
    if (stored.kind == Kind::Text || (stored.kind == Kind::Blob && LenientJson::IsUtf8(stored.bytes)))
        return stored.bytes;
    problem = "is not text but " + KindName(stored.kind);
    return std::nullopt;
}

void StoredRecord::RememberClean(const eng::Preferences::StoredValue& stored) const {
    const std::string lastKey = LastCleanKey(key_);
    const eng::Preferences::StoredValue last = eng::Prefs::GetStored(lastKey);
    // Without this return every clean load would write and log the same copy again. The kind is
    // compared too, so text replaces a blob of the same bytes.
    if (last.kind == stored.kind && last.bytes == stored.bytes) return;
    if (eng::Prefs::CopyValue(key_, lastKey)) {
        eng::Log::Info(owner_ + ": the stored " + record_ + " was read in full; kept a copy under \"" +
                       lastKey + "\" to play on from should it ever be damaged");
    } else {
        eng::Log::Warning(owner_ + ": could not keep a copy of the " + record_ + " under \"" + lastKey +
                          "\"");
    }
}

void StoredRecord::KeepDamaged(const JsonDrops& dropped) const {
    // The next save writes the record without what was dropped: the original stays beside it.
    const std::string kept = RecordBackup::Keep(key_);
    eng::Log::Error(owner_ + ": the stored " + record_ +
                    " had values that cannot be read and were left out (" + dropped.Summary() + "); " +
                    KeptPart(kept, "the original"));
}

void StoredRecord::ReportUnreadable(const std::string& problem, const std::string& kept,
                                    const JsonDrops* lastDropped) const {
    // The value stays where someone can recover it, and the next save writes the record played on.
    const std::string line = owner_ + ": the stored " + record_ + " " + problem + "; " + KeptPart(kept, "it");
    // Load passes null when the last clean record could not be read either. That is logged as an
    // error because a new record starts; playing on from the copy is only a warning.
    if (!lastDropped) {
        eng::Log::Error(line + " and started a new record");
        return;
    }
    std::string from = " and played on from the last record read in full, \"" + LastCleanKey(key_) + "\"";
    // The copy was read in full when it was kept, but the parser of today may still drop values
    // from it.
    if (!lastDropped->Empty()) from += ", less what it no longer reads (" + lastDropped->Summary() + ")";
    eng::Log::Warning(line + from);
}

}  // namespace game
