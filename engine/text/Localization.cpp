/*
 * Loads one table of terms per language and answers texts in the current one. LoadDirectory hands
 * each file to LoadFile, which reads the bytes and passes them to LoadTable, where the table is
 * parsed and stored. GetText looks in the current language's table alone, and Format passes its
 * answer on to Substitute. GetText also records the missing terms it has logged, and LoadTable
 * forgets that record for the language it replaces.
 */
#include "engine/text/Localization.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Keeps the index at 999999 or below, so it cannot overflow an int; "{1234567}" is therefore plain
// text.
constexpr std::size_t MaxPlaceholderDigits = 6;

// Reads a whole file through SDL_RWops, which also reaches the assets packed in an Android APK.
bool ReadFile(const std::string& path, std::string& contents) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return false;
    const Sint64 size = SDL_RWsize(file);
    // SDL answers a negative size when it cannot tell the length, which counts as a failed read.
    bool ok = size >= 0;
    if (ok) {
        contents.resize(static_cast<std::size_t>(size));
        // A short read fails too. An empty file passes here and is then refused by the parser as
        // malformed.
        ok = size == 0 || SDL_RWread(file, contents.data(), 1, contents.size()) == contents.size();
    }
    SDL_RWclose(file);
    return ok;
}

// Reads a placeholder "{n}" at text[at]; answers its length, or 0 when there is none there.
std::size_t ReadPlaceholder(std::string_view text, std::size_t at, int& index) {
    // The caller must pass a position inside the text; index means something only when the answer
    // is not 0.
    if (text[at] != '{') return 0;
    std::size_t end = at + 1;
    index = 0;
    while (end < text.size() && end - at - 1 < MaxPlaceholderDigits && text[end] >= '0' && text[end] <= '9') {
        index = index * 10 + (text[end] - '0');
        ++end;
    }
    if (end == at + 1 || end >= text.size() || text[end] != '}') return 0;
    // The length includes both braces: "{12}" answers 4 with index 12.
    return end - at + 1;
}

}  // namespace

bool Localization::LoadTable(const std::string& language, std::string_view jsonText,
                             const std::string& sourceName) {
    if (language.empty()) {
        Log::Error("localization: table " + sourceName + " has no language name");
        return false;
    }
    // Parsed into a separate table, so a failed read never touches the stored one.
    TermTableReader::Table texts;
    if (!TermTableReader::Read(jsonText, sourceName, texts)) return false;
    tables_[language] = std::move(texts);
    // Terms the new table still lacks get logged once more.
    reported_.erase(language);
    return true;
}

bool Localization::LoadFile(const std::string& language, const std::string& path) {
    std::string contents;
    if (!ReadFile(path, contents)) {
        Log::Error("localization: cannot read " + path + ": " + SDL_GetError());
        return false;
    }
    return LoadTable(language, contents, path);
}

int Localization::LoadDirectory(const std::string& path) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the listing's error, so an entry that cannot be examined is skipped
        // without ending the loop.
        std::error_code entryError;
        if (it->path().extension() == ".json" && it->is_regular_file(entryError)) files.push_back(it->path());
    }
    // A listing that breaks off part-way loads nothing, not even the files already found.
    if (error) {
        Log::Error("localization: cannot list " + path + ": " + error.message());
        return 0;
    }
    // Directory order is unspecified; sorting gives the same load and log order on each run.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const std::filesystem::path& file : files) {
        if (LoadFile(file.stem().string(), file.string())) ++loaded;
    }
    if (loaded == 0) Log::Warning("localization: no language table in " + path);
    return loaded;
}

bool Localization::SetLanguage(const std::string& language) {
    if (HasLanguage(language)) {
        current_ = language;
        return true;
    }
    Log::Warning("localization: no table for language " + language + ", using " +
                 std::string(FallbackLanguage));
    // Set even when the fallback has no table either; GetText then answers the terms themselves.
    current_ = FallbackLanguage;
    return false;
}

bool Localization::HasLanguage(std::string_view language) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    return tables_.contains(language);
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const auto& [name, table] : tables_) names.push_back(name);
    return names;
}

std::string Localization::GetText(std::string_view term) {
    const auto table = tables_.find(current_);
    if (table != tables_.end()) {
        const auto text = table->second.find(term);
        if (text != table->second.end()) return text->second;
    }
    auto& reported = reported_[current_];
    // The insertion succeeds only the first time a term is missing in this language, which limits
    // the warning to one. English is not searched as a second choice.
    if (reported.emplace(term).second)
        Log::Warning("missing localization term: " + std::string(term) + " (" + current_ + ")");
    return std::string(term);
}

bool Localization::HasTerm(std::string_view term) const {
    const auto table = tables_.find(current_);
    // Unlike GetText, asking here neither logs nor records a missing term.
    return table != tables_.end() && table->second.contains(term);
}

std::vector<std::string> Localization::Terms(std::string_view language) const {
    std::vector<std::string> terms;
    const auto table = tables_.find(language);
    if (table == tables_.end()) return terms;
    for (const auto& [term, text] : table->second) terms.push_back(term);
    return terms;
}

std::string Localization::TextIn(std::string_view language, std::string_view term) const {
    const auto table = tables_.find(language);
    if (table == tables_.end()) return {};
    const auto text = table->second.find(term);
    return text == table->second.end() ? std::string() : text->second;
}

std::string Localization::Substitute(std::string_view text, std::span<const std::string> args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        int index = 0;
        const std::size_t length = ReadPlaceholder(text, at, index);
        // With the single argument "3", "{0} of {1}" becomes "3 of {1}": index 1 is out of range,
        // so its characters are copied one by one below.
        if (length > 0 && static_cast<std::size_t>(index) < args.size()) {
            out += args[static_cast<std::size_t>(index)];
            // Moves past the placeholder in the source text; the inserted argument is never
            // scanned.
            at += length;
        } else {
            out += text[at];
            ++at;
        }
    }
    return out;
}

std::set<int> Localization::Placeholders(std::string_view text) {
    std::set<int> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        int index = 0;
        // Stepping on by one character is enough, since the digits and closing brace of a
        // placeholder cannot start another.
        if (ReadPlaceholder(text, at, index) > 0) found.insert(index);
    }
    return found;
}

void Localization::Clear() {
    tables_.clear();
    reported_.clear();
    // The language goes back to the fallback too, so a caller must choose it again after reloading
    // tables.
    current_ = FallbackLanguage;
}

}  // namespace eng
