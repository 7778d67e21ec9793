// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// The twenty pairs that pair_queue draws in a second, in the order that it
// pushes them, drawn by this process's own srand and rand (the C runtime
// that the program links): of each pass, the first draw makes the pair's
// second member, (r mod 50) + 50, and the next draw its first, r mod 50.
// Written once for all that checks or shows the program (the tests' oracle,
// the page's generator, the page check's oracle); the program draws by its
// own code, which they hold to this.

#pragma once

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace pair_queue_draws {

constexpr int kPairs = 20;

inline std::vector<std::pair<std::int32_t, std::int32_t>> draws(unsigned seed)
{
    std::srand(seed);
    std::vector<std::pair<std::int32_t, std::int32_t>> drawn;
    for (int pass = 0; pass < kPairs; ++pass) {
        const std::int32_t second = (std::rand() % 50) + 50;
        const std::int32_t first = std::rand() % 50;
        drawn.emplace_back(first, second);
    }
    return drawn;
}

} // namespace pair_queue_draws
