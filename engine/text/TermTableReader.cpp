#include "engine/text/TermTableReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Streams the document instead of building a tree: the parse error arrives with its position
// and without an exception, and only the flat top level is kept.
class TableSax : public nlohmann::json_sax<Json> {
  public:
    TableSax(const std::string& sourceName, TermTableReader::Table& table)
        : sourceName_(sourceName), table_(table) {}

    bool RootWasObject() const { return rootWasObject_; }

    bool null() override { return Skip("null"); }
    bool boolean(bool) override { return Skip("a boolean"); }
    bool number_integer(number_integer_t) override { return Skip("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Skip("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Skip("a number"); }
    bool binary(binary_t&) override { return Skip("binary data"); }

    bool string(string_t& value) override {
        if (!AtTerm()) return Skip("a text");
        if (!table_.emplace(term_, value).second) {
            Log::Warning("localization: " + sourceName_ + ": term \"" + term_ +
                         "\" appears twice, the later text is kept");
            table_[term_] = value;
        }
        return true;
    }

    bool start_object(std::size_t) override {
        if (depth_ == 0) rootWasObject_ = true;
        Skip("an object");
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        Skip("a list");
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }

    bool key(string_t& value) override {
        if (AtTerm()) term_ = value;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        Log::Error("localization: malformed table " + sourceName_ + ": " + error.what());
        return false;
    }

  private:
    // Directly inside the root object, where every member is one term.
    bool AtTerm() const { return depth_ == 1 && rootWasObject_; }

    // Values nested inside a skipped object or list were already reported with their parent, and
    // a root that is not an object fails the whole table instead.
    bool Skip(const char* what) {
        if (AtTerm())
            Log::Warning("localization: " + sourceName_ + ": term \"" + term_ + "\" holds " + what +
                         " instead of a text, skipped");
        return true;
    }

    const std::string& sourceName_;
    TermTableReader::Table& table_;
    std::string term_;
    int depth_ = 0;
    bool rootWasObject_ = false;
};

}  // namespace

bool TermTableReader::Read(std::string_view jsonText, const std::string& sourceName, Table& table) {
    Table read;
    TableSax sax(sourceName, read);
    if (!Json::sax_parse(jsonText, &sax)) return false;
    if (!sax.RootWasObject()) {
        Log::Error("localization: malformed table " + sourceName + ": the root is not an object of terms");
        return false;
    }
    table = std::move(read);
    return true;
}

}  // namespace eng
