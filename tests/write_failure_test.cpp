// Output that cannot be written is reported, not passed off as success.

#include "case_names.h"
#include "launcher.h"
#include "oracle.h"
#include "this_build.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

namespace tests {
namespace {

constexpr std::string_view kWriteError = "pair_queue: write error";

struct Unwritable {
    const char* name;
    Output output;
    Output error = Output::Capture;
};

void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class WriteFailure : public testing::TestWithParam<Unwritable> {};

// Status 1, and the one line on standard error wherever that can be written.
TEST_P(WriteFailure, ExitsOneAndSaysSoWhereItCan)
{
    Launch launch;
    launch.output = GetParam().output;
    launch.error = GetParam().error;
    if (const std::string why = unsupported(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const Result r = run(launch);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exit_code, 1);
    if (GetParam().error == Output::Capture) {
        EXPECT_EQ(r.err, std::string(kWriteError) + std::string(kLineEnd));
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, WriteFailure,
                         testing::Values(Unwritable{"FullDevice", Output::Full}, Unwritable{"Closed", Output::Closed},
                                         Unwritable{"ReadOnly", Output::ReadOnly},
                                         // With nowhere left to say so, still not a success.
                                         Unwritable{"FullDeviceAndErrorFullToo", Output::Full, Output::Full},
                                         Unwritable{"FullDeviceAndErrorClosed", Output::Full, Output::Closed}),
                         case_name<Unwritable>);

// A reader that has gone away is not a write error of the program's own.
TEST(BrokenPipe, EndsTheProgramOnSigpipeAsAnyConsoleProgram)
{
    Launch launch;
    launch.output = Output::BrokenPipe;
    if (const std::string why = unsupported(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const Result r = run(launch);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.signal, kBrokenPipeSignal);
    EXPECT_EQ(r.err, "");
}

// Output that stops at each byte in turn: standard output is a file that
// may grow to only so many bytes, from none up to the whole output.
TEST(OutputLimit, AtEachByteKeepsWhatCameBeforeAndSaysSo)
{
    Launch launch;
    launch.file_size_limit = 0;
    if (const std::string why = unsupported(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    if (!kFileSizeLimitUnavailable.empty()) {
        GTEST_SKIP() << kFileSizeLimitUnavailable;
    }
    const std::string write_error = std::string(kWriteError) + std::string(kLineEnd);
    int stopped = 0;
    for (std::uintmax_t limit = 0;; ++limit) {
        ASSERT_LT(limit, 1000U) << "no limit lets the whole output through";
        launch.file_size_limit = limit;
        const TimedRun t = timed_run(launch);
        const Result& r = t.result;
        ASSERT_TRUE(r.finished) << "limit " << limit;
        ASSERT_EQ(r.signal, 0) << "limit " << limit;
        // For the second the run saw, an output longer than the limit stops
        // at it; one that fits is written whole.
        bool matched = false;
        bool whole = false;
        for (std::time_t s = t.before - 1; s <= t.after && !matched; ++s) {
            const std::string expected = expected_output(s);
            if (expected.size() > limit) {
                matched = r.exit_code == 1 && r.err == write_error &&
                          r.out == expected.substr(0, static_cast<std::size_t>(limit));
            } else {
                matched = whole = succeeded(r) && r.out == expected;
            }
        }
        ASSERT_TRUE(matched) << "limit " << limit << " bytes: exit status " << r.exit_code << ", standard error \""
                             << r.err << "\", standard output:\n"
                             << r.out << "\nthe oracle for " << t.before << " was:\n"
                             << expected_output(t.before);
        if (whole) {
            break;
        }
        ++stopped;
    }
    EXPECT_GT(stopped, 0);
    std::cout << "limits of 0 to " << stopped - 1 << " bytes stopped the output; " << stopped
              << " bytes let it all through\n";
}

} // namespace
} // namespace tests
