// The oracle: what a right run prints, worked out independently of the
// program. It seeds this process's own srand (the same C runtime that the
// program links) with each second the run may have seen, draws the pairs in
// the program's order (the first draw of a pass makes the second member, the
// next draw the first member), sorts them and formats them.

#pragma once

#include "launcher.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace tests {

using Pair = std::pair<int, int>;

constexpr int kPairs = 20;

// The twenty pairs the program draws for `seed`, in the order drawn.
std::vector<Pair> draws(std::time_t seed);

// The lines the program prints for these pairs.
std::string format(std::vector<Pair> pairs);

// The whole output of a run seeded with `seed`.
std::string expected_output(std::time_t seed);

// One run together with the clock read just before and just after it.
struct TimedRun {
    Result result;
    std::time_t before = 0;
    std::time_t after = 0;
};

TimedRun timed_run(const Launch& launch = {});

// Whether the run printed the oracle's output for a second it may have
// seen: from one below the first reading (its clock can trail by a tick) to
// the second reading.
testing::AssertionResult matches_oracle(const TimedRun& t);

// Whether the run finished with status 0 and nothing on standard error.
testing::AssertionResult succeeded(const Result& r);

} // namespace tests
