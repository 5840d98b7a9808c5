// Records and lines the profile tests start from, and the names the store holds.
// Pure: the core tests use it natively too.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/profile_line.h"
#include "core/profile_store.h"
#include "state/app_state.h"

namespace profile_samples {

// 1 March 2005 14:05:09, the quit time of every default record here.
constexpr SYSTEMTIME kQuit{2005, 3, 2, 1, 14, 5, 9, 0};

// A default record with this name and price (5 is the default's own price).
inline Profile defaultsNamed(const char* name, double price = 5.0) {
    Profile p;
    resetToDefaultsAt(p, kQuit);
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.packPrice = price;
    return p;
}

// The line of a record, as the program writes it.
inline std::string lineOf(const Profile& p) {
    char line[kProfileLineSize];
    EXPECT_TRUE(formatProfileLine(p, line, sizeof line));
    return line;
}

inline std::string lineOf(const char* name, double price = 5.0) {
    return lineOf(defaultsNamed(name, price));
}

// The blank-separated fields of `line` (which ends in a blank) with the field at
// `field` (0 is the name) put in place of another.
inline std::string lineWithField(const std::string& line, int field, const std::string& text) {
    std::string result;
    std::string rest = line;
    for (int i = 0; !rest.empty(); ++i) {
        const std::size_t blank = rest.find(' ');
        result += (i == field ? text : rest.substr(0, blank)) + " ";
        rest = rest.substr(blank + 1);
    }
    return result;
}

// The names of the store, in its order.
inline std::vector<std::string> storeNames() {
    std::vector<std::string> names;
    for (const auto& entry : app.profiles)
        names.push_back(entry.first);
    return names;
}

} // namespace profile_samples
