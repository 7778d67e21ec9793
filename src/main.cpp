// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// pair_queue: a minimum-first priority queue at work on pairs of integers.
//
// Seeds the C runtime's generator from the clock, draws twenty pairs into a
// priority queue whose top is always the smallest pair, then prints a copy
// of the queue as twenty {first,second} lines, smallest first.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <new>
#include <queue>
#include <utility>
#include <vector>

int main()
{
    using iPair = std::pair<std::int32_t, std::int32_t>;

    // Out of memory: only filling and copying the queues allocate, so nothing
    // has been written yet. Say so and leave, from here, where the allocation
    // fails: with no memory left, a std::bad_alloc to catch may not be made.
    // C stdio and _Exit rather than iostreams and exit, which may themselves
    // need memory (on Windows the C++ runtime makes its per-thread state on
    // first use).
    std::set_new_handler([] {
        (void)std::fputs("pair_queue: out of memory\n", stderr);
        std::_Exit(1);
    });

    // Runs started within the same second draw the same pairs.
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // std::greater turns the max-first adaptor into a min-first queue:
    // pairs compare by first, then by second.
    std::priority_queue<iPair, std::vector<iPair>, std::greater<iPair>> pq;
    iPair ip; // both members 0 until the first draw
    for (int i = 0; i < 20; ++i) {
        // Two draws a pass, in this order: the first makes `second`, the
        // next makes `first`. Draws are never negative, so the remainders
        // stay in 50..99 and 0..49.
        const std::int32_t second = (std::rand() % 50) + 50;
        const std::int32_t first = std::rand() % 50;
        ip = std::make_pair(first, second);
        pq.push(ip);
    }

    // Print from a copy; pq keeps all twenty pairs.
    auto cpq = pq;
    while (!cpq.empty()) {
        std::cout << '{' << cpq.top().first << ',' << cpq.top().second << '}' << std::endl;
        cpq.pop();
    }

    // A full disk or a closed standard output must not pass for success.
    if (!std::cout) {
        std::cerr << "pair_queue: write error" << std::endl;
        return 1;
    }
    return 0;
}
