// Starts the built program as a separate process, with the streams, the
// arguments and the environment a test asks for, and collects what it did.
// Each platform has its own implementation: launcher.posix.cpp and
// launcher.windows.cpp.

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tests {

enum class Input {
    Null,    // the null device
    IdlePipe // a pipe that nobody writes to or closes while the program runs
};

enum class Output {
    Capture,    // read back by the test: standard output from a regular file, standard error from a pipe
    Full,       // /dev/full: every write fails with ENOSPC
    Closed,     // no descriptor at all
    ReadOnly,   // the null device, opened for reading only
    BrokenPipe, // a pipe whose reading end is already closed
    Terminal    // a pseudo-terminal, raw so that bytes pass as written, read back from its other side
};

struct Launch {
    std::vector<std::string> args;
    Input input = Input::Null;
    Output output = Output::Capture;
    Output error = Output::Capture; // standard error
    // The most bytes the program may write to any file, with SIGXFSZ
    // ignored, so that a write past it fails with EFBIG.
    std::optional<std::uintmax_t> file_size_limit;
    std::vector<std::string> env; // NAME=value entries added to the environment
};

struct Result {
    std::string out;
    std::string err;
    int exit_code = -1;    // the exit status, when the program exited
    int signal = 0;        // the signal that ended it, when one did
    bool finished = false; // false when it was still running after kRunBound
};

// A run that takes longer than this is taken to be waiting for something.
constexpr std::chrono::seconds kRunBound{30};

// The line end that the program's text-mode standard output writes here.
extern const std::string_view kLineEnd;

// The signal that ends a writer whose reader has gone, or 0 where there is
// no such signal.
extern const int kBrokenPipeSignal;

// Why this platform cannot start the program as `launch` asks, or an empty
// string when it can. A test skips with this reason.
std::string unsupported(const Launch& launch);

// Runs the program once, as `launch` asks, and waits for it for at most
// kRunBound. Fails the current test when the run cannot be made.
Result run(const Launch& launch = {});

} // namespace tests
