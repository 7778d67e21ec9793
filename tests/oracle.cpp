// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

#include "oracle.h"

#include "draws.h"
#include "launcher.h"
#include "this_build.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tests {

const std::string_view kLineEnd = this_build::kWindows ? "\r\n" : "\n";

// The second is cut to unsigned before it goes in as the seed. The pairs come back unsorted;
// expected_output does the sorting.
std::vector<Pair> draws(Second second)
{
    const auto drawn = pair_queue_draws::draws(static_cast<unsigned>(second));
    return {drawn.begin(), drawn.end()};
}

std::string line(const Pair& p)
{
    std::ostringstream text;
    text << '{' << p.first << ',' << p.second << '}' << kLineEnd;
    return text.str();
}

std::string expected_output(Second second)
{
    std::vector<Pair> pairs = draws(second);
    // std::pair orders by first and then by second, so {7,51} goes before {7,63} whichever was
    // drawn first. Equal pairs all stay, so a pair drawn twice is expected twice.
    std::sort(pairs.begin(), pairs.end());
    std::string text;
    for (const Pair& p : pairs) {
        text += line(p);
    }
    return text;
}

// One position, `at`, moves through the text, and both lambdas advance it past what they accept.
// On failure `pairs` keeps the lines read before the bad one, or all of them when only the count
// is wrong.
testing::AssertionResult parse(const std::string& out, std::vector<Pair>& pairs)
{
    pairs.clear();
    size_t at = 0;
    const auto literal = [&](std::string_view text) {
        // `at` never passes out.size(), so compare cannot throw; at the very end it compares an
        // empty rest and answers false.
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
        const size_t start = at;
        Pair p;
        // The order of the && chain is the grammar, as each step starts where the last one
        // stopped. For {7,63} the first digits call reads 7 and stops at the comma, answering 1;
        // the second reads 6 and then 63, answering 2. {123,50} fails because after 12 the next
        // character is 3 and not a comma.
        if (!(literal("{") && digits(2, p.first) >= 1 && literal(",") && digits(2, p.second) == 2 && literal("}") &&
              literal(kLineEnd))) {
            return testing::AssertionFailure() << "malformed line at byte " << start << " of:\n" << out;
        }
        pairs.push_back(p);
    }
    if (pairs.size() != kPairs) {
        return testing::AssertionFailure() << pairs.size() << " lines instead of " << kPairs << ":\n" << out;
    }
    return testing::AssertionSuccess();
}

// With an unpinned clock that read 100 before the run and 101 after it, the answer is 99, 100 and
// 101, oldest first. Failure messages rely on that order when they name front() and back() as the
// range.
std::vector<Second> seconds_seen(const Result& r)
{
    if (r.pinned_second) {
        return {*r.pinned_second};
    }
    std::vector<Second> seconds;
    for (Second s = r.clock_before - 1; s <= r.clock_after; ++s) {
        seconds.push_back(s);
    }
    return seconds;
}

namespace {

// `what` completes the sentence "standard output is ... for no second from". Only the latest
// second's oracle is printed, to keep the message short enough to compare by eye.
testing::AssertionResult no_second_gives(const Result& r, const char* what)
{
    const std::vector<Second> seconds = seconds_seen(r);
    return testing::AssertionFailure() << "standard output is " << what << " for no second from " << seconds.front()
                                       << " to " << seconds.back() << "; it was:\n"
                                       << r.out << "the oracle for " << seconds.back() << " is:\n"
                                       << expected_output(seconds.back());
}

// The rows of a screen that shows `text`: its lines, each without its line
// end, where each line ends in one.
std::vector<std::string> rows_of(const std::string& text)
{
    std::vector<std::string> rows;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find(kLineEnd, at);
        rows.push_back(text.substr(at, end - at));
        // Without a line end, substr has already taken the rest of the text, so the loop must stop
        // here; adding to npos would wrap round to a small position. A final line end adds no
        // empty row.
        at = end == std::string::npos ? text.size() : end + kLineEnd.size();
    }
    return rows;
}

testing::AssertionResult screen_matches_oracle(const Result& r)
{
    if (!r.screen) {
        return testing::AssertionFailure() << "no screen was read back";
    }
    const Screen& screen = *r.screen;
    const std::vector<Second> seconds = seconds_seen(r);
    // Rows count from 0, so twenty lines fill rows 0 to 19 and the last line end leaves the cursor
    // on row 20.
    const bool at_the_next_row = screen.cursor_column == 0 && screen.cursor_row == kPairs;
    if (at_the_next_row && std::any_of(seconds.begin(), seconds.end(),
                                       [&](Second s) { return screen.rows == rows_of(expected_output(s)); })) {
        return testing::AssertionSuccess();
    }
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the screen shows the oracle's lines for no second from " << seconds.front() << " to " << seconds.back()
            << ", with the cursor at column 0 of row " << kPairs << "; it shows, row by row:\n";
    for (size_t row = 0; row < screen.rows.size(); ++row) {
        failure << row << ": " << screen.rows[row] << '\n';
    }
    return failure << "with the cursor at column " << screen.cursor_column << " of row " << screen.cursor_row
                   << "; the oracle for " << seconds.back() << " is:\n"
                   << expected_output(seconds.back());
}

} // namespace

testing::AssertionResult matches_oracle(const Result& r)
{
    // When a screen was read back, it alone decides and r.out is not looked at.
    if (r.screen) {
        return screen_matches_oracle(r);
    }
    const std::vector<Second> seconds = seconds_seen(r);
    if (std::any_of(seconds.begin(), seconds.end(), [&](Second s) { return r.out == expected_output(s); })) {
        return testing::AssertionSuccess();
    }
    return no_second_gives(r, "the oracle's output");
}

testing::AssertionResult prints_the_start_of_the_oracle(const Result& r)
{
    const std::vector<Second> seconds = seconds_seen(r);
    if (std::any_of(seconds.begin(), seconds.end(),
                    [&](Second s) { return expected_output(s).compare(0, r.out.size(), r.out) == 0; })) {
        return testing::AssertionSuccess();
    }
    return no_second_gives(r, "the start of the oracle's output");
}

testing::AssertionResult ran_out_of_memory(const Result& r)
{
    // The message must match whole, line end included, so further text on standard error fails the
    // check.
    if (r.signal == 0 && r.exit_code == 1 && r.out.empty() &&
        r.err == "pair_queue: out of memory" + std::string(kLineEnd)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "exit status " << r.exit_code << ", signal " << r.signal
                                       << ", standard error \"" << r.err << "\", standard output:\n"
                                       << r.out;
}

testing::AssertionResult ended(const Result& r)
{
    if (!r.started) {
        return testing::AssertionFailure() << "it was never started (the launch failed, saying why, above)";
    }
    if (!r.finished) {
        return testing::AssertionFailure() << "still running after " << kRunBound.count() << " s";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult succeeded(const Result& r)
{
    // The exit status means something only for a run that ended, so that failure is passed on
    // first.
    if (const testing::AssertionResult e = ended(r); !e) {
        return e;
    }
    if (r.exit_code != 0 || r.signal != 0 || !r.err.empty()) {
        return testing::AssertionFailure()
               << "exit status " << r.exit_code << ", signal " << r.signal << ", standard error \"" << r.err << "\"";
    }
    return testing::AssertionSuccess();
}

} // namespace tests
