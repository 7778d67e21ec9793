// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Starts the built program as a separate process, as a Launch asks, and
// answers what it did as a Result. A test builds a Launch, skips when
// skip_reason() gives a reason, runs it with run() and checks the Result.
//
// launcher.cpp holds what every platform shares; launcher.posix.cpp and
// launcher.windows.cpp start the program, each on its own platform.

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tests {

// A second of the calendar clock, as a count from 1970, in 64 bits whatever
// the width of this platform's time_t.
using Second = std::int64_t;

enum class Input {
    Null,    // the null device
    IdlePipe // a pipe that nobody writes to or closes while the program runs
};

enum class Output {
    Capture,                 // read back by the test once the program has ended
    Full,                    // a device on which every write fails for want of space
    Closed,                  // no stream at all
    ReadOnly,                // the null device, opened for reading only
    BrokenPipe,              // a pipe whose reader has gone before the program starts
    ReaderQuitsAfterOneLine, // a pipe whose reader takes one line, then goes, while the program has more to write
    // Linux: a pseudo-terminal, raw so that bytes pass as written, read back from its other side.
    // Windows: a console, whose screen is read back: what a person at it would see.
    Terminal
};

enum class Failing {
    Once,  // the chosen allocation fails, and no other
    Onward // the chosen allocation and every one after it fail
};

// Settings for the stand-ins of the tests' copy of the program.
struct StandIns {
    std::optional<Second> second;          // the clock answers this second; else the real clock
    std::optional<int> failing_allocation; // this allocation of main's, counting from 1, fails
    Failing failing = Failing::Once;
};

struct Launch {
    // Set: run the tests' copy of the program, with these stand-ins;
    // unset: run pair_queue itself.
    std::optional<StandIns> stand_ins;
    std::vector<std::string> args;
    Input in = Input::Null;
    Output out = Output::Capture;
    Output err = Output::Capture;
    // The most bytes the program may write to any file, with SIGXFSZ
    // ignored, so that a write past it fails with EFBIG.
    std::optional<std::uintmax_t> file_size_limit;
    // The most bytes of data (RLIMIT_DATA) the process may have mapped.
    std::optional<std::uintmax_t> data_limit;
};

// What the stand-ins saw, as they report it.
struct StandInReport {
    bool main_began = false;
    long allocations_before_main = 0; // counted, never failed: the runtime's
    enum class Met { Never, InMain, InTeardown };
    Met failing_allocation = Met::Never; // when the allocation chosen to fail was asked for
};

// What a console's screen shows once the program has ended.
struct Screen {
    // From the top row down, each without its trailing blanks, and none
    // after the last row that shows something.
    std::vector<std::string> rows;
    int cursor_column = 0;
    int cursor_row = 0;
};

struct Result {
    // What the program wrote to each stream the test reads back. Standard
    // output is read from a file, and standard error from a pipe on Linux, so
    // that a limit on the size of files cuts only the first; on Windows both
    // are files. A reader that quits holds what it took.
    std::string out;
    std::string err;
    // Where standard output was a console (Windows), what its screen shows;
    // `out` is then empty.
    std::optional<Screen> screen;
    int exit_code = -1;    // the exit status, when the program exited
    int signal = 0;        // the signal that ended it, when one did
    bool started = false;  // false when it could not be started (the launch failed, saying why)
    bool finished = false; // false when it was not started, or still running after kRunBound
    // This process's clock, read just before the program started and just
    // after it ended.
    Second clock_before = 0;
    Second clock_after = 0;
    // The second the stand-in clock answered, when the launch pinned it.
    std::optional<Second> pinned_second;
    StandInReport stand_ins; // when the tests' copy ran
};

// A run that takes longer than this is taken to be waiting for something.
constexpr std::chrono::seconds kRunBound{30};

// Why this platform or this build cannot run `launch`, or an empty string
// when it can. The one answer to why a case is skipped.
std::string skip_reason(const Launch& launch);

// Runs the program once, as `launch` asks, and waits for it for at most
// kRunBound. Fails the current test when the run cannot be made.
Result run(const Launch& launch = {});

// The signal that ends a program writing to a pipe whose reader has gone:
// SIGPIPE on Linux. Windows has no such signal (0): there the write fails.
extern const int kBrokenPipeSignal;

// Whether the C runtime's abort() ended the run.
bool aborted(const Result& r);

// What launcher.cpp asks of each platform's launcher.
// Whether this process's clock is not the system's, and the program's is: a
// faked clock (as faketime's preloaded library makes one) that reaches the
// tests but not the static program. Then the tests that hold the program's
// lines to the clock cannot pass.
bool clock_is_faked();

namespace platform {

// Whether a device that is always full can be opened here.
bool full_device_opens();

// The calendar clock now, in seconds, as the system keeps it, read in a way
// that no library loaded into this process can change; none where there is
// no such way.
std::optional<Second> system_clock();

// A new empty file of this process's own, for a run's stand-ins to report
// to, its path in UTF-8 (as every path the tests hand on); the caller
// removes it.
std::string new_report_file();

// Starts `program` (a file beside the tests) as `launch` asks, with `env`
// added to this process's environment, and waits for it; fills in what it
// did, but for the clock readings and the stand-ins' report.
void run(const std::string& program, const Launch& launch, const std::vector<std::string>& env, Result& r);

} // namespace platform

} // namespace tests
