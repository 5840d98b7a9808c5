// The filter patterns of a run, matched as GoogleTest matches them.
#include "tests/support/filter_check.h"

#include <gtest/gtest.h>

namespace {

// The cases pin down that a pattern must cover the whole name: a prefix before * must start the
// name, ? takes exactly one character, "*" matches even an empty name, and an empty pattern
// matches only an empty one.
TEST(FilterPattern, MatchesAsGoogleTestDoes) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"ProfileDialogTest.Prices*", "ProfileDialogTest.PricesAreReadAsNumbers", true},
        {"ProfileDialogTest.ValuesOutside*", "ProfileDialogTest.StoredValuesOutsideTheLists",
         false},
        {"*ValuesOutside*", "ProfileDialogTest.StoredValuesOutsideTheLists", true},
        {"Currency*", "CurrencyFormat.Groups", true},
        {"Currency*", "UserCurrencySymbol.Read", false},
        {"A.?", "A.b", true},
        {"A.?", "A.bc", false},
        {"A.b", "A.b", true},
        {"A.b", "A.bc", false},
        {"*", "", true},
        {"", "A.b", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(testing_support::filterPatternMatches(c.pattern, c.name), c.matches)
            << c.pattern << " against " << c.name;
}

} // namespace
