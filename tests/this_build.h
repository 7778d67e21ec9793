// What this build of the program lets the tests do, as tests/CMakeLists.txt
// finds it.

#pragma once

#include <string_view>

namespace tests {

// Why runs under a file-size limit cannot be judged in this build, or empty
// when they can.
constexpr std::string_view kFileSizeLimitUnavailable = FILE_SIZE_LIMIT_UNAVAILABLE;

} // namespace tests
