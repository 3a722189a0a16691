#include "game/data/json/RecordJsonParser.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/CharConv.h"
#include "engine/core/JsonFile.h"

namespace game {

namespace {

using Json = nlohmann::json;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(uint32_t point, std::string& out) {
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

// Whether a number token that a double cannot hold is too large for it, rather than too close
// to zero: its first significant digit stands for a power of ten that is not negative.
bool TooLarge(std::string_view token) {
    size_t i = token.starts_with('-') ? 1 : 0;
    int64_t integerDigits = 0;
    int64_t firstSignificant = -1;  // among the digits before the exponent
    int64_t digits = 0;
    bool afterPoint = false;
    for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
        if (token[i] == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint) ++integerDigits;
        if (firstSignificant < 0 && token[i] != '0') firstSignificant = digits;
        ++digits;
    }
    if (firstSignificant < 0) return false;
    int64_t exponent = 0;
    if (i < token.size()) {
        ++i;
        const bool negative = token[i] == '-';
        if (token[i] == '-' || token[i] == '+') ++i;
        // Far beyond any double either way; the cap keeps the sum from overflowing.
        for (; i < token.size(); ++i)
            exponent = std::min<int64_t>(exponent * 10 + (token[i] - '0'), 1000000000);
        if (negative) exponent = -exponent;
    }
    return integerDigits - firstSignificant - 1 + exponent >= 0;
}

// One pass over the text with the open containers on a stack of its own, so the depth of the
// text costs memory on the heap, never the call stack.
class Parser {
  public:
    Parser(std::string_view text, JsonDrops& drops) : text_(text), drops_(drops) {}

    std::optional<Json> Run(std::string& error) {
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        while (true) {
            SkipSpace();
            const Step step = Value();
            if (step == Step::Failed) break;
            if (step == Step::Opened) continue;
            const Step next = Next();
            if (next == Step::Failed) break;
            if (next == Step::Done) return std::move(root_);
        }
        error = error_;
        return std::nullopt;
    }

  private:
    enum class Step { Failed, Opened, Completed, Done };

    // A container being read: what it holds so far, and for an object the member being read.
    struct Open {
        Json value;
        std::string key;
    };

    // Reads the value that starts here: a scalar, an empty container, or the opening of one
    // (left positioned at its first element).
    Step Value() {
        if (AtEnd()) return Failed("the text ends where a value should be");
        switch (text_[pos_]) {
            case '{':
            case '[': {
                const bool object = text_[pos_] == '{';
                ++pos_;
                OpenContainer(object);
                SkipSpace();
                if (!AtEnd() && text_[pos_] == (object ? '}' : ']')) {
                    ++pos_;
                    Close();
                    return Step::Completed;
                }
                if (object && !Key()) return Step::Failed;
                return Step::Opened;
            }
            case '"': {
                std::string text;
                if (!String(text)) return Step::Failed;
                Put(Json(std::move(text)));
                return Step::Completed;
            }
            case 't':
                return Literal("true", Json(true));
            case 'f':
                return Literal("false", Json(false));
            case 'n':
                return Literal("null", Json());
            default:
                if (text_[pos_] == '-' || IsDigit(text_[pos_])) return Number();
                return Failed("unexpected " + CharacterHere());
        }
    }

    // After a value: closes the containers it ends and moves to the next element, or finds the
    // end of the text.
    Step Next() {
        while (true) {
            SkipSpace();
            if (open_.empty() && skipped_.empty()) {
                // A NUL byte ends the text for C strings, and for nlohmann: a record read to its end
                // is read, and what follows is noted as damage.
                if (!AtEnd() && text_[pos_] == '\0') {
                    drops_.Add("the text", "goes on past a NUL byte after its value");
                    return Step::Done;
                }
                if (!AtEnd()) return Failed("unexpected " + CharacterHere() + " after the value");
                return Step::Done;
            }
            const bool object = skipped_.empty() ? open_.back().value.is_object() : skipped_.back();
            if (AtEnd())
                return Failed(object ? "the text ends inside an object" : "the text ends inside a list");
            const char c = text_[pos_];
            if (c == ',') {
                ++pos_;
                if (object) {
                    SkipSpace();
                    if (!Key()) return Step::Failed;
                }
                return Step::Opened;
            }
            if (c != (object ? '}' : ']'))
                return Failed("unexpected " + CharacterHere() + (object ? " in an object" : " in a list"));
            ++pos_;
            Close();
        }
    }

