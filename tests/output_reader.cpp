/*
 * Turns captured output back into pairs in one pass over the text, with a single position shared
 * by two lambdas: one steps over fixed text, the other reads digits. Reading stops at the first
 * malformed line, and the line count is checked only once the whole text has been read.
 */
#include "output_reader.h"

#include <cstddef>
#include <string_view>

namespace tests {

testing::AssertionResult parse(const std::string& out, std::vector<Pair>& pairs)
{
    pairs.clear();
    size_t at = 0;
    const auto literal = [&](std::string_view text) {
        const bool there = out.compare(at, text.size(), text) == 0;
        at += there ? text.size() : 0;
        return there;
    };
    // Reads up to `most` decimal digits into `value`; answers how many it read.
    const auto digits = [&](size_t most, int& value) {
        size_t n = 0;
        for (value = 0; n < most && at < out.size() && out[at] >= '0' && out[at] <= '9'; ++n, ++at) {
            value = value * 10 + (out[at] - '0');
        }
        return n;
    };
    while (at < out.size()) {
        const size_t line = at;
        Pair p;
        // At most two digits are taken, so {5,123} fails at the 3, where the closing brace must
        // stand.
        if (!(literal("{") && digits(2, p.first) >= 1 && literal(",") && digits(2, p.second) == 2 && literal("}") &&
              literal(kLineEnd))) {
            return testing::AssertionFailure() << "malformed line at byte " << line << " of:\n" << out;
        }
        pairs.push_back(p);
    }
    if (pairs.size() != kPairs) {
        return testing::AssertionFailure() << pairs.size() << " lines instead of " << kPairs << ":\n" << out;
    }
    return testing::AssertionSuccess();
}

} // namespace tests
