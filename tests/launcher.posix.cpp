// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Starting the program on Linux: fork, then in the child set up each stream
// and limit as the launch asks, and execve. What the child does between
// fork and execve is only what is safe there: dup2, close, setrlimit,
// sigaction and write.

#include "launcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tests {

const int kBrokenPipeSignal = SIGPIPE;

bool aborted(const Result& r) { return r.signal == SIGABRT; }

namespace {

// Moves a descriptor clear of 0, 1 and 2, which the child rearranges, for
// the case where the tests were started without them.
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

int open_clear(const char* path, int flags)
{
    // open is variadic by its POSIX definition.
    return clear_of_standard_streams(open(path, flags | O_CLOEXEC)); // NOLINT(cppcoreguidelines-pro-type-vararg)
}

std::array<int, 2> make_pipe()
{
    std::array<int, 2> ends{-1, -1};
    EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0);
    std::transform(ends.begin(), ends.end(), ends.begin(), clear_of_standard_streams);
    return ends;
}

// A template for mkostemp, in TMPDIR, as every program puts its temporary
// files, or in /tmp where TMPDIR names no folder this process can write in.
std::string temp_name(const char* name)
{
    const char* dir = std::getenv("TMPDIR"); // NOLINT(concurrency-mt-unsafe): nothing sets it while the tests run
    const bool usable = dir != nullptr && *dir != '\0' && access(dir, W_OK | X_OK) == 0;
    return std::string(usable ? dir : "/tmp") + '/' + name + ".XXXXXX";
}

// An unlinked temporary file, so nothing is left behind.
int temp_file()
{
    std::string path = temp_name("pair_queue_test");
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    EXPECT_GE(fd, 0) << "cannot make a temporary file for the program's output in " << path;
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
    sides[1] = open_clear(name.data(), O_RDWR | O_NOCTTY);
    termios mode{};
    if (sides[1] < 0 || tcgetattr(sides[1], &mode) != 0) {
        ADD_FAILURE() << "cannot open " << name.data();
        return sides;
    }
    cfmakeraw(&mode);
    EXPECT_EQ(tcsetattr(sides[1], TCSANOW, &mode), 0);
    sides[0] = clear_of_standard_streams(sides[0]);
    return sides;
}

// A reader that quits after one line must go while the program is held up
// with more to write. A pipe of one page, nearly full before the program
// starts, holds it up: its lines, of 7 or 8 bytes, go into the page's last
// kRoom bytes until exactly five are in, and the sixth waits for room.
// Taking the filler and the first line frees no room, as the page still
// holds the other four, so the program is still waiting when the reader
// goes.
constexpr std::size_t kPage = 4096;
constexpr std::size_t kRoom = 40;
constexpr std::size_t kFiveShortestLines = std::size_t{5} * 7;

// One output stream of the program, as this process holds it.
struct Stream {
    int program_end = -1; // the descriptor the program gets; -1 leaves the stream closed
    int read_end = -1;    // where what the program wrote is read back from, if anywhere
    bool is_file = false; // read_end is a file, read from its start; else a pipe or terminal, read to its end
};

Stream set_up(Output output, bool is_standard_output)
{
    Stream s;
    switch (output) {
    case Output::Capture:
        if (is_standard_output) {
            s.read_end = temp_file();
            s.program_end = s.read_end;
            s.is_file = true;
        } else {
            const std::array<int, 2> ends = make_pipe();
            s.read_end = ends[0];
            s.program_end = ends[1];
        }
        break;
    case Output::Full:
        s.program_end = open_clear("/dev/full", O_WRONLY);
        break;
    case Output::Closed:
        break;
    case Output::ReadOnly:
        s.program_end = open_clear("/dev/null", O_RDONLY);
        break;
    case Output::BrokenPipe: {
        const std::array<int, 2> ends = make_pipe();
        close(ends[0]);
        s.program_end = ends[1];
        break;
    }
    case Output::ReaderQuitsAfterOneLine: {
        const std::array<int, 2> ends = make_pipe();
        // fcntl is variadic by its POSIX definition.
        EXPECT_EQ(fcntl(ends[0], F_SETPIPE_SZ, static_cast<int>(kPage)), // NOLINT(cppcoreguidelines-pro-type-vararg)
                  static_cast<int>(kPage));
        const std::string filler(kPage - kRoom, '.');
        EXPECT_EQ(write(ends[1], filler.data(), filler.size()), static_cast<ssize_t>(filler.size()));
        s.read_end = ends[0];
        s.program_end = ends[1];
        break;
    }
    case Output::Terminal: {
        const std::array<int, 2> sides = make_terminal();
        s.read_end = sides[0];
        s.program_end = sides[1];
        break;
    }
    }
    return s;
}

// What the program wrote to `s`, read once the program has ended and every
// other end is closed. A terminal whose other side is closed answers EIO
// once it has handed over what it holds.
std::string collect(const Stream& s)
{
    std::string text;
    if (s.read_end < 0) {
        return text;
    }
    std::array<char, 4096> buf{};
    ssize_t got = 0;
    while ((got = s.is_file ? pread(s.read_end, buf.data(), buf.size(), static_cast<off_t>(text.size()))
                            : read(s.read_end, buf.data(), buf.size())) > 0) {
        text.append(buf.data(), static_cast<size_t>(got));
    }
    close(s.read_end);
    return text;
}

