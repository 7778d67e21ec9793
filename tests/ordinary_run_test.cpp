// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// One ordinary run, looked at from several sides.

#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace tests {
namespace {

class OrdinaryRun : public testing::Test {
protected:
    // The suite's one run, made when a test first asks for it.
    static const Result& the_run()
    {
        static const Result r = run();
        return r;
    }
};

TEST_F(OrdinaryRun, ExitsZeroWithNothingOnStandardError) { EXPECT_TRUE(succeeded(the_run())); }

TEST_F(OrdinaryRun, PrintsTheGeneratorsPairsForTheSecondItStarted) { EXPECT_TRUE(matches_oracle(the_run())); }

TEST_F(OrdinaryRun, PrintsTwentyLinesOfBracedPairs)
{
    std::vector<Pair> pairs;
    EXPECT_TRUE(parse(the_run().out, pairs));
}

TEST_F(OrdinaryRun, KeepsFirstIn0To49AndSecondIn50To99)
{
    std::vector<Pair> pairs;
    ASSERT_TRUE(parse(the_run().out, pairs));
    for (const auto& p : pairs) {
        EXPECT_GE(p.first, 0);
        EXPECT_LE(p.first, 49);
        EXPECT_GE(p.second, 50);
        EXPECT_LE(p.second, 99);
    }
}

TEST_F(OrdinaryRun, AscendsByFirstThenBySecond)
{
    std::vector<Pair> pairs;
    ASSERT_TRUE(parse(the_run().out, pairs));
    for (std::size_t k = 1; k < pairs.size(); ++k) {
        const Pair& a = pairs[k - 1];
        const Pair& b = pairs[k];
        EXPECT_TRUE(a.first < b.first || (a.first == b.first && a.second <= b.second))
            << "line " << k << ' ' << line(a) << "comes before line " << k + 1 << ' ' << line(b);
    }
}

} // namespace
} // namespace tests
