// Output that cannot be written is reported, not passed off as success.

#include "case_names.h"
#include "launcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace tests {
namespace {

constexpr std::string_view kWriteError = "pair_queue: write error";

struct Unwritable {
    const char* name;
    Output output;
};

void PrintTo(const Unwritable& c, std::ostream* os) { *os << c.name; }

class WriteFailure : public testing::TestWithParam<Unwritable> {};

TEST_P(WriteFailure, ExitsOneWithOneLineOnStandardError)
{
    Launch launch;
    launch.output = GetParam().output;
    if (const std::string why = unsupported(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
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

} // namespace
} // namespace tests
