// The registry layer against the real registry: reads within a limit, deletions
// that report, the Run value, and the byte-exact copy that keeps damaged values.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <string>

#include "registry/registry.h"
#include "tests/profiles/registry_values.h"
#include "tests/support/win_test_support.h"

namespace {

using namespace registry_values;

class RegistryLayer : public ::testing::Test {
  protected:
    testing_support::RegistryScope registry_;
};

TEST_F(RegistryLayer, RegistryLayerReadsWithinTheLimitAndReportsDeletions) {
    writeAppValue("v", "abc");
    char buffer[8] = "";
    uint32_t size = 4;
    EXPECT_TRUE(readAppValue("v", buffer, &size));
    EXPECT_EQ(size, 4u);
    EXPECT_STREQ(buffer, "abc");
    size = 3; // one byte short of the text and its NUL
    EXPECT_FALSE(readAppValue("v", buffer, &size));
    uint32_t type = REG_NONE;
    size = 3;
    EXPECT_EQ(queryAppValue("v", buffer, &size, &type), AppValueRead::tooLarge);
    EXPECT_EQ(type, static_cast<uint32_t>(REG_SZ));
    EXPECT_TRUE(deleteAppValue("v"));
    EXPECT_FALSE(deleteAppValue("v"));
    size = 4;
    EXPECT_FALSE(readAppValue("v", buffer, &size));
    EXPECT_EQ(queryAppValue("v", buffer, &size, &type), AppValueRead::missing);

    EXPECT_TRUE(writeRunValue("Ostrel", L"C:\\x y\\Ostrel.exe"));
    EXPECT_EQ(runValue(), "C:\\x y\\Ostrel.exe");
    EXPECT_TRUE(deleteRunValue("Ostrel"));
    EXPECT_EQ(runValue(), "(none)");
    EXPECT_FALSE(deleteRunValue("Ostrel"));
}

// The reader that holds the key open for loading's series gives, value by value,
// what the per-value read gives: data, size and type, a value too large for the
// buffer, a missing one; and it sees what was written after it opened.
TEST_F(RegistryLayer, OneOpenKeyReadsWhatSingleReadsRead) {
    writeAppValue("text", "abc");
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Ostrel", 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const BYTE binary[] = {'x', 'y', 0, 1};
    RegSetValueExA(key, "binary", 0, REG_BINARY, binary, sizeof binary);
    RegCloseKey(key);
    const AppKeyReader reader;
    writeAppValue("later", "written after the reader opened");
    const struct {
        const char* name;
        uint32_t limit;
    } cases[] = {{"text", 8},   {"text", 4},   {"text", 3},  {"binary", 8},
                 {"binary", 2}, {"later", 64}, {"absent", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " within " << c.limit);
        char single[64] = "";
        char series[64] = "";
        uint32_t singleSize = c.limit, seriesSize = c.limit;
        uint32_t singleType = 99, seriesType = 98;
        const AppValueRead expected = queryAppValue(c.name, single, &singleSize, &singleType);
        EXPECT_EQ(reader.query(c.name, series, &seriesSize, &seriesType), expected);
        EXPECT_EQ(seriesSize, singleSize);
        if (expected != AppValueRead::missing) {
            EXPECT_EQ(seriesType, singleType);
        }
        if (expected == AppValueRead::ok) {
            EXPECT_EQ(std::string(series, seriesSize), std::string(single, singleSize));
        }
    }
}

// A write the registry refuses is reported, though the key opened: a value name
// longer than the registry allows (16,383 characters) makes RegSetValueExA fail.
TEST_F(RegistryLayer, WritesReportWhetherTheValueWasStored) {
    const std::string tooLong(16384, 'v');
    const std::string longest(16383, 'v');
    EXPECT_FALSE(writeAppValue(tooLong.c_str(), "abc"));
    EXPECT_FALSE(writeRunValue(tooLong.c_str(), L"abc"));
    EXPECT_TRUE(writeAppValue(longest.c_str(), "abc"));
    EXPECT_TRUE(appValueExists(longest.c_str()));
    EXPECT_TRUE(writeRunValue(longest.c_str(), L"abc"));
    EXPECT_TRUE(deleteRunValue(longest.c_str()));
}

TEST_F(RegistryLayer, CopiedValueKeepsTypeAndEveryByte) {
    // Text outside the ANSI code page, written as Unicode by another program.
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kAppKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const wchar_t text[] = L"\x0141\x00F3\x0434\x4E2D 18";
    RegSetValueExW(key, L"wide", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
    const std::string binary("\0\x01\xFF\0", 4);
    putAppValue("binary", REG_BINARY, binary);

    ASSERT_TRUE(copyAppValue("wide", "wide_copy"));
    ASSERT_TRUE(copyAppValue("binary", "binary_copy"));
    EXPECT_FALSE(copyAppValue("missing", "missing_copy"));
    EXPECT_FALSE(appValueExists("missing_copy"));

    wchar_t copy[32] = L"";
    DWORD size = sizeof copy;
    DWORD type = REG_NONE;
    EXPECT_EQ(
        RegQueryValueExW(key, L"wide_copy", nullptr, &type, reinterpret_cast<BYTE*>(copy), &size),
        ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, sizeof text);
    EXPECT_EQ(std::wmemcmp(copy, text, sizeof text / sizeof text[0]), 0);
    const StoredValue binaryCopy = appValue("binary_copy");
    EXPECT_EQ(binaryCopy.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(binaryCopy.bytes, binary);
}

} // namespace
