// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Running out of memory at each allocation in turn, through the stand-in
// allocator. Every run either gets the memory it needs and prints its
// lines, or prints nothing, says that it is out of memory and exits 1. No
// run crashes once main has begun.

#include "cases.h"
#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>

namespace tests {
namespace {

// No run of the program comes near this many allocations; a sweep that
// passes it does not end.
constexpr int kMostAllocations = 10000;

Launch failing(Failing how)
{
    Launch launch;
    launch.stand_ins = StandIns{std::nullopt, 1, how};
    return launch;
}

class AllocationFailure : public testing::TestWithParam<Case> {};

// k = 1, 2, ... until a run in which main and what follows it never ask for
// a k-th allocation. The allocations the runtime makes before main are left
// alone: they are not the program's, and the program is not yet running.
TEST_P(AllocationFailure, AtEachAllocationPrintsAllOrNothingAndNeverCrashes)
{
    Launch launch = GetParam().launch;
    if (const std::string why = skip_reason(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    int printed = 0;
    int out_of_memory = 0;
    int aborted_in_teardown = 0;
    long before_main = 0;
    if (!launch.stand_ins) {
        FAIL() << "the sweep runs the copy of the program with stand-ins";
    }
    StandIns& stand_ins = *launch.stand_ins;
    int k = 1;
    for (;; ++k) {
        ASSERT_LE(k, kMostAllocations) << "every run meets its failing allocation";
        stand_ins.failing_allocation = k;
        const Result r = run(launch);
        const std::string at = "allocation " + std::to_string(k);
        ASSERT_TRUE(ended(r)) << at;
        ASSERT_TRUE(r.stand_ins.main_began)
            << at << ": main never began; exit status " << r.exit_code << ", signal " << r.signal;
        before_main = r.stand_ins.allocations_before_main;
        if (r.stand_ins.failing_allocation == StandInReport::Met::Never) {
            EXPECT_TRUE(succeeded(r)) << at << " (never asked for)";
            EXPECT_TRUE(matches_oracle(r)) << at << " (never asked for)";
            break;
        }
        if (succeeded(r)) {
            EXPECT_TRUE(matches_oracle(r)) << at;
            ++printed;
        } else if (r.stand_ins.failing_allocation == StandInReport::Met::InMain) {
            EXPECT_TRUE(ran_out_of_memory(r)) << at;
            ++out_of_memory;
        } else {
            // Once main has returned, the output is complete; the C or C++
            // runtime may still abort() in its teardown, and nothing else.
            EXPECT_TRUE(aborted(r)) << at << ", in the runtime's teardown: exit status " << r.exit_code << ", signal "
                                    << r.signal;
            EXPECT_TRUE(matches_oracle(r)) << at << ", in the runtime's teardown";
            EXPECT_EQ(r.err, "") << at << ", in the runtime's teardown";
            ++aborted_in_teardown;
        }
    }
    EXPECT_GE(out_of_memory, 1) << "no failed allocation reached the program";
    std::cout << GetParam().name << ": " << before_main << " allocations before main, left alone; from main on, "
              << k - 1 << " (allocation " << k << " never asked for): " << printed << " runs printed the lines, "
              << out_of_memory << " ran out of memory, " << aborted_in_teardown
              << " ended by abort() in the runtime's teardown\n";
}

INSTANTIATE_TEST_SUITE_P(Allocations, AllocationFailure,
                         testing::Values(Case{"OneAllocationFails", failing(Failing::Once)},
                                         Case{"EveryAllocationFromThenOnFails", failing(Failing::Onward)}),
                         testing::PrintToStringParamName());

} // namespace
} // namespace tests
