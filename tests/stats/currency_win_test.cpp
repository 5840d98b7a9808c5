// Money in the user's currency format and the currency symbol, in whatever locale
// the run has, and in the three locales the test entries start it in.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/figure_format.h"
#include "controls/currency.h"
#include "tests/support/win_test_support.h"

namespace {

std::string currency(const char* number, std::size_t capacity = kCurrencyCapacity) {
    char text[kReportPieceSize];
    std::snprintf(text, sizeof text, "%s", number);
    return formatCurrency(text, capacity);
}

// The symbol exactly: read as UTF-16 and converted to this program's code page (the
// ANSI call would convert with the code page of the user's locale).
std::string localeSymbol() {
    wchar_t wide[64];
    EXPECT_NE(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, wide, 64), 0);
    char symbol[256];
    EXPECT_NE(WideCharToMultiByte(CP_ACP, 0, wide, -1, symbol, sizeof symbol, nullptr, nullptr), 0);
    return symbol;
}

TEST(Currency, NotANumberStaysAsItWas) {
    for (const char* text : {"abc", "1.2.3", "12,50", "nan"})
        EXPECT_EQ(currency(text), text);
}

TEST(Currency, TooSmallACapacityLeavesThePlainNumberCut) {
    char text[16] = "1234.50";
    std::memset(text + 8, 'x', sizeof text - 8);
    formatCurrency(text, 3);
    EXPECT_STREQ(text, "12");
    EXPECT_STREQ(text + 3, "4.50"); // nothing written past the capacity
    EXPECT_EQ(text[8], 'x');
}

TEST(Currency, HugeSumsStayWithinTheBuffer) {
    char text[kReportPieceSize];
    char sub[kReportPieceSize];
    formatMoney(1e300, text, sizeof text, sub, sizeof sub);
    const std::string plain = text;
    formatCurrency(text, kCurrencyCapacity);
    const std::size_t length = std::strlen(text);
    EXPECT_GT(length, 300u);
    EXPECT_LT(length, kCurrencyCapacity);
    EXPECT_NE(std::string(text).find_first_of("123456789"), std::string::npos);
}

TEST(Currency, SymbolIsTheLocales) {
    char symbol[kCurrencySymbolSize];
    std::memset(symbol, 'x', sizeof symbol);
    EXPECT_EQ(std::string(getCurrencySymbol(symbol)), localeSymbol());
}

// The user's own symbol, set through the locale settings and put back afterwards.
class UserCurrencySymbol : public ::testing::Test {
  protected:
    void TearDown() override {
        symbol_.restore();
        EXPECT_EQ(localeSymbol(), symbol_.previous());
    }
    testing_support::CurrencySymbolScope symbol_;
};

TEST_F(UserCurrencySymbol, NineCharactersFit) {
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, "Gulden123"));
    char symbol[kCurrencySymbolSize];
    EXPECT_STREQ(getCurrencySymbol(symbol), "Gulden123");
    EXPECT_NE(currency("2.50").find("Gulden123"), std::string::npos);
}

TEST_F(UserCurrencySymbol, ALongerOneGivesTheIsoCode) {
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SCURRENCY, "Gulden1234"));
    ASSERT_EQ(localeSymbol(), "Gulden1234");
    char code[64];
    ASSERT_NE(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SINTLSYMBOL, code, sizeof code), 0);
    char symbol[kCurrencySymbolSize];
    std::memset(symbol, 'x', sizeof symbol);
    EXPECT_STREQ(getCurrencySymbol(symbol), code);
    EXPECT_EQ(std::strlen(code), 3u);
    // The money itself still carries the user's full symbol.
    EXPECT_NE(currency("2.50").find("Gulden1234"), std::string::npos);
}

// Started by the test entries with LC_ALL set; OSTREL_TEST_LOCALE names the locale
// the entry asked for, so a locale that did not take effect fails here.
struct LocaleCase {
    const char* name;          // as LOCALE_SNAME gives it
    const wchar_t* symbols[2]; // the currency symbol in Unicode (Wine's CLDR data may differ)
    const char* forms[4][2];   // plain number, currency text with %s for the symbol
};

