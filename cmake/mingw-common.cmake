# Shared part of the two mingw-w64 toolchain files; OSTREL_TRIPLET names the target.
# The Win32 thread model: nothing here uses POSIX threads, so no winpthread is
# linked in.
set(CMAKE_C_COMPILER ${OSTREL_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${OSTREL_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${OSTREL_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${OSTREL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test executables run under Wine (32-bit loader or wine64); the test script
# sets WINEPREFIX and DISPLAY.
if(OSTREL_TRIPLET STREQUAL "x86_64-w64-mingw32")
  find_program(OSTREL_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
  if(NOT OSTREL_WINE)
    find_program(OSTREL_WINE NAMES wine64 wine)
  endif()
else()
  find_program(OSTREL_WINE NAMES wine)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${OSTREL_WINE})