    void OpenContainer(bool object) {
        if (!skipped_.empty() || open_.size() >= RecordJsonParser::MaxDepth) {
            if (skipped_.empty())
                drops_.Add(Path(),
                           "nests deeper than " + std::to_string(RecordJsonParser::MaxDepth) + " levels");
            skipped_.push_back(object);
            return;
        }
        open_.push_back({object ? Json::object() : Json::array(), {}});
    }

    void Close() {
        if (!skipped_.empty()) {
            skipped_.pop_back();
            // What was cut off reads as missing.
            if (skipped_.empty()) Put(Json());
            return;
        }
        Json value = std::move(open_.back().value);
        open_.pop_back();
        Put(std::move(value));
    }

    // Places a value read in the innermost container, or as the whole text's value.
    void Put(Json value) {
        if (!skipped_.empty()) return;
        if (open_.empty()) {
            root_ = std::move(value);
            return;
        }
        Open& inner = open_.back();
        if (inner.value.is_array()) {
            inner.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return;
        }
        auto& members = inner.value.get_ref<Json::object_t&>();
        // try_emplace leaves both alone when the member is there already.
        auto [member, added] = members.try_emplace(std::move(inner.key), std::move(value));
        if (added) return;
        drops_.Add(Path(), "is given more than once (the last one is kept)");
        member->second = std::move(value);
    }

    // An object member's name and its colon.
    bool Key() {
        if (AtEnd() || text_[pos_] != '"')
            return Fail(AtEnd() ? "the text ends inside an object"
                                : "unexpected " + CharacterHere() + " where a member name should be");
        std::string key;
        if (!String(key)) return false;
        SkipSpace();
        if (AtEnd() || text_[pos_] != ':')
            return Fail(AtEnd() ? "the text ends inside an object"
                                : "unexpected " + CharacterHere() + " after a member name");
        ++pos_;
        if (skipped_.empty()) open_.back().key = std::move(key);
        return true;
    }

    bool String(std::string& out) {
        const size_t start = pos_++;
        while (true) {
            size_t run = pos_;
            while (run < text_.size() && text_[run] != '"' && text_[run] != '\\' &&
                   static_cast<unsigned char>(text_[run]) >= 0x20)
                ++run;
            out.append(text_.substr(pos_, run - pos_));
            pos_ = run;
            if (AtEnd()) return Fail("the text ends inside a string");
            const char c = text_[pos_];
            if (c == '"') break;
            if (c != '\\') return Fail("a control character in a string must be escaped");
            if (!Escape(out)) return false;
        }
        ++pos_;
        // Escapes write whole characters, so any bad sequence came in the text as it stands.
        if (!LenientJson::IsUtf8(out)) {
            pos_ = start;
            return Fail("a string that is not UTF-8");
        }
        return true;
    }

    bool Escape(std::string& out) {
        ++pos_;
        if (AtEnd()) return Fail("the text ends inside a string");
        const char c = text_[pos_++];
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out.push_back(c);
                return true;
            case 'b':
                out.push_back('\b');
                return true;
            case 'f':
                out.push_back('\f');
                return true;
            case 'n':
                out.push_back('\n');
                return true;
            case 'r':
                out.push_back('\r');
                return true;
            case 't':
                out.push_back('\t');
                return true;
            case 'u':
                break;
            default:
                --pos_;
                return Fail("unknown escape \\" + CharacterHere());
        }
        int32_t unit = CodeUnit();
        if (unit < 0) return false;
        uint32_t point = static_cast<uint32_t>(unit);
        if (point >= 0xDC00 && point <= 0xDFFF) return Fail("a lone low surrogate escape");
        if (point >= 0xD800 && point <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") return Fail("a lone high surrogate escape");
            pos_ += 2;
            const int32_t low = CodeUnit();
            if (low < 0) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone high surrogate escape");
            point = 0x10000 + ((point - 0xD800) << 10) + (static_cast<uint32_t>(low) - 0xDC00);
        }
        AppendUtf8(point, out);
        return true;
    }

