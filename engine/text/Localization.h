#pragma once
#include <array>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/CharConv.h"
#include "engine/text/TermTableReader.h"

namespace eng {

// The texts of the game in every shipped language. Each language is one table of terms, loaded
// from "<folder>/<Language>.json"; the language's name is the file's name without ".json"
// ("English", "ChineseSimplified"). Texts may carry numbered placeholders {0}, {1}, ... that
// Format fills in. Used from the main thread only.
class Localization {
  public:
    static constexpr std::string_view FallbackLanguage = "English";

    // Adds or replaces the table of a language. A malformed table is logged with its source name
    // and the position of the fault, and leaves every table (its own earlier one included) as it was.
    bool LoadTable(const std::string& language, std::string_view jsonText, const std::string& sourceName);
    // Reads one table file (through SDL, so the same call reads packaged assets on Android).
    bool LoadFile(const std::string& language, const std::string& path);
    // Loads every "*.json" file of a folder, each as the language named by the file. Answers how
    // many tables loaded.
    int LoadDirectory(const std::string& path);

    // Switches to a language; one without a table falls back to English with one log line, and
    // the answer is false then.
    bool SetLanguage(const std::string& language);
    const std::string& CurrentLanguage() const { return current_; }
    bool HasLanguage(std::string_view language) const;
    std::vector<std::string> Languages() const;

    // The text of a term in the current language. A term the table lacks answers the term itself,
    // so the screen still shows something readable, and is logged once per language.
    std::string GetText(std::string_view term);
    bool HasTerm(std::string_view term) const;
    // The terms of a language's table, in order; empty for a language without one.
    std::vector<std::string> Terms(std::string_view language) const;
    // The raw text of a term in a given language, or empty when there is none; does not log.
    std::string TextIn(std::string_view language, std::string_view term) const;

    // The text of a term with {0}, {1}, ... replaced by the arguments (texts or numbers).
    template <class... Args>
    std::string Format(std::string_view term, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> list{Argument(args)...};
        return Substitute(GetText(term), list);
    }

    // Replaces each {n} with args[n] in one pass, so an argument that itself reads "{1}" stays
    // as it is; a placeholder without an argument, or any other brace, stays as written.
    static std::string Substitute(std::string_view text, std::span<const std::string> args);
    // The placeholder numbers a text uses, each once.
    static std::set<int> Placeholders(std::string_view text);

    void Clear();

  private:
    template <class T>
    static std::string Argument(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else {
            static_assert(std::is_arithmetic_v<T>, "Format takes texts and numbers");
            std::array<char, 64> buffer{};
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
            return std::string(buffer.data(), result.ptr);
        }
    }

    std::map<std::string, TermTableReader::Table, std::less<>> tables_;
    // Missing terms already logged, by language; reset when that language's table is replaced.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> reported_;
    std::string current_{FallbackLanguage};
};

}  // namespace eng
