// Reads the program's output back as pairs.

#pragma once

#include "oracle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tests {

// Demands that every line of `out` is exactly {d,dd} or {dd,dd} followed by
// the line end, with nothing else around, and that there are twenty; puts
// the pairs read into `pairs`.
testing::AssertionResult parse(const std::string& out, std::vector<Pair>& pairs);

} // namespace tests
