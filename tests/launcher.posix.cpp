// Starting the program on Linux: posix_spawn, with descriptors that the
// tests set up for each stream.

#include "launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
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

// A pseudo-terminal: answers its two sides, the one the program writes to
// last. Raw, so that a line end passes as one line feed.
std::array<int, 2> make_terminal()
{
    std::array<int, 2> sides{-1, -1};
    sides[0] = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    std::array<char, 128> name{};
    if (sides[0] < 0 || grantpt(sides[0]) != 0 || unlockpt(sides[0]) != 0 ||
        ptsname_r(sides[0], name.data(), name.size()) != 0) {
        ADD_FAILURE() << "cannot make a pseudo-terminal";
        return sides;
    }
    // open is variadic by its POSIX definition.
    sides[1] = open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC); // NOLINT(cppcoreguidelines-pro-type-vararg)
    termios mode{};
    if (sides[1] < 0 || tcgetattr(sides[1], &mode) != 0) {
        ADD_FAILURE() << "cannot open " << name.data();
        return sides;
    }
    cfmakeraw(&mode);
    EXPECT_EQ(tcsetattr(sides[1], TCSANOW, &mode), 0);
    std::transform(sides.begin(), sides.end(), sides.begin(), clear_of_standard_streams);
    return sides;
}

// One output stream of the program, as this process holds it.
struct Stream {
    int read_back = -1;   // where what the program wrote is read back from, if anywhere
    bool is_file = false; // read_back is a file, read from its start; else a pipe or terminal, read to its end
    int given = -1;       // this process's copy of the program's end, closed once the program has started
};

// Sets up descriptor `target` of the program as `output` asks.
Stream plan(posix_spawn_file_actions_t& actions, int target, Output output)
{
    Stream s;
    switch (output) {
    case Output::Capture:
        if (target == STDOUT_FILENO) {
            s.read_back = temp_file();
            s.is_file = true;
            posix_spawn_file_actions_adddup2(&actions, s.read_back, target);
        } else {
            const std::array<int, 2> ends = make_pipe();
            s.read_back = ends[0];
            s.given = ends[1];
            posix_spawn_file_actions_adddup2(&actions, s.given, target);
        }
        break;
    case Output::Full:
        posix_spawn_file_actions_addopen(&actions, target, "/dev/full", O_WRONLY, 0);
        break;
    case Output::Closed:
        posix_spawn_file_actions_addclose(&actions, target);
        break;
    case Output::ReadOnly:
        posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_RDONLY, 0);
        break;
    case Output::BrokenPipe: {
        const std::array<int, 2> ends = make_pipe();
        close(ends[0]);
        s.given = ends[1];
        posix_spawn_file_actions_adddup2(&actions, s.given, target);
        break;
    }
    case Output::Terminal: {
        const std::array<int, 2> sides = make_terminal();
        s.read_back = sides[0];
        s.given = sides[1];
        posix_spawn_file_actions_adddup2(&actions, s.given, target);
        break;
    }
    }
    return s;
}

// What the program wrote to `s`, read once the program has ended and every
// other end is closed. A terminal whose other side is closed answers EIO
// once it has handed over what it holds.
std::string read_back(const Stream& s)
{
    std::string text;
    if (s.read_back < 0) {
        return text;
    }
    std::array<char, 4096> buf{};
    ssize_t got = 0;
    while ((got = s.is_file ? pread(s.read_back, buf.data(), buf.size(), static_cast<off_t>(text.size()))
                            : read(s.read_back, buf.data(), buf.size())) > 0) {
        text.append(buf.data(), static_cast<size_t>(got));
    }
    close(s.read_back);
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

// Starts the program. A file-size limit, and SIGXFSZ ignored with it, pass
// to the program as it starts; this process holds them only meanwhile.
int spawn(pid_t& pid, const Launch& launch, const posix_spawn_file_actions_t& actions, const posix_spawnattr_t& attr,
          char* const* argv, char* const* envp)
{
    rlimit before{};
    void (*xfsz_before)(int) = SIG_DFL;
    if (launch.file_size_limit) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
        const rlimit limited{static_cast<rlim_t>(*launch.file_size_limit), before.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        xfsz_before = std::signal(SIGXFSZ, SIG_IGN);
    }
    const int error = posix_spawn(&pid, PAIR_QUEUE_PATH, &actions, &attr, argv, envp);
    if (launch.file_size_limit) {
        EXPECT_NE(std::signal(SIGXFSZ, xfsz_before), SIG_ERR);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
    }
    return error;
}

} // namespace

// Every stream can be set up as any Output here.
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
    const Stream out = plan(actions, STDOUT_FILENO, launch.output);
    const Stream err = plan(actions, STDERR_FILENO, launch.error);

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
    const int spawn_error = spawn(pid, launch, actions, attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    for (const int fd : {idle[0], out.given, err.given}) {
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
