// Black-box tests of pair_queue: every test starts the built program as a
// separate process through run() and checks its standard output byte for
// byte, its standard error and its exit status.
//
// The oracle is independent of the program: it seeds this process's own
// srand (the same C runtime the program links) with each second the run may
// have seen, draws the pairs in the program's order (the first draw of a
// pass makes the second member, the next draw the first member), sorts them
// and formats them.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n"; // text-mode standard output
#else
constexpr std::string_view kLineEnd = "\n";
#endif

constexpr std::string_view kWriteError = "pair_queue: write error";
constexpr int kPairs = 20;
// A run that takes longer than this is taken to be waiting for something.
constexpr std::chrono::seconds kRunBound{30};

// ---------------------------------------------------------------------------
// Running the program

enum class Input {
    Null,    // the null device
    IdlePipe // a pipe that nobody writes to or closes while the program runs
};

enum class Output {
    Capture,   // a file that the test reads back
    Full,      // /dev/full: every write fails with ENOSPC
    Closed,    // no descriptor 1 at all
    ReadOnly,  // the null device, opened for reading only
    BrokenPipe // a pipe whose reading end is already closed
};

struct Launch {
    std::vector<std::string> args;
    Input input = Input::Null;
    Output output = Output::Capture;
    std::vector<std::string> env; // NAME=value entries added to the environment
};

struct Result {
    std::string out;
    std::string err;
    int exit_code = -1;    // the exit status, when the program exited
    int signal = 0;        // the signal that ended it, when one did
    bool finished = false; // false when it was still running after kRunBound
};

#ifdef _WIN32

