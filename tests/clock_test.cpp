// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The clock is the only thing that changes the output.

#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tests {
namespace {

constexpr const char* kSameClock = "Clock.TheTestsReadTheClockTheProgramReads";
constexpr int kSkipped = 77;

// Under a faked clock this test alone fails, and says why; every other one
// is skipped, as none can tell the program's faults from the clock's.
TEST(Clock, TheTestsReadTheClockTheProgramReads)
{
    // (A clock is faked only where the system's could be read.)
    ASSERT_FALSE(clock_is_faked())
        << "this process's clock reads " << std::time(nullptr) << ", but the system's "
        << platform::system_clock().value_or(0)
        << ": the tests' clock is faked (by faketime's preloaded library, say), which the program does not see. "
        << "The tests hold the program's lines to the second the clock shows them, so they cannot pass: run them "
        << "with the system's clock. The other tests are skipped.";
}

// A run of any other test ends before it starts, with the status that CTest
// takes for a skip (SKIP_RETURN_CODE, tests/CMakeLists.txt).
class FakedClock : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (clock_is_faked() && GTEST_FLAG_GET(filter) != kSameClock) {
            std::cout << "This test is skipped: the tests' clock is faked, as " << kSameClock << " says" << std::endl;
            std::exit(kSkipped); // NOLINT(concurrency-mt-unsafe): no other thread runs yet.
        }
    }
};
// NOLINTNEXTLINE(cert-err58-cpp,cppcoreguidelines-owning-memory): GoogleTest takes it, before main runs the tests.
const ::testing::Environment* const faked_clock = ::testing::AddGlobalTestEnvironment(new FakedClock);

TEST(Clock, TwoRunsInTheSameSecondPrintTheSameLines)
{
    // Try until both runs fall inside one second of the clock.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Result a = run();
        const Result b = run();
        if (a.clock_before != b.clock_after) {
            continue;
        }
        ASSERT_TRUE(succeeded(a));
        ASSERT_TRUE(succeeded(b));
        EXPECT_EQ(a.out, b.out);
        EXPECT_TRUE(matches_oracle(a));
        return;
    }
    FAIL() << "no two runs fitted into one second";
}

TEST(Clock, EveryRunOfAFewHundredMatchesItsOwnSecond)
{
    // At least 300 runs, and on until a run has printed the lines of a later
    // second than the first run did, so that runs across a second boundary
    // are among them.
    const Second start = std::time(nullptr);
    std::map<std::string, int> outputs;
    Result r;
    for (int runs = 0; runs < 300 || (outputs.size() < 2 && r.clock_before <= start + 2); ++runs) {
        r = run();
        ASSERT_TRUE(succeeded(r)) << "run " << runs;
        ASSERT_TRUE(matches_oracle(r)) << "run " << runs;
        ++outputs[r.out];
    }
    EXPECT_GE(outputs.size(), 2U) << "the clock turned, yet every run printed the same lines";
}

// With the clock pinned to chosen seconds, runs reach cases that the real
// clock meets only now and then, or not for years.

struct Seconds {
    const char* name;
    std::vector<Second> seconds;
};

void PrintTo(const Seconds& c, std::ostream* os) { *os << c.name; }

class PinnedClock : public testing::TestWithParam<Seconds> {};

// The first three seconds whose draws are `wanted`.
std::vector<Second> first_seconds_where(bool (*wanted)(const std::vector<Pair>& drawn))
{
    std::vector<Second> found;
    for (Second second = 1; second < 100000 && found.size() < 3; ++second) {
        if (wanted(draws(second))) {
            found.push_back(second);
        }
    }
    return found;
}

bool has_duplicate(const std::vector<Pair>& drawn)
{
    std::vector<Pair> sorted = drawn;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
}

bool has_tie_drawn_out_of_order(const std::vector<Pair>& drawn)
{
    for (size_t a = 0; a < drawn.size(); ++a) {
        for (size_t b = a + 1; b < drawn.size(); ++b) {
            if (drawn[a].first == drawn[b].first && drawn[a].second > drawn[b].second) {
                return true;
            }
        }
    }
    return false;
}

bool reaches_range_ends(const std::vector<Pair>& drawn)
{
    const auto has = [&](auto member) { return std::any_of(drawn.begin(), drawn.end(), member); };
    return has([](const Pair& p) { return p.first == 0; }) && has([](const Pair& p) { return p.first == 49; }) &&
           has([](const Pair& p) { return p.second == 50; }) && has([](const Pair& p) { return p.second == 99; });
}

TEST_P(PinnedClock, PrintsEveryPairAsOftenAsDrawnInOrder)
{
    ASSERT_FALSE(GetParam().seconds.empty()) << "no second with such draws was found";
    for (const Second second : GetParam().seconds) {
        Launch launch;
        launch.stand_ins = StandIns{second, std::nullopt, Failing::Once};
        if (const std::string why = skip_reason(launch); !why.empty()) {
            GTEST_SKIP() << why;
        }
        const Result r = run(launch);
        ASSERT_TRUE(succeeded(r)) << "second " << second;
        EXPECT_EQ(r.out, expected_output(second)) << "second " << second;
        std::vector<Pair> printed;
        ASSERT_TRUE(parse(r.out, printed)) << "second " << second;
        const std::vector<Pair> drawn = draws(second);
        EXPECT_TRUE(std::is_sorted(printed.begin(), printed.end())) << "second " << second;
        EXPECT_TRUE(std::is_permutation(printed.begin(), printed.end(), drawn.begin(), drawn.end()))
            << "second " << second;
    }
}

INSTANTIATE_TEST_SUITE_P(Seconds, PinnedClock,
                         testing::Values(Seconds{"DuplicatePairs", first_seconds_where(has_duplicate)},
                                         Seconds{"EqualFirstsDrawnOutOfOrder",
                                                 first_seconds_where(has_tie_drawn_out_of_order)},
                                         Seconds{"RangeEnds", first_seconds_where(reaches_range_ends)},
                                         // The ends of the clock's range: a 32-bit clock stops at the first.
                                         Seconds{"LastSecondOfSigned32Bits", {2147483647}}, // 2038-01-19 03:14:07 UTC
                                         Seconds{"FirstSecondPastSigned32Bits", {2147483648}},
                                         Seconds{"LastSecondOfUnsigned32Bits", {4294967295}}, // 2106-02-07 06:28:15 UTC
                                         Seconds{"FirstSecondPastUnsigned32Bits", {4294967296}},
                                         Seconds{"Year2100", {4102444800}}), // 2100-01-01 00:00:00 UTC
                         testing::PrintToStringParamName());

} // namespace
} // namespace tests
