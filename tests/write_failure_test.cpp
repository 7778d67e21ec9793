// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Output that cannot be written is never passed off as success: what was
// written before the failure stays, and the run fails.

#include "cases.h"
#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

namespace tests {
namespace {

std::string write_error() { return "pair_queue: write error" + std::string(kLineEnd); }

Launch writing_to(Output out)
{
    Launch launch;
    launch.out = out;
    return launch;
}

Launch with_error_to(Launch launch, Output err)
{
    launch.err = err;
    return launch;
}

class WriteFailure : public testing::TestWithParam<Case> {};

// Status 1, and the one line on standard error wherever that can be
// written; or, where the reader has gone on a platform with SIGPIPE, that
// signal, as for any console program.
TEST_P(WriteFailure, KeepsWhatCameBeforeAndFailsTheRun)
{
    const Launch& launch = GetParam().launch;
    if (const std::string why = skip_reason(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const Result r = run(launch);
    ASSERT_TRUE(ended(r));
    EXPECT_TRUE(prints_the_start_of_the_oracle(r));
    const bool reader_gone = launch.out == Output::BrokenPipe || launch.out == Output::ReaderQuitsAfterOneLine;
    if (reader_gone && kBrokenPipeSignal != 0) {
        EXPECT_EQ(r.signal, kBrokenPipeSignal);
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exit_code, 1);
        if (launch.err == Output::Capture) {
            EXPECT_EQ(r.err, write_error());
        }
    }
    if (launch.out == Output::ReaderQuitsAfterOneLine) {
        EXPECT_EQ(r.out.find(kLineEnd), r.out.size() - kLineEnd.size()) << "the reader took \"" << r.out << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(
    Streams, WriteFailure,
    testing::Values(Case{"FullDevice", writing_to(Output::Full)}, Case{"Closed", writing_to(Output::Closed)},
                    Case{"ReadOnly", writing_to(Output::ReadOnly)}, Case{"BrokenPipe", writing_to(Output::BrokenPipe)},
                    Case{"ReaderQuitsAfterOneLine", writing_to(Output::ReaderQuitsAfterOneLine)},
                    // With nowhere left to say so, still not a success.
                    Case{"FullDeviceAndErrorFullToo", with_error_to(writing_to(Output::Full), Output::Full)},
                    Case{"FullDeviceAndErrorClosed", with_error_to(writing_to(Output::Full), Output::Closed)}),
    testing::PrintToStringParamName());

// Output that stops at each byte in turn: standard output is a file that
// may grow to only so many bytes, from none up to the whole output.
TEST(OutputLimit, AtEachByteKeepsWhatCameBeforeAndSaysSo)
{
    Launch launch;
    launch.file_size_limit = 0;
    if (const std::string why = skip_reason(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    int stopped = 0;
    for (std::uintmax_t limit = 0;; ++limit) {
        ASSERT_LT(limit, 1000U) << "no limit lets the whole output through";
        launch.file_size_limit = limit;
        const Result r = run(launch);
        ASSERT_TRUE(ended(r)) << "limit " << limit;
        ASSERT_EQ(r.signal, 0) << "limit " << limit;
        // For the second the run saw, an output longer than the limit stops
        // at it; one that fits is written whole.
        bool matched = false;
        bool whole = false;
        for (const Second s : seconds_seen(r)) {
            const std::string expected = expected_output(s);
            if (expected.size() > limit) {
                matched = r.exit_code == 1 && r.err == write_error() &&
                          r.out == expected.substr(0, static_cast<std::size_t>(limit));
            } else {
                matched = whole = succeeded(r) && r.out == expected;
            }
            if (matched) {
                break;
            }
        }
        ASSERT_TRUE(matched) << "limit " << limit << " bytes: exit status " << r.exit_code << ", standard error \""
                             << r.err << "\", standard output:\n"
                             << r.out << "\nthe oracle for " << r.clock_after << " is:\n"
                             << expected_output(r.clock_after);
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