std::wstring widen(const std::string& s)
{
    if (s.empty()) {
        return {};
    }
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// Quotes one argument the way the C runtime splits a command line.
std::wstring quote(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring q = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    q += L'"';
    return q;
}

// The program is built beside the tests.
std::wstring program_path()
{
    std::wstring self(MAX_PATH, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    self.resize(n);
    return self.substr(0, self.find_last_of(L"\\/") + 1) + widen(PAIR_QUEUE_FILE_NAME);
}

HANDLE temp_file(SECURITY_ATTRIBUTES* sa)
{
    wchar_t dir[MAX_PATH + 1];
    wchar_t path[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, dir);
    GetTempFileNameW(dir, L"pq", 0, path);
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, sa,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string read_back(HANDLE h)
{
    std::string text;
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) {
        text.append(buf, got);
    }
    CloseHandle(h);
    return text;
}

Result run(const Launch& launch = {})
{
    Result r;
    if (launch.output != Output::Capture && launch.output != Output::ReadOnly) {
        ADD_FAILURE() << "this platform has no /dev/full, no SIGPIPE and no way to start a console program without "
                         "standard output";
        return r;
    }
    if (!launch.env.empty()) {
        ADD_FAILURE() << "runs here take the tests' own environment";
        return r;
    }
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE in_read = nullptr;
    HANDLE in_write = nullptr;
    if (launch.input == Input::IdlePipe) {
        CreatePipe(&in_read, &in_write, &sa, 0);
        SetHandleInformation(in_write, HANDLE_FLAG_INHERIT, 0);
    } else {
        in_read = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr);
    }
    HANDLE out =
        launch.output == Output::ReadOnly
            ? CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0, nullptr)
            : temp_file(&sa);
    HANDLE err = temp_file(&sa);

    const std::wstring exe = program_path();
    std::wstring command = quote(exe);
    for (const auto& a : launch.args) {
        command += L' ' + quote(widen(a));
    }

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = in_read;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(in_read);
    if (!started) {
        ADD_FAILURE() << "cannot start the program: error " << GetLastError();
    } else {
        const auto bound = std::chrono::duration_cast<std::chrono::milliseconds>(kRunBound);
        r.finished = WaitForSingleObject(pi.hProcess, static_cast<DWORD>(bound.count())) == WAIT_OBJECT_0;
        if (!r.finished) {
            TerminateProcess(pi.hProcess, 1);
            WaitForSingleObject(pi.hProcess, INFINITE);
        } else {
            DWORD code = 0;
            GetExitCodeProcess(pi.hProcess, &code);
            r.exit_code = static_cast<int>(code);
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    if (in_write != nullptr) {
        CloseHandle(in_write);
    }
    if (launch.output == Output::ReadOnly) {
        CloseHandle(out);
    } else {
        r.out = read_back(out);
    }
    r.err = read_back(err);
    return r;
}

#else // POSIX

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

Result run(const Launch& launch = {})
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

#endif

// ---------------------------------------------------------------------------
// The oracle

using Pair = std::pair<int, int>;

// The twenty pairs the program draws for `seed`, in the order drawn.
std::vector<Pair> draws(std::time_t seed)
{
    std::srand(static_cast<unsigned>(seed));
    std::vector<Pair> pairs;
    for (int n = 0; n < kPairs; ++n) {
        const int second = std::rand() % 50 + 50;
        const int first = std::rand() % 50;
        pairs.emplace_back(first, second);
    }
    return pairs;
}

std::string format(std::vector<Pair> pairs)
{
    std::sort(pairs.begin(), pairs.end());
    std::ostringstream text;
    for (const auto& p : pairs) {
        text << '{' << p.first << ',' << p.second << '}' << kLineEnd;
    }
    return text.str();
}

std::string expected_output(std::time_t seed) { return format(draws(seed)); }

// One run together with the clock read just before and just after it.
struct TimedRun {
    Result result;
    std::time_t before = 0;
    std::time_t after = 0;
};

TimedRun timed_run(const Launch& launch = {})
{
    TimedRun t;
    t.before = std::time(nullptr);
    t.result = run(launch);
    t.after = std::time(nullptr);
    return t;
}

// The program may have read any second from one below the first reading
// (its clock can trail by a tick) to the second reading.
testing::AssertionResult matches_oracle(const TimedRun& t)
{
    for (std::time_t s = t.before - 1; s <= t.after; ++s) {
        if (t.result.out == expected_output(s)) {
            return testing::AssertionSuccess();
        }
    }
    return testing::AssertionFailure() << "standard output matches the generator for no second from " << t.before - 1
                                       << " to " << t.after << "; it was:\n"
                                       << t.result.out << "the oracle for " << t.before << " was:\n"
                                       << expected_output(t.before);
}

testing::AssertionResult succeeded(const Result& r)
{
    if (!r.finished) {
        return testing::AssertionFailure() << "still running after " << kRunBound.count() << " s";
    }
    if (r.exit_code != 0 || !r.err.empty()) {
        return testing::AssertionFailure()
               << "exit status " << r.exit_code << ", signal " << r.signal << ", standard error \"" << r.err << "\"";
    }
    return testing::AssertionSuccess();
}

// Reads the output back as pairs, demanding that every line is exactly
// {d,dd} or {dd,dd} followed by the line end, with nothing else around.
testing::AssertionResult parse(const std::string& out, std::vector<Pair>& pairs)
{
    pairs.clear();
    size_t at = 0;
    const auto literal = [&](std::string_view text) {
        const bool there = out.compare(at, text.size(), text) == 0;
        at += there ? text.size() : 0;
        return there;
    };
    // Reads up to `most` decimal digits into `value`; answers how many it read.
    const auto digits = [&](size_t most, int& value) {
        size_t n = 0;
        for (value = 0; n < most && at < out.size() && out[at] >= '0' && out[at] <= '9'; ++n, ++at) {
            value = value * 10 + (out[at] - '0');
        }
        return n;
    };
    while (at < out.size()) {
        const size_t line = at;
        Pair p;
        if (!(literal("{") && digits(2, p.first) >= 1 && literal(",") && digits(2, p.second) == 2 && literal("}") &&
              literal(kLineEnd))) {
            return testing::AssertionFailure() << "malformed line at byte " << line << " of:\n" << out;
        }
        pairs.push_back(p);
    }
    if (pairs.size() != kPairs) {
        return testing::AssertionFailure() << pairs.size() << " lines instead of " << kPairs << ":\n" << out;
    }
    return testing::AssertionSuccess();
}

// Tables of cases name each case; the name is what tests print and are called by.
template <typename Case> std::string case_name(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// ---------------------------------------------------------------------------
// One ordinary run, looked at from several sides.

class OrdinaryRun : public testing::Test {
protected:
    // The suite's one run, made when a test first asks for it.
    static const TimedRun& the_run()
    {
        static const TimedRun t = timed_run();
        return t;
    }
};

TEST_F(OrdinaryRun, ExitsZeroWithNothingOnStandardError) { EXPECT_TRUE(succeeded(the_run().result)); }

TEST_F(OrdinaryRun, PrintsTheGeneratorsPairsForTheSecondItStarted) { EXPECT_TRUE(matches_oracle(the_run())); }

TEST_F(OrdinaryRun, PrintsTwentyLinesOfBracedPairs)
{
    std::vector<Pair> pairs;
    EXPECT_TRUE(parse(the_run().result.out, pairs));
}

TEST_F(OrdinaryRun, KeepsFirstIn0To49AndSecondIn50To99)
{
    std::vector<Pair> pairs;
    ASSERT_TRUE(parse(the_run().result.out, pairs));
    for (const auto& p : pairs) {
        EXPECT_GE(p.first, 0);
        EXPECT_LE(p.first, 49);
        EXPECT_GE(p.second, 50);
        EXPECT_LE(p.second, 99);
    }
}

TEST_F(OrdinaryRun, AscendsByFirstThenBySecond)
{
    std::vector<Pair> pairs;
    ASSERT_TRUE(parse(the_run().result.out, pairs));
    for (size_t k = 1; k < pairs.size(); ++k) {
        const Pair& a = pairs[k - 1];
        const Pair& b = pairs[k];
        EXPECT_TRUE(a.first < b.first || (a.first == b.first && a.second <= b.second))
            << "line " << k << " {" << a.first << ',' << a.second << "} comes before line " << k + 1 << " {" << b.first
            << ',' << b.second << '}';
    }
}

// ---------------------------------------------------------------------------
// What the program is started with changes nothing.

struct Invocation {
    const char* name;
    std::vector<std::string> args;
    Input input;
};

void PrintTo(const Invocation& c, std::ostream* os) { *os << c.name; }

class Invocations : public testing::TestWithParam<Invocation> {};

TEST_P(Invocations, PrintTheSameAsAPlainRun)
{
    Launch launch;
    launch.args = GetParam().args;
    launch.input = GetParam().input;
    const TimedRun t = timed_run(launch);
    EXPECT_TRUE(succeeded(t.result));
    EXPECT_TRUE(matches_oracle(t));
}

INSTANTIATE_TEST_SUITE_P(
    ArgumentsAndInput, Invocations,
    testing::Values(Invocation{"NoArguments", {}, Input::Null}, Invocation{"Help", {"--help"}, Input::Null},
                    Invocation{"SeveralArguments", {"-n", "5", "--seed=1", "extra"}, Input::Null},
                    Invocation{"EmptyAndSpacedArguments", {"", "two words", "a\"quote"}, Input::Null},
                    // A program that read its input would wait here until the bound.
                    Invocation{"InputPipeNeverWritten", {}, Input::IdlePipe},
                    Invocation{"ArgumentsAndIdleInput", {"-"}, Input::IdlePipe}),
    case_name<Invocation>);

// ---------------------------------------------------------------------------
// Output that cannot be written is reported, not passed off as success.

struct Unwritable {
    const char* name;
    Output output;
};

void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class WriteFailure : public testing::TestWithParam<Unwritable> {};

TEST_P(WriteFailure, ExitsOneWithOneLineOnStandardError)
{
#ifdef _WIN32
    if (GetParam().output != Output::ReadOnly) {
        GTEST_SKIP() << "Windows has no /dev/full, and a console program cannot be started without standard output";
    }
#endif
    Launch launch;
    launch.output = GetParam().output;
    const Result r = run(launch);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, std::string(kWriteError) + std::string(kLineEnd));
}

INSTANTIATE_TEST_SUITE_P(StandardOutput, WriteFailure,
                         testing::Values(Unwritable{"FullDevice", Output::Full}, Unwritable{"Closed", Output::Closed},
                                         Unwritable{"ReadOnly", Output::ReadOnly}),
                         case_name<Unwritable>);

// A reader that has gone away is not a write error of the program's own.
TEST(BrokenPipe, EndsTheProgramOnSigpipeAsAnyConsoleProgram)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no SIGPIPE";
#else
    Launch launch;
    launch.output = Output::BrokenPipe;
    const Result r = run(launch);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.signal, SIGPIPE);
    EXPECT_EQ(r.err, "");
#endif
}

