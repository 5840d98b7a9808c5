// One pass over the format: literal text is copied, each conversion written
// through TextOut, padded to its width.
#include "base/print_format.h"

#include <cmath>
#include <cstdint>

#include "base/decimal_number.h"

namespace {

// One conversion's flags, width, precision and length modifier, filled by formatText's parse and
// read by the put helpers. The length codes are the ones signedArgument and unsignedArgument
// switch on.
struct Conversion {
    bool left = false;  // '-'
    bool zeros = false; // '0'
    char sign = '\0';   // '+' or ' ' before a value that is not negative
    int width = 0;
    int precision = -1; // -1: none given
    int length = 0;     // -2 hh, -1 h, 0 int, 1 l, 2 ll, 3 size_t
};

// A count of zero or less writes nothing, so callers pass width minus used without checking that
// it is positive.
void putPadding(TextOut& text, char c, int count) {
    for (; count > 0; --count)
        text.put(c);
}

// Digits of `magnitude` in base 10 or 16, least significant first; none for 0.
int digitsOf(uintmax_t magnitude, int base, bool upper, char* digits) {
    // A magnitude of 0 gives no digits; putInteger's minimum then supplies the "0". Sixty-four
    // slots hold a 64-bit magnitude in base 10 (20 digits) or base 16 (16 digits).
    const char* const table = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    int count = 0;
    for (; magnitude != 0; magnitude /= static_cast<unsigned>(base))
        digits[count++] = table[magnitude % static_cast<unsigned>(base)];
    return count;
}

void putInteger(TextOut& text, const Conversion& c, bool negative, uintmax_t magnitude, int base,
                bool upper) {
    char digits[64];
    const int count = digitsOf(magnitude, base, upper, digits);
    // A precision gives the least number of digits ("%.0d" of 0 is empty); else one.
    const int minimum = c.precision < 0 ? 1 : c.precision;
    const int leadingZeros = minimum > count ? minimum - count : 0;
    const char sign = negative ? '-' : c.sign;
    const int used = count + leadingZeros + (sign != '\0' ? 1 : 0);
    // The '0' flag is ignored when there is a precision or a '-' flag. The order is spaces, sign,
    // width zeros, precision zeros, then digits. For example, "%05d" of -42 has used = 3 and
    // writes "-0042".
    const bool zeroPad = c.zeros && !c.left && c.precision < 0;
    if (!c.left && !zeroPad) putPadding(text, ' ', c.width - used);
    if (sign != '\0') text.put(sign);
    if (zeroPad) putPadding(text, '0', c.width - used);
    putPadding(text, '0', leadingZeros);
    for (int i = count - 1; i >= 0; --i)
        text.put(digits[i]);
    if (c.left) putPadding(text, ' ', c.width - used);
}

void putNumber(TextOut& text, const Conversion& c, char kind, double value) {
    // The sign apart, so that zeros of the width can go between it and the digits.
    const bool negative = std::signbit(value) && !std::isnan(value);
    const char sign = negative ? '-' : c.sign;
    const double magnitude = std::fabs(value);
    const auto putDigits = [&](TextOut& to) {
        if (kind == 'f')
            putFixed(to, magnitude, c.precision);
        else
            putGeneral(to, magnitude, c.precision);
    };
    // A TextOut of size 0 only counts, so the digits are formatted twice: once to measure them and
    // once to write them. Without a width no padding is needed, so the measuring pass is skipped.
    TextOut counter{nullptr, 0, 0};
    if (c.width > 0) putDigits(counter);
    const int used = static_cast<int>(counter.length) + (sign != '\0' ? 1 : 0);
    // "inf" and "nan" are padded with spaces, never zeros. For example, "%05f" of infinity gives "
    // inf".
    const bool zeroPad = c.zeros && !c.left && std::isfinite(value);
    if (!c.left && !zeroPad) putPadding(text, ' ', c.width - used);
    if (sign != '\0') text.put(sign);
    if (zeroPad) putPadding(text, '0', c.width - used);
    putDigits(text);
    if (c.left) putPadding(text, ' ', c.width - used);
}

// A precision caps how many characters are written.
void putString(TextOut& text, const Conversion& c, const char* s) {
    if (s == nullptr) s = "(null)";
    int count = 0;
    while (s[count] != '\0' && (c.precision < 0 || count < c.precision))
        ++count;
    if (!c.left) putPadding(text, ' ', c.width - count);
    for (int i = 0; i < count; ++i)
        text.put(s[i]);
    if (c.left) putPadding(text, ' ', c.width - count);
}

// Char and short arguments arrive promoted to int through the variable arguments, so they are read
// as int and then narrowed.
intmax_t signedArgument(int length, va_list& arguments) {
    switch (length) {
    case -2: return static_cast<signed char>(va_arg(arguments, int));
    case -1: return static_cast<short>(va_arg(arguments, int));
    case 1: return va_arg(arguments, long);
    case 2: return va_arg(arguments, long long);
    case 3: return static_cast<intmax_t>(va_arg(arguments, std::size_t));
    default: return va_arg(arguments, int);
    }
}

uintmax_t unsignedArgument(int length, va_list& arguments) {
    switch (length) {
    case -2: return static_cast<unsigned char>(va_arg(arguments, unsigned));
    case -1: return static_cast<unsigned short>(va_arg(arguments, unsigned));
    case 1: return va_arg(arguments, unsigned long);
    case 2: return va_arg(arguments, unsigned long long);
    case 3: return va_arg(arguments, std::size_t);
    default: return va_arg(arguments, unsigned);
    }
}

// The value stops growing past 100000 so that a long run of digits cannot overflow int, but every
// digit is still consumed.
int readCount(const char*& p) {
    int value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value < 100000) value = value * 10 + (*p - '0');
    return value;
}

} // namespace

