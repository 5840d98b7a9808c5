// The plural rule reader: C's precedence and associativity, unsigned arithmetic,
// rules that cannot pick a form, and text that must be rejected whatever it holds.
#include <gtest/gtest.h>

#include <string>

#include "core/plural_forms.h"

namespace {

PluralRule ruleOf(const std::string& header) {
    PluralRule rule;
    EXPECT_TRUE(parsePluralForms(header.c_str(), &rule)) << header;
    return rule;
}

// Each expression is true (form 1) or false (form 0) only when read with C's
// precedence and associativity; the wrong reading gives the other form.
TEST(PluralForms, ReadsExpressionsAsC) {
    const struct {
        const char* expression;
        unsigned long n;
        unsigned form;
    } cases[] = {
        {"2 + 3 * 4 == 14", 0, 1},
        {"(2 + 3) * 4 == 20", 0, 1},
        {"10 - 4 - 3 == 3", 0, 1},
        {"100 / 10 / 5 == 2", 0, 1},
        {"7 % 4 * 2 == 6", 0, 1},
        {"1 < 2 == 1", 0, 1},
        {"3 > 2 > 1", 0, 0},
        {"1 || 1 && 0", 0, 1},
        {"!0 * 0", 0, 0},
        {"!!5", 0, 1},
        {"1 ? 1 : 0 ? 0 : 0", 0, 1},
        {"n ? n == 3 ? 1 : 0 : 0", 3, 1},
        {"n ? n == 3 ? 1 : 0 : 0", 4, 0},
        {"0 - 1 > 1000", 0, 1},
        {"n - 2 > n", 1, 1},
        {"n <= 3", 3, 1},
        {"n >= 4", 3, 0},
        {"n < 3", 3, 0},
        {"n > 2", 3, 1},
        {"n != 3", 3, 0},
        {"n%10>=2&&n%10<=4", 22, 1},
        {"n%10>=2&&n%10<=4", 25, 0},
        {"n != 0 && 10 / n", 0, 0}, // && does not evaluate its right side
        {"n == 0 || 10 % n == 0", 0, 1},
        {"0 ? 1 / 0 : 1", 0, 1},
    };
    for (const auto& c : cases) {
        const PluralRule rule = ruleOf(std::string("nplurals=2; plural=") + c.expression + ";");
        unsigned form = 9;
        EXPECT_TRUE(evaluatePluralForm(rule, c.n, &form)) << c.expression;
        EXPECT_EQ(form, c.form) << c.expression << " at n=" << c.n;
    }
}

TEST(PluralForms, TakesBlanksAndAnEndWithoutSemicolon) {
    for (const char* header : {"nplurals=3;plural=n%3", "  nplurals = 3 ;\n plural = ( n % 3 ) ; ",
                               "nplurals=3; plural=n % 3;"}) {
        const PluralRule rule = ruleOf(header);
        EXPECT_EQ(rule.forms, 3u) << header;
        EXPECT_EQ(pluralForm(rule, 5), 2u) << header;
    }
}

// A rejected text leaves English's rule: form 0 for one, form 1 for the rest.
TEST(PluralForms, RejectsMalformedText) {
    const char* const headers[] = {
        "",
        "nplurals=2;",
        "plural=(n != 1);",
        "plural=(n != 1); nplurals=2;",
        "nplurals=two; plural=(n != 1);",
        "nplurals=2 plural=(n != 1);",
        "nplurals=0; plural=0;",
        "nplurals=17; plural=0;",
        "nplurals=99999999999999999999999; plural=0;",
        "nplurals=2; plural=;",
        "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n != 1);",
        "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=n & 1;",
        "nplurals=2; plural=n | 1;",
        "nplurals=2; plural=-n;",
        "nplurals=2; plural=x;",
        "nplurals=2; plural=nn;",
        "nplurals=2; plural=n ? 1;",
        "nplurals=2; plural=n ? 1 : ;",
        "nplurals=2; plural=n !;",
        "nplurals=2; plural=n <> 1;",
        "nplurals=2; plural=n != 1; extra",
        "nplurals=2; plural=n != 1;;",
        "nplurals=2; plural=99999999999999999999999;",
        "nplurals=2; plural=1.5;",
    };
    for (const char* header : headers) {
        PluralRule rule = ruleOf("nplurals=3; plural=2;");
        EXPECT_FALSE(parsePluralForms(header, &rule)) << header;
        EXPECT_EQ(rule.forms, 2u) << header;
        EXPECT_EQ(pluralForm(rule, 1), 0u) << header;
        EXPECT_EQ(pluralForm(rule, 0), 1u) << header;
        EXPECT_EQ(pluralForm(rule, 2), 1u) << header;
    }
    PluralRule rule;
    EXPECT_FALSE(parsePluralForms(nullptr, &rule));
}

// Dividing by zero and a form past the count fail; pluralForm gives form 0 for both.
TEST(PluralForms, FailsWhereTheRulePicksNoForm) {
    const struct {
        const char* header;
        unsigned long n;
    } cases[] = {
        {"nplurals=2; plural=n / 0;", 7},
        {"nplurals=2; plural=n % (n - n);", 7},
        {"nplurals=2; plural=(n == 1 ? 0 : 10 / (n - 2));", 2},
        {"nplurals=2; plural=n;", 2},
        {"nplurals=3; plural=0 - 1;", 0},
        {"nplurals=1; plural=n != 1;", 5},
    };
    for (const auto& c : cases) {
        const PluralRule rule = ruleOf(c.header);
        unsigned form = 9;
        EXPECT_FALSE(evaluatePluralForm(rule, c.n, &form)) << c.header;
        EXPECT_EQ(pluralForm(rule, c.n), 0u) << c.header;
    }
    // The same rules pick a form for other counts.
    EXPECT_EQ(pluralForm(ruleOf("nplurals=2; plural=(n == 1 ? 0 : 10 / (n - 2));"), 12), 1u);
    EXPECT_EQ(pluralForm(ruleOf("nplurals=2; plural=n;"), 1), 1u);
}

std::string repeated(const char* piece, unsigned times) {
    std::string text;
    for (unsigned i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Nesting up to the limit reads; one more level, or a text far past it, is
// rejected without exhausting the stack.
TEST(PluralForms, LimitsNestingAndLength) {
    const struct {
        std::string expression;
        bool reads;
    } cases[] = {
        {repeated("(", kMaxPluralDepth) + "n" + repeated(")", kMaxPluralDepth), true},
        {repeated("(", kMaxPluralDepth + 1) + "n" + repeated(")", kMaxPluralDepth + 1), false},
        {repeated("(", 100000) + "n" + repeated(")", 100000), false},
        {repeated("!", kMaxPluralDepth) + "n", true},
        {repeated("!", 100000) + "n", false},
        {repeated("n ? 0 : ", kMaxPluralDepth) + "1", true},
        {repeated("n ? 0 : ", 100000) + "1", false},
        {"n" + repeated(" + n", 100), true},
        {"n" + repeated(" + n", kMaxPluralNodes), false},
    };
    for (const auto& c : cases) {
        PluralRule rule;
        const std::string header = "nplurals=2; plural=" + c.expression + ";";
        EXPECT_EQ(parsePluralForms(header.c_str(), &rule), c.reads) << c.expression.substr(0, 40);
    }
    // The deepest rule that reads still evaluates: !!...!n with an even count of "!".
    EXPECT_EQ(pluralForm(ruleOf("nplurals=2; plural=" + repeated("!", kMaxPluralDepth) + "n;"), 3),
              1u);
}

} // namespace
