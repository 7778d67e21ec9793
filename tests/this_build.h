// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// What the tests know of this build, each fact stated once, by
// tests/CMakeLists.txt, and read here and nowhere else.

#pragma once

#include <string_view>

namespace tests::this_build {

// The program as it ships, and the tests' copy of it with stand-ins for
// parts of the C runtime (stand_ins/), both built beside the tests.
constexpr std::string_view kProgram = PAIR_QUEUE_PROGRAM;
constexpr std::string_view kProgramWithStandIns = PAIR_QUEUE_PROGRAM_WITH_STAND_INS;

// The platform: Windows, or else Linux.
constexpr bool kWindows = PAIR_QUEUE_WINDOWS;

// Built with AddressSanitizer and UndefinedBehaviorSanitizer.
constexpr bool kSanitized = PAIR_QUEUE_SANITIZE;

// Built to count coverage: the program writes its counts to files as it
// exits.
constexpr bool kCoverage = PAIR_QUEUE_COVERAGE;

// Linked statically: no library preloaded into the program reaches it.
constexpr bool kStatic = PAIR_QUEUE_STATIC;

} // namespace tests::this_build
