// What the program is started with changes nothing.

#include "case_names.h"
#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tests {
namespace {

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

} // namespace
} // namespace tests
