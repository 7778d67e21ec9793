// Tables of cases name each case: the name is what the tests print and are
// called by.

#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tests {

template <typename Case> std::string case_name(const testing::TestParamInfo<Case>& info) { return info.param.name; }

} // namespace tests