// The copy advances while the caller's list stays untouched. The return value counts every byte
// the full output needs, even when out is too small, as snprintf does.
int formatText(char* out, std::size_t size, const char* format, va_list arguments) {
    TextOut text{out, size, 0};
    va_list list;
    va_copy(list, arguments);
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            text.put(*p);
            continue;
        }
        const char* const start = p++;
        Conversion c;
        // '+' wins over ' ' in either order, and a ' ' after the sign is set is simply skipped.
        for (;; ++p) {
            if (*p == '-')
                c.left = true;
            else if (*p == '0')
                c.zeros = true;
            else if (*p == '+')
                c.sign = '+';
            else if (*p == ' ' && c.sign == '\0')
                c.sign = ' ';
            else if (*p != ' ')
                break;
        }
        if (*p == '*') {
            c.width = va_arg(list, int);
            if (c.width < 0) {
                c.left = true;
                // A negative '*' width means left-justify. INT32_MIN cannot be negated, so it
                // becomes 0.
                c.width = c.width == INT32_MIN ? 0 : -c.width;
            }
            ++p;
        } else {
            c.width = readCount(p);
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                c.precision = va_arg(list, int);
                // A negative '*' precision counts as no precision.
                if (c.precision < 0) c.precision = -1;
                ++p;
            } else {
                c.precision = readCount(p);
            }
        }
        if (*p == 'h') {
            c.length = p[1] == 'h' ? -2 : -1;
            p += p[1] == 'h' ? 2 : 1;
        } else if (*p == 'l') {
            c.length = p[1] == 'l' ? 2 : 1;
            p += p[1] == 'l' ? 2 : 1;
        } else if (*p == 'z') {
            c.length = 3;
            ++p;
        }
        switch (*p) {
        case 'd':
        case 'i': {
            const intmax_t value = signedArgument(c.length, list);
            // Subtracting in unsigned arithmetic gives the magnitude of the most negative value
            // without signed overflow.
            const uintmax_t magnitude =
                value < 0 ? 0 - static_cast<uintmax_t>(value) : static_cast<uintmax_t>(value);
            putInteger(text, c, value < 0, magnitude, 10, false);
            break;
        }
        case 'u': putInteger(text, c, false, unsignedArgument(c.length, list), 10, false); break;
        case 'x':
        case 'X':
            putInteger(text, c, false, unsignedArgument(c.length, list), 16, *p == 'X');
            break;
        case 'c':
            if (!c.left) putPadding(text, ' ', c.width - 1);
            text.put(static_cast<char>(va_arg(list, int)));
            if (c.left) putPadding(text, ' ', c.width - 1);
            break;
        case 's': putString(text, c, va_arg(list, const char*)); break;
        case 'f':
        case 'g': putNumber(text, c, *p, va_arg(list, double)); break;
        // "%%" ignores any flags or width given with it.
        case '%': text.put('%'); break;
        default: // not one of ours: copied as written
            for (const char* q = start; q <= p && *q != '\0'; ++q)
                text.put(*q);
            // If the format ended inside a conversion, p steps back so that the loop's ++p lands
            // on the terminator and the loop stops there.
            if (*p == '\0') --p;
            break;
        }
    }
    va_end(list);
    // The terminator goes after the last byte written, or at size - 1 when the output was cut
    // short. With a size of 0 nothing is written.
    if (size > 0) out[text.length < size ? text.length : size - 1] = '\0';
    return static_cast<int>(text.length);
}

// A variadic front end that gathers the arguments for formatText.
int printText(char* out, std::size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = formatText(out, size, format, arguments);
    va_end(arguments);
    return length;
}
