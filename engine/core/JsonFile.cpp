#include "engine/core/JsonFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

template <class J>
std::optional<J> ParseAs(const std::string& text, const std::string& sourceName) {
    try {
        return J::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Keep the parser's own description, drop its "[json.exception...] parse error at ..." prefix.
        auto colon = what.find(": ", what.find("parse error"));
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        // nlohmann counts the bytes it read, the bad one included.
        Log::Error(sourceName + ": malformed JSON at " +
                   JsonFile::Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reason);
    } catch (const std::exception& e) {
        Log::Error(sourceName + ": malformed JSON: " + e.what());
    }
    return std::nullopt;
}

}  // namespace

std::string JsonFile::Position(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<nlohmann::json> JsonFile::Parse(const std::string& text, const std::string& sourceName) {
    return ParseAs<nlohmann::json>(text, sourceName);
}

std::optional<nlohmann::ordered_json> JsonFile::ParseOrdered(const std::string& text,
                                                             const std::string& sourceName) {
    return ParseAs<nlohmann::ordered_json>(text, sourceName);
}

std::optional<std::string> JsonFile::ReadText(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Log::Error("cannot read " + filePath);
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool JsonFile::WriteTextAtomically(const std::string& filePath, const std::string& text) {
    std::string temp = filePath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("cannot write " + temp);
            return false;
        }
        out << text;
        out.flush();
        if (!out) {
            Log::Error("cannot write " + temp);
            return false;
        }
    }
    if (std::rename(temp.c_str(), filePath.c_str()) != 0) {
        Log::Error("cannot replace " + filePath);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
