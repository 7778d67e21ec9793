// A person at a terminal: standard output is a pseudo-terminal.

#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <string>

namespace tests {
namespace {

TEST(Terminal, PrintsTheSameLinesAsToAFile)
{
    Launch launch;
    launch.output = Output::Terminal;
    if (const std::string why = unsupported(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const TimedRun t = timed_run(launch);
    EXPECT_TRUE(succeeded(t.result));
    EXPECT_TRUE(matches_oracle(t));
}

} // namespace
} // namespace tests