const LocaleCase localeCases[] = {
    {"en-US",
     {L"$", L"$"},
     {{"1234.50", "%s1,234.50"}, {"0.00", "%s0.00"}, {"999.99", "%s999.99"}, {"7.92", "%s7.92"}}},
    {"de-DE",
     {L"\u20AC", L"\u20AC"},
     {{"1234.50", "1.234,50 %s"},
      {"0.00", "0,00 %s"},
      {"999.99", "999,99 %s"},
      {"7.92", "7,92 %s"}}},
    // No decimals: the locale rounds the floored sum to whole yen.
    {"ja-JP",
     {L"\u00A5", L"\uFFE5"},
     {{"1234.00", "%s1,234"}, {"0.00", "%s0"}, {"1234.50", "%s1,235"}, {"7.92", "%s8"}}},
    // Czech formats, also on a Western system: "Kč" and a no-break space grouping.
    {"cs-CZ",
     {L"K\u010D", L"K\u010D"},
     {{"35807.88", "35\xC2\xA0"
                   "807,88 %s"},
      {"0.00", "0,00 %s"},
      {"7.92", "7,92 %s"},
      {"999.99", "999,99 %s"}}},
};

class CurrencyInLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* name = std::getenv("OSTREL_TEST_LOCALE");
        if (name == nullptr) GTEST_SKIP() << "runs only in the entries that set a locale";
        for (const LocaleCase& c : localeCases)
            if (std::strcmp(c.name, name) == 0) case_ = &c;
        ASSERT_NE(case_, nullptr) << name;
        wchar_t wideName[LOCALE_NAME_MAX_LENGTH];
        ASSERT_NE(MultiByteToWideChar(CP_ACP, 0, name, -1, wideName, LOCALE_NAME_MAX_LENGTH), 0);
        const LCID expected = LocaleNameToLCID(wideName, 0);
        ASSERT_NE(expected, 0u) << name;
        ASSERT_EQ(GetUserDefaultLCID(), expected) << "the locale " << name << " did not apply";
        char userName[LOCALE_NAME_MAX_LENGTH];
        ASSERT_NE(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SNAME, userName, sizeof userName), 0);
        ASSERT_STREQ(userName, name);
    }

    std::string expectedForm(const char* form) const {
        char text[kReportPieceSize];
        std::snprintf(text, sizeof text, form, localeSymbol().c_str());
        return text;
    }

    const LocaleCase* case_ = nullptr;
};

TEST_F(CurrencyInLocale, SymbolOfTheLocale) {
    char symbol[kCurrencySymbolSize];
    getCurrencySymbol(symbol);
    wchar_t wide[kCurrencySymbolSize];
    ASSERT_NE(MultiByteToWideChar(CP_ACP, 0, symbol, -1, wide, kCurrencySymbolSize), 0);
    EXPECT_TRUE(std::wcscmp(wide, case_->symbols[0]) == 0 ||
                std::wcscmp(wide, case_->symbols[1]) == 0)
        << symbol;
}

TEST_F(CurrencyInLocale, MoneyInTheLocalesForm) {
    for (const auto& form : case_->forms)
        EXPECT_EQ(currency(form[0]), expectedForm(form[1])) << form[0];
}

// A negative sum takes the locale's own negative form (a sign or brackets).
TEST_F(CurrencyInLocale, NegativeSumsAreMarked) {
    const std::string positive = currency("1.24");
    const std::string negative = currency("-1.24");
    EXPECT_NE(negative, positive);
    EXPECT_NE(negative.find_first_of("-("), std::string::npos) << negative;
    std::string digits = positive;
    const std::string symbol = localeSymbol();
    digits.erase(digits.find(symbol), symbol.size());
    EXPECT_NE(negative.find(digits.substr(digits.find_first_of("0123456789"))), std::string::npos)
        << negative;
}

} // namespace
