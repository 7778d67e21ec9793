// The clock is the only thing that changes the output.

#include "case_names.h"
#include "launcher.h"
#include "oracle.h"
#include "output_reader.h"
#include "stand_ins/stand_ins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tests {
namespace {

TEST(Clock, TwoRunsInTheSameSecondPrintTheSameLines)
{
    // Try until both runs fall inside one second of the clock.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const Result a = run();
        const Result b = run();
        if (std::time(nullptr) != before) {
            continue;
        }
        ASSERT_TRUE(succeeded(a));
        ASSERT_TRUE(succeeded(b));
        EXPECT_EQ(a.out, b.out);
        EXPECT_TRUE(matches_oracle(TimedRun{a, before, before}));
        return;
    }
    FAIL() << "no two runs fitted into one second";
}

TEST(Clock, EveryRunOfAFewHundredMatchesItsOwnSecond)
{
    // At least 300 runs, and on until a run has printed the lines of a later
    // second than the first run did, so that runs across a second boundary
    // are among them.
    const std::time_t start = std::time(nullptr);
    std::map<std::string, int> outputs;
    TimedRun t;
    for (int runs = 0; runs < 300 || (outputs.size() < 2 && t.before <= start + 2); ++runs) {
        t = timed_run();
        ASSERT_TRUE(succeeded(t.result)) << "run " << runs;
        ASSERT_TRUE(matches_oracle(t)) << "run " << runs;
        ++outputs[t.result.out];
    }
    EXPECT_GE(outputs.size(), 2U) << "the clock turned, yet every run printed the same lines";
}

// With the clock pinned to chosen seconds, runs reach cases that the real
// clock meets only now and then.

Result run_at(std::time_t second)
{
    Launch launch;
    launch.env = preloading(kFakeTime);
    launch.env.push_back("PAIR_QUEUE_TEST_TIME=" + std::to_string(second));
    return run(launch);
}

struct Draws {
    const char* name;
    bool (*wanted)(const std::vector<Pair>& drawn);
};

void PrintTo(const Draws& c, std::ostream* os) { *os << c.name; }

class PinnedClock : public testing::TestWithParam<Draws> {};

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
    if (kFakeTime.library.empty()) {
        GTEST_SKIP() << kFakeTime.unavailable;
    }
    int found = 0;
    for (std::time_t second = 1; second < 100000 && found < 3; ++second) {
        const std::vector<Pair> drawn = draws(second);
        if (!GetParam().wanted(drawn)) {
            continue;
        }
        ++found;
        const Result r = run_at(second);
        ASSERT_TRUE(succeeded(r)) << "second " << second;
        EXPECT_EQ(r.out, expected_output(second)) << "second " << second;
        std::vector<Pair> printed;
        ASSERT_TRUE(parse(r.out, printed));
        EXPECT_TRUE(std::is_sorted(printed.begin(), printed.end())) << "second " << second;
        EXPECT_TRUE(std::is_permutation(printed.begin(), printed.end(), drawn.begin(), drawn.end()))
            << "second " << second;
    }
    EXPECT_EQ(found, 3) << "the sweep found too few seconds with such draws";
}

INSTANTIATE_TEST_SUITE_P(Seconds, PinnedClock,
                         testing::Values(Draws{"DuplicatePairs", has_duplicate},
                                         Draws{"EqualFirstsDrawnOutOfOrder", has_tie_drawn_out_of_order},
                                         Draws{"RangeEnds", reaches_range_ends}),
                         case_name<Draws>);

} // namespace
} // namespace tests
