// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The oracle: what a right run prints, worked out independently of the
// program. It seeds this process's own srand (the same C runtime that the
// program links) with a second, draws the pairs in the program's order (the
// first draw of a pass makes the second member, the next draw the first
// member), sorts them and writes them out; and it checks runs against that.

#pragma once

#include "launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tests {

using Pair = std::pair<int, int>;

constexpr int kPairs = 20;

// The line end of the program's standard output, which is in text mode:
// CR LF on Windows, LF on Linux.
extern const std::string_view kLineEnd;

// The twenty pairs the program draws for `second`, in the order drawn.
std::vector<Pair> draws(Second second);

// The line the program prints for `p`, its line end included.
std::string line(const Pair& p);

// The whole output of a run whose clock read `second`.
std::string expected_output(Second second);

// Demands that every line of `out` is exactly {d,dd} or {dd,dd} followed by
// the line end, with nothing else around, and that there are twenty; puts
// the pairs read into `pairs`.
testing::AssertionResult parse(const std::string& out, std::vector<Pair>& pairs);

// The seconds the program may have read from its clock: the pinned one, or
// from one below the clock read just before the run (the program's clock
// can trail this process's by a tick) to the one read just after it.
std::vector<Second> seconds_seen(const Result& r);

// Whether the run printed the oracle's output for a second it may have
// seen: as the bytes of its standard output or, where that was a console,
// on the console's screen, as a person reads it there: one line a row from
// the top, nothing else, and the cursor at the start of the row after the
// last line, where its line end left it.
testing::AssertionResult matches_oracle(const Result& r);

// Whether what the run printed is the start of the oracle's output, or all
// of it, for a second it may have seen.
testing::AssertionResult prints_the_start_of_the_oracle(const Result& r);

// Whether the run printed nothing, said on standard error that it is out
// of memory, and exited 1.
testing::AssertionResult ran_out_of_memory(const Result& r);

// Whether the run finished with status 0 and nothing on standard error.
testing::AssertionResult succeeded(const Result& r);

// The run was started and ended within kRunBound; each way it did not is
// named.
testing::AssertionResult ended(const Result& r);

} // namespace tests
