#include "engine/prefs/StoreFileMover.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

std::string FreeName(const std::string& base) {
    std::string name = base;
    for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::string StoreFileMover::MoveAside(const std::string& path, std::string& error) {
    std::string target = FreeName(path + ".corrupt-" + Timestamp());
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return "";
    }
    // The journal and the log belong to the moved file: renamed alongside it they still open
    // together, and left behind they would be applied to the fresh store. The shared-memory index
    // is rebuilt from the log, so it is simply dropped.
    for (const char* suffix : {"-wal", "-journal"}) {
        std::string side = path + suffix;
        if (!Exists(side)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);
    }
    fs::remove(path + "-shm", ec);
    return target;
}

}  // namespace eng
