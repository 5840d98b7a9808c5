// Counts of the process's GDI and USER objects, for tests that look for leaks.
#pragma once

namespace testing_support {

// The GDI and USER objects of this process. GetGuiResources where Windows has it;
// Wine's is a stub that answers 0, so there GDI objects are counted in the process's
// GDI handle table (the one gdi32 itself reads) and USER objects are the windows and
// menus of this process. -1 when no count can be made.
long gdiObjectCount();
long userObjectCount();

} // namespace testing_support
