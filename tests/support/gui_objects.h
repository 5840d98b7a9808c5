// Counts of the process's GDI objects and windows, for tests that look for leaks.
// Wine's GetGuiResources always answers 0, so the GDI count is read from the GDI
// handle table that the process environment block points at, where Wine keeps it
// (64-bit processes); the 32-bit Wine loader publishes no table.
#pragma once

namespace testing_support {

// GDI objects of this process, or -1 when neither Windows nor Wine tells.
int gdiObjectCount();

// Windows of this process (top-level, message-only and children).
int windowCount();

} // namespace testing_support
