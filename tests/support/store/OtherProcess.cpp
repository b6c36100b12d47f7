#include "support/store/OtherProcess.h"

#include "platform/foundation/loop/RunLoop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace tallix {

namespace {

/// The other process is the command-line shell of SQLite, which says that it has the lock once it has it, and stops
/// at the first failure.
constexpr const char* kLock = ".bail on\n.timeout 10000\nBEGIN EXCLUSIVE;\nSELECT 'locked';\n";
constexpr const char* kRelease = "COMMIT;\n";

/// SQLite's sleeping takes no state of its own, and one test watches at a time.
std::atomic<LockWaits*> watching = nullptr;

void writeAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const auto written = ::write(descriptor, text.data(), text.size());
        if (written <= 0)
            throw std::runtime_error("The locking process does not listen");
        text.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

LockingProcess::LockingProcess(const std::string& path)
{
    int commands[2];
    int answers[2];
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0)
        throw std::runtime_error("No pipes for the locking process");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
    std::string program = "sqlite3";
    std::string file = path;
    char* arguments[] = {program.data(), file.data(), nullptr};
    const int status = posix_spawnp(&_pid, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(commands[0]);
    close(answers[1]);
    if (status != 0) {
        close(commands[1]);
        close(answers[0]);
        _pid = -1;
        throw std::runtime_error("The command-line shell of SQLite cannot be started");
    }
    _commands = commands[1];

    writeAll(_commands, kLock);
    std::string answer;
    for (char character = 0; answer.find('\n') == std::string::npos && ::read(answers[0], &character, 1) == 1;)
        answer += character;
    close(answers[0]);
    if (answer != "locked\n") {
        release();
        throw std::runtime_error("The other process could not take the lock");
    }
}

LockingProcess::~LockingProcess()
{
    release();
}

void LockingProcess::release()
{
    if (_commands >= 0) {
        // A shell that has already stopped makes the pipe fail, and has nothing to commit.
        std::ignore = ::write(_commands, kRelease, std::char_traits<char>::length(kRelease));
        close(_commands);
        _commands = -1;
    }
    if (_pid > 0) {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }
}

LockWaits::LockWaits() : _real(sqlite3_vfs_find(nullptr)), _vfs(std::make_unique<sqlite3_vfs>(*_real))
{
    // The real one finds its own state through its application data, so that stays.
    if (watching.exchange(this))
        throw std::logic_error("Only one LockWaits at a time");
    _vfs->zName = "lock-waits";
    _vfs->xSleep = &LockWaits::_sleep;
    sqlite3_vfs_register(_vfs.get(), 1);
}

LockWaits::~LockWaits()
{
    sqlite3_vfs_unregister(_vfs.get());
    sqlite3_vfs_register(_real, 1);
    watching = nullptr;
}

int LockWaits::_sleep(sqlite3_vfs*, int microseconds)
{
    LockWaits* const waits = watching;
    (foundation::isMainThread() ? waits->_mainThreadMicroseconds : waits->_otherMicroseconds) += microseconds;
    if (waits->_hook)
        waits->_hook();
    return microseconds;
}

} // namespace tallix