// ---------------------------------------------------------------------------
// The clock is the only thing that changes the output.

TEST(Clock, TwoRunsInTheSameSecondPrintTheSameLines)
{
    // Try until both runs fall inside one second of the clock.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const Result a = run();
        const Result b = run();
        if (std::time(nullptr) != before) {
            continue;
        }
        ASSERT_TRUE(succeeded(a));
        ASSERT_TRUE(succeeded(b));
        EXPECT_EQ(a.out, b.out);
        EXPECT_TRUE(matches_oracle(TimedRun{a, before, before}));
        return;
    }
    FAIL() << "no two runs fitted into one second";
}

TEST(Clock, EveryRunOfAFewHundredMatchesItsOwnSecond)
{
    // At least 300 runs, and on until a run has printed the lines of a later
    // second than the first run did, so that runs across a second boundary
    // are among them.
    const std::time_t start = std::time(nullptr);
    std::map<std::string, int> outputs;
    TimedRun t;
    for (int runs = 0; runs < 300 || (outputs.size() < 2 && t.before <= start + 2); ++runs) {
        t = timed_run();
        ASSERT_TRUE(succeeded(t.result)) << "run " << runs;
        ASSERT_TRUE(matches_oracle(t)) << "run " << runs;
        ++outputs[t.result.out];
    }
    EXPECT_GE(outputs.size(), 2U) << "the clock turned, yet every run printed the same lines";
}

