// The C++ runtime's pieces that Ostrel.exe defines for itself in lean_runtime.cpp:
// operator new and delete, the std::__throw_* functions the containers call on a
// fault, and the pure-virtual handler. The runtime's headers declare them; this
// header gathers those declarations, so that each definition is checked against
// them. Only Ostrel.exe links the file: the tests keep the runtime's own.
#pragma once

#include <bits/functexcept.h> // std::__throw_length_error and the others
#include <new>                // operator new and delete

extern "C" void __cxa_pure_virtual();
