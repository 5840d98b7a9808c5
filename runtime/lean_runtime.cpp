// The C++ runtime's pieces the standard containers reach for, made to end the
// process instead of throwing: the program is built without exceptions, and the
// runtime's own versions would bring in exception handling, type information and
// the verbose terminate handler. Only Ostrel.exe links this file.
#include "runtime/lean_runtime.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void outOfMemory() {
    FatalAppExitA(0, "Ostrel: out of memory");
    std::abort();
}

} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) outOfMemory();
    return block;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size != 0 ? size : 1);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

// A container asked for more than it can hold: a fault in the program.
namespace std {
void __throw_length_error(const char*) {
    std::abort();
}
void __throw_logic_error(const char*) {
    std::abort();
}
void __throw_out_of_range_fmt(const char*, ...) {
    std::abort();
}
void __throw_bad_alloc() {
    outOfMemory();
}
void __throw_bad_array_new_length() {
    outOfMemory();
}
} // namespace std

extern "C" void __cxa_pure_virtual() {
    std::abort();
}

// The strings' members, made here without exceptions: otherwise the linker takes
// the runtime's copies, built with them.
template class std::basic_string<char>;
template class std::basic_string<wchar_t>;
