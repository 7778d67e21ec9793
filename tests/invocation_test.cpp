// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// How the program is started changes nothing: its arguments, its standard
// input, and whether a person reads its output at a terminal.

#include "cases.h"
#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tests {
namespace {

Launch with_args(std::vector<std::string> args, Input in = Input::Null)
{
    Launch launch;
    launch.args = std::move(args);
    launch.in = in;
    return launch;
}

Launch at_a_terminal()
{
    Launch launch;
    launch.out = Output::Terminal;
    return launch;
}

class Invocations : public testing::TestWithParam<Case> {};

TEST_P(Invocations, PrintTheSameAsAPlainRun)
{
    if (const std::string why = skip_reason(GetParam().launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    const Result r = run(GetParam().launch);
    EXPECT_TRUE(succeeded(r));
    EXPECT_TRUE(matches_oracle(r));
}

INSTANTIATE_TEST_SUITE_P(StartedWith, Invocations,
                         testing::Values(Case{"NoArguments", with_args({})}, Case{"Help", with_args({"--help"})},
                                         Case{"SeveralArguments", with_args({"-n", "5", "--seed=1", "extra"})},
                                         Case{"EmptyAndSpacedArguments", with_args({"", "two words", "a\"quote"})},
                                         // A program that read its input would wait here until the bound.
                                         Case{"InputPipeNeverWritten", with_args({}, Input::IdlePipe)},
                                         Case{"ArgumentsAndIdleInput", with_args({"-"}, Input::IdlePipe)},
                                         // A terminal as standard output: written through the same way as a file.
                                         Case{"OutputToATerminal", at_a_terminal()}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace tests
