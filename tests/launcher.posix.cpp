// Starting the program on Linux: posix_spawn, with descriptors that the
// tests set up for each stream.

#include "launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tests {

const std::string_view kLineEnd = "\n";
const int kBrokenPipeSignal = SIGPIPE;

namespace {

// Moves a descriptor clear of 0, 1 and 2, which the child's file actions
// rearrange, for the case where the tests were started without them.
int clear_of_standard_streams(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO) {
        return fd;
    }
    // fcntl is variadic by its POSIX definition.
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1); // NOLINT(cppcoreguidelines-pro-type-vararg)
    close(fd);
    return moved;
}

std::array<int, 2> make_pipe()
{
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
    std::transform(ends.begin(), ends.end(), ends.begin(), clear_of_standard_streams);
    return ends;
}

// An unlinked temporary file, so nothing is left behind.
int temp_file()
{
    std::string path = "/tmp/pair_queue_test.XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) {
        unlink(path.c_str());
    }
    return clear_of_standard_streams(fd);
}

std::string read_back(int fd)
{
    std::string text;
    if (fd < 0) {
        return text;
    }
    std::array<char, 4096> buf{};
    ssize_t got = 0;
    while ((got = pread(fd, buf.data(), buf.size(), static_cast<off_t>(text.size()))) > 0) {
        text.append(buf.data(), static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

// The environment of this process, with the entries of `extra` added or
// put in place of entries of the same name.
std::vector<std::string> environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    // environ is a C array ended by a null pointer.
    for (char** e = environ; *e != nullptr; ++e) { // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(extra.begin(), extra.end(),
                                          [&](const std::string& x) { return x.compare(0, name.size(), name) == 0; });
        if (!replaced) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> p(strings.size() + 1, nullptr);
    std::transform(strings.begin(), strings.end(), p.begin(), [](std::string& s) { return s.data(); });
    return p;
}

} // namespace

std::string unsupported(const Launch& /*launch*/) { return {}; }

Result run(const Launch& launch)
{
    Result r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);

    std::array<int, 2> idle{-1, -1};
    if (launch.input == Input::IdlePipe) {
        idle = make_pipe();
        posix_spawn_file_actions_adddup2(&actions, idle[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    const int out = launch.output == Output::Capture ? temp_file() : -1;
    std::array<int, 2> broken{-1, -1};
    switch (launch.output) {
    case Output::Capture:
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
        break;
    case Output::Full:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case Output::Closed:
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        break;
    case Output::ReadOnly:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_RDONLY, 0);
        break;
    case Output::BrokenPipe:
        broken = make_pipe();
        close(broken[0]);
        posix_spawn_file_actions_adddup2(&actions, broken[1], STDOUT_FILENO);
        break;
    }
    const int err = temp_file();
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);

    std::vector<std::string> argv_strings{PAIR_QUEUE_PATH};
    argv_strings.insert(argv_strings.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> env_strings = environment(launch.env);
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);

    // The program starts with SIGPIPE at its default, as from a shell, even
    // where the test runner ignores it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t default_signals;
    sigemptyset(&default_signals);
    sigaddset(&default_signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &default_signals);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    const int spawn_error = posix_spawn(&pid, PAIR_QUEUE_PATH, &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    for (const int fd : {idle[0], broken[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (spawn_error != 0) {
        ADD_FAILURE() << "cannot start " << PAIR_QUEUE_PATH << ": error " << spawn_error;
    } else {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + kRunBound;
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        r.finished = done == pid;
        if (!r.finished) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        } else if (WIFEXITED(status)) {
            r.exit_code = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            r.signal = WTERMSIG(status);
        }
    }
    if (idle[1] >= 0) {
        close(idle[1]);
    }
    r.out = read_back(out);
    r.err = read_back(err);
    return r;
}

} // namespace tests
