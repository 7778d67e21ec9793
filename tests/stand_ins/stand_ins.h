// Libraries that the tests preload into the program to stand in for parts
// of the C runtime, and whether they reach the program in this build. They
// reach only a program linked dynamically on Linux; the build says which of
// them it made, or why it made none.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tests {

struct StandIn {
    std::string_view library;     // the built library, or empty when this build has none
    std::string_view unavailable; // why not, when it has none
};

// time() answers the second given in PAIR_QUEUE_TEST_TIME.
constexpr StandIn kFakeTime{FAKE_TIME_LIBRARY, FAKE_TIME_UNAVAILABLE};

// Makes one allocation fail, or every allocation from one on
// (failing_malloc.c tells how).
constexpr StandIn kFailingMalloc{FAILING_MALLOC_LIBRARY, FAILING_MALLOC_UNAVAILABLE};

// Whether the failing allocator must spare the allocations made as the
// program exits: a coverage build's runtime makes some as it writes its
// counts, and crashes when they fail.
constexpr bool kSpareExit = FAILING_MALLOC_SPARE_EXIT;

// The environment entries that preload `stand_in` into the program.
inline std::vector<std::string> preloading(const StandIn& stand_in)
{
    return {"LD_PRELOAD=" + std::string(stand_in.library),
            // A preloaded library comes before the sanitizer runtime.
            "ASAN_OPTIONS=verify_asan_link_order=0"};
}

} // namespace tests
