#include "app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace {

// The holder's process id as it wrote it, for the message; empty when it cannot be read.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return "";
    std::string_view pid(text, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
    for (char c : pid) {
        if (c < '0' || c > '9') return "";
    }
    return std::string(pid);
}

}  // namespace

InstanceLock::Claim InstanceLock::Acquire(const std::string& dataDir, std::string& why) {
    Release();
    const std::string path = dataDir + "/" + FileName;
    // Close-on-exec, so a program the game starts (the store page's browser) never inherits it.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left in a folder that has become read-only still takes the lock.
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot make " + path + ": " + std::strerror(errno);
        return Claim::Unavailable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            why = "another copy of the game is using the data folder " + dataDir +
                  (holder.empty() ? "" : " (process " + holder + ")") +
                  "; close it first, or give this one a data folder of its own with --data-dir";
            close(fd);
            return Claim::Taken;
        }
        why = "cannot lock " + path + ": " + std::strerror(error);
        close(fd);
        return Claim::Unavailable;
    }
    // Only for the message a second copy gives: the claim is the flock, whatever happens here.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
    fd_ = fd;
    return Claim::Held;
}

void InstanceLock::Release() {
    if (fd_ < 0) return;
    // Closing the last descriptor lets go of the flock.
    close(fd_);
    fd_ = -1;
}