// ---------------------------------------------------------------------------
// With the clock pinned to chosen seconds, runs reach cases that the real
// clock meets only now and then.

#ifdef FAKE_TIME_PATH
Result run_at(std::time_t second)
{
    Launch launch;
    launch.env = {"LD_PRELOAD=" FAKE_TIME_PATH, "PAIR_QUEUE_TEST_TIME=" + std::to_string(second),
                  // A preloaded library comes before the sanitizer runtime.
                  "ASAN_OPTIONS=verify_asan_link_order=0"};
    return run(launch);
}
#endif

struct Draws {
    const char* name;
    bool (*wanted)(const std::vector<Pair>& drawn);
};

void PrintTo(const Draws& c, std::ostream* os) { *os << c.name; }

class PinnedClock : public testing::TestWithParam<Draws> {};

bool has_duplicate(const std::vector<Pair>& drawn)
{
    std::vector<Pair> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

bool has_tie_drawn_out_of_order(const std::vector<Pair>& drawn)
{
    for (size_t a = 0; a < drawn.size(); ++a) {
        for (size_t b = a + 1; b < drawn.size(); ++b) {
            if (drawn[a].first == drawn[b].first && drawn[a].second > drawn[b].second) {
                return true;
            }
        }
    }
    return false;
}

bool reaches_range_ends(const std::vector<Pair>& drawn)
{
    const auto has = [&](auto member) { return std::any_of(drawn.begin(), drawn.end(), member); };
    return has([](const Pair& p) { return p.first == 0; }) && has([](const Pair& p) { return p.first == 49; }) &&
           has([](const Pair& p) { return p.second == 50; }) && has([](const Pair& p) { return p.second == 99; });
}

TEST_P(PinnedClock, PrintsEveryPairAsOftenAsDrawnInOrder)
{
#ifndef FAKE_TIME_PATH
    GTEST_SKIP() << "the program is linked statically, so no preloaded library can pin its clock";
#else
    int found = 0;
    for (std::time_t second = 1; second < 100000 && found < 3; ++second) {
        const std::vector<Pair> drawn = draws(second);
        if (!GetParam().wanted(drawn)) {
            continue;
        }
        ++found;
        const Result r = run_at(second);
        ASSERT_TRUE(succeeded(r)) << "second " << second;
        EXPECT_EQ(r.out, expected_output(second)) << "second " << second;
        std::vector<Pair> printed;
        ASSERT_TRUE(parse(r.out, printed));
        EXPECT_TRUE(std::is_sorted(printed.begin(), printed.end())) << "second " << second;
        EXPECT_TRUE(std::is_permutation(printed.begin(), printed.end(), drawn.begin(), drawn.end()))
            << "second " << second;
    }
    EXPECT_EQ(found, 3) << "the sweep found too few seconds with such draws";
#endif
}

INSTANTIATE_TEST_SUITE_P(Seconds, PinnedClock,
                         testing::Values(Draws{"DuplicatePairs", has_duplicate},
                                         Draws{"EqualFirstsDrawnOutOfOrder", has_tie_drawn_out_of_order},
                                         Draws{"RangeEnds", reaches_range_ends}),
                         case_name<Draws>);

} // namespace
