#include "oracle.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tests {

std::vector<Pair> draws(std::time_t seed)
{
    std::srand(static_cast<unsigned>(seed));
    std::vector<Pair> pairs;
    for (int n = 0; n < kPairs; ++n) {
        const int second = std::rand() % 50 + 50;
        const int first = std::rand() % 50;
        pairs.emplace_back(first, second);
    }
    return pairs;
}

std::string format(std::vector<Pair> pairs)
{
    std::sort(pairs.begin(), pairs.end());
    std::ostringstream text;
    for (const auto& p : pairs) {
        text << '{' << p.first << ',' << p.second << '}' << kLineEnd;
    }
    return text.str();
}

std::string expected_output(std::time_t seed) { return format(draws(seed)); }

TimedRun timed_run(const Launch& launch)
{
    TimedRun t;
    t.before = std::time(nullptr);
    t.result = run(launch);
    t.after = std::time(nullptr);
    return t;
}

testing::AssertionResult matches_oracle(const TimedRun& t)
{
    for (std::time_t s = t.before - 1; s <= t.after; ++s) {
        if (t.result.out == expected_output(s)) {
            return testing::AssertionSuccess();
        }
    }
    return testing::AssertionFailure() << "standard output matches the generator for no second from " << t.before - 1
                                       << " to " << t.after << "; it was:\n"
                                       << t.result.out << "the oracle for " << t.before << " was:\n"
                                       << expected_output(t.before);
}

testing::AssertionResult succeeded(const Result& r)
{
    if (!r.finished) {
        return testing::AssertionFailure() << "still running after " << kRunBound.count() << " s";
    }
    if (r.exit_code != 0 || !r.err.empty()) {
        return testing::AssertionFailure()
               << "exit status " << r.exit_code << ", signal " << r.signal << ", standard error \"" << r.err << "\"";
    }
    return testing::AssertionSuccess();
}

} // namespace tests
