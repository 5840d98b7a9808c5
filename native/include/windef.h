// Native builds only (the sanitizers, the fuzzer, the benchmarks on Linux): the
// one basic Windows type the pure core uses, with Windows' own size. On Windows
// the compiler's own windef.h is taken instead.
#pragma once

#include <cstdint>

typedef uint16_t WORD;
