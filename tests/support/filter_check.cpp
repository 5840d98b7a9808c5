// A run whose --gtest_filter names a pattern that matches no test fails at once: a
// test renamed or removed behind a filter of the build would otherwise let that run
// pass with less, or nothing, tested.
#include "tests/support/filter_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

bool filterPatternMatches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*')
        return filterPatternMatches(pattern + 1, name) ||
               (*name != '\0' && filterPatternMatches(pattern, name + 1));
    if (*name == '\0') return false;
    return (*pattern == '?' || *pattern == *name) && filterPatternMatches(pattern + 1, name + 1);
}

namespace {

// The positive patterns: those before the first '-'.
std::vector<std::string> positivePatterns(const std::string& filter) {
    std::vector<std::string> patterns;
    const std::string positive = filter.substr(0, filter.find('-'));
    std::size_t start = 0;
    while (start <= positive.size()) {
        std::size_t end = positive.find(':', start);
        if (end == std::string::npos) end = positive.size();
        if (end > start) patterns.push_back(positive.substr(start, end - start));
        start = end + 1;
    }
    return patterns;
}

bool anyTestMatches(const std::string& pattern) {
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    for (int i = 0; i < run.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *run.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
            if (filterPatternMatches(pattern.c_str(), name.c_str())) return true;
        }
    }
    return false;
}

class EveryFilterPatternMatches : public testing::Environment {
  public:
    void SetUp() override {
        for (const std::string& pattern : positivePatterns(GTEST_FLAG_GET(filter)))
            if (!anyTestMatches(pattern))
                FAIL() << "the filter's pattern " << pattern << " matches no test";
    }
};

testing::Environment* const everyFilterPatternMatches =
    testing::AddGlobalTestEnvironment(new EveryFilterPatternMatches);

} // namespace
} // namespace testing_support
