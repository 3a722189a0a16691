#pragma once
#include <sys/types.h>

#include <string>

namespace test {

// Another process holding an SQLite file's lock, as a second program on the same store would:
// it opens the file and, when told, runs the statements that take the lock, holding it until
// Release (or its own end), when it rolls back and exits. Start it before anything in the test
// starts threads or grows big: a fork later would make the test's next frames pay for copying
// its memory.
class LockingProcess {
  public:
    // Takes the lock at once unless lockNow is false (then Lock takes it).
    LockingProcess(const std::string& path, const std::string& sql, bool lockNow = true);
    ~LockingProcess();
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;

    // Runs the statements; answers whether the lock is held.
    bool Lock();
    bool Holding() const { return holding_; }
    // Lets go of the lock and waits for the process to end.
    void Release();

  private:
    pid_t pid_ = -1;
    int commands_ = -1;
    int answers_ = -1;
    bool holding_ = false;
};

}  // namespace test
