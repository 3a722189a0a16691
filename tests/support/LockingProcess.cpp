/*
 * Holds an SQLite lock from a forked child that is steered over two pipes. The parent writes one
 * command byte, the child runs the SQL and answers with one byte, and closing the command pipe
 * makes the child roll back and exit.
 */
#include "tests/support/LockingProcess.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {
namespace {

constexpr char LockCommand = 'l';

// The other process: one command to take the lock, then the end of the pipe to let go.
[[noreturn]] void Serve(const std::string& path, const std::string& sql, int commands, int answers) {
    sqlite3* db = nullptr;
    const bool opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // Waits up to five seconds for another holder before the statements give up.
    if (opened) sqlite3_busy_timeout(db, 5000);
    char command = 0;
    while (read(commands, &command, 1) == 1) {
        if (command != LockCommand) continue;
        // A failure is answered too, since the parent blocks in read until a byte comes.
        const char answer =
            opened && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        (void)!write(answers, &answer, 1);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // _exit skips the exit handlers and stdio buffers copied from the test process, which would
    // otherwise run or be flushed twice.
    _exit(0);
}

}  // namespace

LockingProcess::LockingProcess(const std::string& path, const std::string& sql, bool lockNow) {
    int commands[2], answers[2];
    if (pipe(commands) != 0) return;
    if (pipe(answers) != 0) {
        close(commands[0]);
        close(commands[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The child must drop its copy of the write end, or its read loop would not see the pipe
        // close.
        close(commands[1]);
        close(answers[0]);
        Serve(path, sql, commands[0], answers[1]);
    }
    close(commands[0]);
    close(answers[1]);
    commands_ = commands[1];
    answers_ = answers[0];
    if (lockNow) Lock();
}

LockingProcess::~LockingProcess() {
    Release();
}

// If the exchange itself fails, holding_ keeps its earlier value.
bool LockingProcess::Lock() {
    char answer = 'n';
    if (pid_ > 0 && write(commands_, &LockCommand, 1) == 1 && read(answers_, &answer, 1) == 1)
        holding_ = answer == 'y';
    return holding_;
}

void LockingProcess::Release() {
    // The pipes are closed before the wait: the child ends only when its command pipe does, so the
    // other order would hang. Both descriptors and the pid become -1, which lets the destructor
    // call this again after an explicit Release.
    for (int* fd : {&commands_, &answers_}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    holding_ = false;
}

}  // namespace test
