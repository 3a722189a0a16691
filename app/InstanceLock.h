#pragma once
#include <string>

// One copy of the game per data folder: a second copy would play on a record it read at its
// start and write it over the first one's progress. The claim is an flock on "<dataDir>/tavrin.lock",
// held as long as the process lives: the operating system lets go of it when the process ends in
// any way, a kill or a crash included, so a stale file never locks the player out.
class InstanceLock {
  public:
    static constexpr const char* FileName = "tavrin.lock";

    InstanceLock() = default;
    ~InstanceLock() { Release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Claim {
        Held,
        // Another process holds the folder.
        Taken,
        // No lock file can be made or opened there (a read-only folder): nothing claims the
        // folder, and nothing much can be written to it either.
        Unavailable,
    };

    // Claims the folder (which must exist); for Taken and Unavailable, why says what happened,
    // naming the process that holds it when it can.
    Claim Acquire(const std::string& dataDir, std::string& why);
    void Release();
    bool Held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};
