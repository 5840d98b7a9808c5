// Every pattern a run's --gtest_filter names must match a test of the executable.
#pragma once

namespace testing_support {

// True when `name` ("Suite.Test") matches the filter `pattern`, where * stands for
// any run of characters and ? for one.
bool filterPatternMatches(const char* pattern, const char* name);

} // namespace testing_support