// The reader that quits: waits until the program has filled the page, or
// has ended, then takes the filler and one line, and closes its end.
std::string take_one_line_and_quit(Stream& s, pid_t pid)
{
    const auto ended = [pid] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
    };
    int held = 0;
    const auto deadline = std::chrono::steady_clock::now() + kRunBound;
    // ioctl is variadic by its POSIX definition.
    while (ioctl(s.read_end, FIONREAD, &held) == 0 && // NOLINT(cppcoreguidelines-pro-type-vararg)
           static_cast<std::size_t>(held) < kPage - kRoom + kFiveShortestLines && !ended() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string taken;
    std::array<char, kPage> filler{};
    EXPECT_EQ(read(s.read_end, filler.data(), kPage - kRoom), static_cast<ssize_t>(kPage - kRoom));
    char c = 0;
    while (read(s.read_end, &c, 1) == 1) {
        taken += c;
        if (c == '\n') {
            break;
        }
    }
    close(s.read_end);
    s.read_end = -1;
    return taken;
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

// The directory this test program is in, where the programs are built.
std::string own_directory()
{
    std::array<char, 4096> self{};
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    const std::string path(self.data(), n > 0 ? static_cast<size_t>(n) : 0);
    return path.substr(0, path.find_last_of('/') + 1);
}

void set_limit(int resource, const std::optional<std::uintmax_t>& limit)
{
    if (limit) {
        const rlimit wanted{static_cast<rlim_t>(*limit), static_cast<rlim_t>(*limit)};
        setrlimit(resource, &wanted);
    }
}

void set_signal(int number, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigaction(number, &action, nullptr);
}

// In the child: becomes the program, or reports why not through
// `exec_error`, which closes itself when the program starts.
[[noreturn]] void become(const std::array<int, 3>& streams, const Launch& launch, const char* path, char* const* argv,
                         char* const* envp, int exec_error)
{
    for (int fd = 0; fd < 3; ++fd) {
        const int given = streams.at(static_cast<size_t>(fd));
        if (given >= 0) {
            dup2(given, fd);
        } else {
            close(fd);
        }
    }
    // As from a shell: SIGPIPE at its default, even where the test runner
    // ignores it. Under a file-size limit, SIGXFSZ ignored, so that a write
    // past it fails.
    set_signal(SIGPIPE, SIG_DFL);
    set_signal(SIGXFSZ, launch.file_size_limit ? SIG_IGN : SIG_DFL);
    set_limit(RLIMIT_FSIZE, launch.file_size_limit);
    set_limit(RLIMIT_DATA, launch.data_limit);
    execve(path, argv, envp);
    const int error = errno;
    [[maybe_unused]] const ssize_t reported = write(exec_error, &error, sizeof error);
    _exit(127);
}

} // namespace

namespace platform {

bool full_device_opens()
{
    const int fd = open_clear("/dev/full", O_WRONLY);
    if (fd < 0) {
        return false;
    }
    close(fd);
    return true;
}

std::optional<Second> system_clock()
{
    // The kernel's own count, which no preloaded library reaches: the time
    // of the boot as the calendar clock now has it (btime in /proc/stat),
    // and the seconds since (/proc/uptime).
    std::ifstream stat("/proc/stat");
    std::string word;
    Second boot = -1;
    while (stat >> word) {
        if (word == "btime") {
            stat >> boot;
            break;
        }
    }
    std::ifstream uptime("/proc/uptime");
    double up = -1;
    uptime >> up;
    if (boot < 0 || up < 0) {
        return std::nullopt;
    }
    return boot + static_cast<Second>(up);
}

std::string new_report_file()
{
    std::string path = temp_name("pair_queue_stand_ins");
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    EXPECT_GE(fd, 0) << "cannot make a file for the stand-ins to report to in " << path;
    close(fd);
    return path;
}

void run(const std::string& program, const Launch& launch, const std::vector<std::string>& env, Result& r)
{
    std::array<int, 2> idle{-1, -1};
    int in = -1;
    if (launch.in == Input::IdlePipe) {
        idle = make_pipe();
        in = idle[0];
    } else {
        in = open_clear("/dev/null", O_RDONLY);
    }
    Stream out = set_up(launch.out, true);
    const Stream err = set_up(launch.err, false);

    std::vector<std::string> argv_strings{own_directory() + program};
    argv_strings.insert(argv_strings.end(), launch.args.begin(), launch.args.end());
    std::vector<std::string> env_strings = environment(env);
    std::vector<char*> argv = pointers(argv_strings);
    std::vector<char*> envp = pointers(env_strings);
    const std::array<int, 2> exec_error = make_pipe();

    const pid_t pid = fork();
    if (pid == 0) {
        become({in, out.program_end, err.program_end}, launch, argv_strings[0].c_str(), argv.data(), envp.data(),
               exec_error[1]);
    }
    for (const int fd : {in, out.is_file ? -1 : out.program_end, err.program_end, exec_error[1]}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    int error = 0;
    const bool started = pid > 0 && read(exec_error[0], &error, sizeof error) == 0;
    close(exec_error[0]);
    if (!started) {
        ADD_FAILURE() << "cannot start " << argv_strings[0] << ": " << (pid < 0 ? "fork failed" : std::strerror(error));
    } else {
        if (launch.out == Output::ReaderQuitsAfterOneLine) {
            r.out = take_one_line_and_quit(out, pid);
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + kRunBound;
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        r.started = true;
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
    if (pid > 0 && !started) {
        waitpid(pid, nullptr, 0);
    }
    if (idle[1] >= 0) {
        close(idle[1]);
    }
    if (launch.out != Output::ReaderQuitsAfterOneLine) {
        r.out = collect(out);
    }
    r.err = collect(err);
}

} // namespace platform

} // namespace tests
