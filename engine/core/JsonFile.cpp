#include "engine/core/JsonFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // For an empty file this sets the fail bit on buffer, which is not checked, so the answer is
    // an empty string rather than none.
    buffer << in.rdbuf();
    return buffer.str();
}

bool JsonFile::WriteTextAtomically(const std::string& filePath, const std::string& text) {
    const std::string temp = filePath + ".tmp";
    // Any failure takes the temporary file away with it, so a full disk leaves neither an empty
    // file beside the good one nor a short one in its place.
    auto fail = [&](const std::string& what, int error) {
        Log::Error("cannot " + what + ": " + std::strerror(error));
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("write " + temp, errno);
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail("write " + temp, error);
        }
        written += static_cast<size_t>(n);
    }
    // Some file systems only report a full disk when the file is closed.
    if (::close(fd) != 0) return fail("write " + temp, errno);
    if (std::rename(temp.c_str(), filePath.c_str()) != 0) return fail("replace " + filePath, errno);
    return true;
}

}  // namespace eng
