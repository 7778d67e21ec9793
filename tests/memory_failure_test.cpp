// Running out of memory at each allocation in turn. Every run either gets
// the memory it needs and prints its lines, or prints nothing, says that it
// is out of memory and exits 1. No run crashes.

#include "case_names.h"
#include "launcher.h"
#include "oracle.h"
#include "stand_ins/stand_ins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

namespace tests {
namespace {

constexpr std::string_view kOutOfMemory = "pair_queue: out of memory";

// No run of the program comes near this many allocations; a sweep that
// passes it does not end.
constexpr int kMostAllocations = 10000;

struct FailureMode {
    const char* name;
    const char* mode; // PAIR_QUEUE_TEST_FAIL_MODE
};

void PrintTo(const FailureMode& c, std::ostream* os) { *os << c.name; }

class AllocationFailure : public testing::TestWithParam<FailureMode> {};

// k = 1, 2, ... until a run in which the k-th allocation is never asked for.
TEST_P(AllocationFailure, AtEachAllocationPrintsAllOrNothingAndNeverCrashes)
{
    if (kFailingMalloc.library.empty()) {
        GTEST_SKIP() << kFailingMalloc.unavailable;
    }
    const std::filesystem::path reached =
        std::filesystem::path(testing::TempDir()) / ("pair_queue_allocation_reached_" + std::string(GetParam().name));
    int printed = 0;
    int out_of_memory = 0;
    int k = 0;
    for (bool met = true; met;) {
        ++k;
        ASSERT_LE(k, kMostAllocations) << "every run meets its failing allocation";
        std::filesystem::remove(reached);
        Launch launch;
        launch.env = preloading(kFailingMalloc);
        launch.env.push_back("PAIR_QUEUE_TEST_FAIL_ALLOCATION=" + std::to_string(k));
        launch.env.push_back("PAIR_QUEUE_TEST_FAIL_MODE=" + std::string(GetParam().mode));
        launch.env.push_back("PAIR_QUEUE_TEST_FAIL_REACHED=" + reached.string());
        if (kSpareExit) {
            launch.env.emplace_back("PAIR_QUEUE_TEST_SPARE_EXIT=1");
        }
        const TimedRun t = timed_run(launch);
        const Result& r = t.result;
        met = std::filesystem::exists(reached);
        ASSERT_TRUE(r.finished) << "allocation " << k << ": still running after " << kRunBound.count() << " s";
        ASSERT_EQ(r.signal, 0) << "allocation " << k << ": ended by signal " << r.signal << ", standard error \""
                               << r.err << '"';
        ASSERT_TRUE(r.exit_code == 0 || r.exit_code == 1) << "allocation " << k << ": exit status " << r.exit_code;
        if (r.exit_code == 0) {
            EXPECT_TRUE(succeeded(r)) << "allocation " << k;
            EXPECT_TRUE(matches_oracle(t)) << "allocation " << k;
            ++printed;
        } else {
            EXPECT_EQ(r.out, "") << "allocation " << k;
            EXPECT_EQ(r.err, std::string(kOutOfMemory) + std::string(kLineEnd)) << "allocation " << k;
            ++out_of_memory;
        }
    }
    std::filesystem::remove(reached);
    EXPECT_GE(out_of_memory, 1) << "no failed allocation reached the program";
    std::cout << GetParam().name << ": allocations 1 to " << k << " (" << k << " not reached): " << printed
              << " runs printed the lines, " << out_of_memory << " ran out of memory\n";
}

INSTANTIATE_TEST_SUITE_P(Allocations, AllocationFailure,
                         testing::Values(FailureMode{"OneAllocationFails", "once"},
                                         FailureMode{"EveryAllocationFromThenOnFails", "onward"}),
                         case_name<FailureMode>);

} // namespace
} // namespace tests