    // The four hex digits of a \u escape; -1 when they are not there.
    int32_t CodeUnit() {
        int32_t unit = 0;
        for (int i = 0; i < 4; ++i, ++pos_) {
            const int digit = AtEnd() ? -1 : HexDigit(text_[pos_]);
            if (digit < 0) {
                Fail("a \\u escape needs four hex digits");
                return -1;
            }
            unit = unit * 16 + digit;
        }
        return unit;
    }

    // An integer reads as one (unsigned unless negative) when 64 bits hold it, anything else as a
    // double, as nlohmann reads them.
    Step Number() {
        const size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        if (AtEnd() || !IsDigit(text_[pos_])) return Failed("a number needs a digit after its minus sign");
        if (text_[pos_] == '0') {
            ++pos_;
        } else {
            while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
        }
        bool integral = true;
        if (!AtEnd() && text_[pos_] == '.') {
            integral = false;
            ++pos_;
            if (AtEnd() || !IsDigit(text_[pos_])) return Failed("a number needs a digit after its point");
            while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
        }
        if (!AtEnd() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            integral = false;
            ++pos_;
            if (!AtEnd() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
            if (AtEnd() || !IsDigit(text_[pos_])) return Failed("a number needs a digit in its exponent");
            while (!AtEnd() && IsDigit(text_[pos_])) ++pos_;
        }
        const std::string_view token = text_.substr(start, pos_ - start);
        const char* first = token.data();
        const char* last = first + token.size();
        if (integral) {
            if (token.starts_with('-')) {
                int64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc()) {
                    Put(Json(value));
                    return Step::Completed;
                }
            } else {
                uint64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc()) {
                    Put(Json(value));
                    return Step::Completed;
                }
            }
        }
        double value = 0.0;
        const std::errc error = std::from_chars(first, last, value).ec;
        if (error == std::errc::result_out_of_range) {
            if (TooLarge(token)) {
                drops_.Add(Path(), Shortened(token) + " is beyond the range of a number");
                Put(Json());
                return Step::Completed;
            }
            // Too close to zero for a double: zero, as every reader makes of it.
            value = token.starts_with('-') ? -0.0 : 0.0;
        } else if (error != std::errc()) {
            return Failed("a number that cannot be read");
        }
        Put(Json(value));
        return Step::Completed;
    }

    Step Literal(std::string_view word, Json value) {
        if (text_.substr(pos_, word.size()) != word) return Failed("unexpected " + CharacterHere());
        pos_ += word.size();
        Put(std::move(value));
        return Step::Completed;
    }

    // The place being read, as JsonDrops names places: "itemMap.DIAMOND", "lastRandomLevelIds[2]".
    // A place deep in a tree is named by its first few steps.
    std::string Path() const {
        constexpr size_t ShownSteps = 4;
        std::string path;
        for (size_t i = 0; i < open_.size(); ++i) {
            if (i == ShownSteps) return path + "...";
            const Open& level = open_[i];
            if (level.value.is_object()) {
                path += (i == 0 ? "" : ".") + level.key;
            } else {
                path += "[" + std::to_string(level.value.size()) + "]";
            }
        }
        return path;
    }

    static std::string Shortened(std::string_view text) {
        constexpr size_t MaxLength = 40;
        if (text.size() <= MaxLength) return std::string(text);
        return std::string(text.substr(0, MaxLength)) + "...";
    }

    std::string CharacterHere() const {
        if (AtEnd()) return "end of the text";
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c >= 0x20 && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
        char hex[16];
        std::snprintf(hex, sizeof hex, "byte 0x%02X", c);
        return hex;
    }

    // Notes what is wrong at the place being read: the end of the parse.
    bool Fail(const std::string& what) {
        error_ = "malformed JSON at " + eng::JsonFile::Position(text_, pos_) + ": " + what;
        return false;
    }
    Step Failed(const std::string& what) {
        Fail(what);
        return Step::Failed;
    }

    void SkipSpace() {
        while (!AtEnd() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }

    std::string_view text_;
    size_t pos_ = 0;
    JsonDrops& drops_;
    std::vector<Open> open_;
    // Containers beyond MaxDepth being read through, innermost last: true for an object.
    std::vector<bool> skipped_;
    Json root_;
    std::string error_;
};

}  // namespace

std::optional<nlohmann::json> RecordJsonParser::Parse(std::string_view text, JsonDrops& drops,
                                                      std::string& error) {
    return Parser(text, drops).Run(error);
}

}  // namespace game
