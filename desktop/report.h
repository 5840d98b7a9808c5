// The clipboard summary of the current profile, money in the user's currency format.
#pragma once

#include <cstddef>

// The four-line summary of scenario 1 of the current profile's mode.
void composeReport(char* output, std::size_t size);
