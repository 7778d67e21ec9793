// SPDX-FileCopyrightText: 2026 the pair_queue developers
// SPDX-License-Identifier: MIT

// A row of a table of cases: a named launch. The name is what GoogleTest
// and CTest call the case (testing::PrintToStringParamName prints it).

#pragma once

#include "launcher.h"

#include <ostream>

namespace tests {

struct Case {
    const char* name;
    Launch launch;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

} // namespace tests
