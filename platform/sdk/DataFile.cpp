/*
 * Reads JSON files and appends lines for the desktop SDK. ReadObject narrows ReadJson's four
 * outcomes to a yes or no, while AppendLine works directly on a POSIX descriptor. No state is kept
 * between calls.
 */
#include "platform/sdk/DataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace plat {

DataFile::JsonStatus DataFile::ReadJson(const std::string& path, nlohmann::json& out) {
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a path that cannot be
    // queried counts as missing.
    if (!std::filesystem::exists(path, error)) return JsonStatus::Missing;
    if (!std::filesystem::is_regular_file(path, error)) {
        eng::Log::Warning("DataFile: " + path + " is " +
                          (std::filesystem::is_directory(path, error) ? "a folder" : "not a regular file") +
                          ", not a file that can be read; ignored");
        return JsonStatus::NotAFile;
    }
    std::optional<std::string> text = eng::JsonFile::ReadText(path);
    if (!text) return JsonStatus::Malformed;
    std::optional<nlohmann::json> parsed = eng::JsonFile::Parse(*text, path);
    if (!parsed) return JsonStatus::Malformed;
    out = std::move(*parsed);
    return JsonStatus::Ok;
}

bool DataFile::ReadObject(const std::string& path, nlohmann::json& out) {
    JsonStatus status = ReadJson(path, out);
    if (status == JsonStatus::Missing || status == JsonStatus::NotAFile) return false;
    // A file holding [1] parses as Ok yet is no object; out then keeps the array although the
    // answer is false.
    if (status == JsonStatus::Malformed || !out.is_object()) {
        eng::Log::Warning("DataFile: " + path + " is not a JSON object, ignored");
        return false;
    }
    return true;
}

bool DataFile::AppendLine(const std::string& path, const std::string& line) {
    // O_APPEND moves to the file's end at each write, so existing lines are never overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        eng::Log::Error("DataFile: cannot append to " + path + ": " + std::strerror(errno));
        return false;
    }
    std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        // A short write, say 10 of 25 bytes, leaves written at 10 and the next turn sends the
        // other 15.
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    bool ok = written == text.size();
    if (!ok) eng::Log::Error("DataFile: cannot append to " + path + ": " + std::strerror(errno));
    ::close(fd);
    return ok;
}

}  // namespace plat
