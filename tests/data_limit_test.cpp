// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// Running out of memory under a real limit on the data the process maps
// (RLIMIT_DATA, which Windows does not have), raised a page at a time from
// nothing until the program prints.

#include "launcher.h"
#include "oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

namespace tests {
namespace {

// Below what the C library or the dynamic loader needs to start, the
// process ends before main begins: that is not the program's. Once main has
// begun, every run prints all its lines or says that it is out of memory.
TEST(DataLimit, AtEachPagePrintsAllOrSaysItIsOutOfMemory)
{
    constexpr std::uintmax_t kPage = 4096;
    constexpr std::uintmax_t kMost = std::uintmax_t{64} << 20; // 64 MiB
    Launch launch;
    launch.stand_ins = StandIns{}; // only to learn whether main began
    launch.data_limit = 0;
    if (const std::string why = skip_reason(launch); !why.empty()) {
        GTEST_SKIP() << why;
    }
    int killed = 0;
    int stopped = 0;
    int out_of_memory = 0;
    std::uintmax_t limit = 0;
    for (;; limit += kPage) {
        ASSERT_LE(limit, kMost) << "no limit lets the program print";
        launch.data_limit = limit;
        const Result r = run(launch);
        const std::string at = "limit " + std::to_string(limit / 1024) + " KiB";
        ASSERT_TRUE(ended(r)) << at;
        if (!r.stand_ins.main_began) {
            // Killed as it started, or stopped by the dynamic loader or the
            // C library's start-up, which say why and exit 127.
            EXPECT_EQ(r.out, "") << at;
            EXPECT_TRUE(r.signal != 0 || (r.exit_code == 127 && !r.err.empty()))
                << at << ": before main, exit status " << r.exit_code << ", standard error \"" << r.err << '"';
            ++(r.signal != 0 ? killed : stopped);
        } else if (succeeded(r)) {
            EXPECT_TRUE(matches_oracle(r)) << at;
            break;
        } else {
            EXPECT_TRUE(ran_out_of_memory(r)) << at;
            ++out_of_memory;
        }
    }
    std::cout << "data limits of 0 to " << (limit - kPage) / 1024 << " KiB: before main, " << killed
              << " runs were killed by a signal and " << stopped << " stopped with status 127; " << out_of_memory
              << " ran out of memory; from " << limit / 1024 << " KiB it prints\n";
}

} // namespace
} // namespace tests
