// Exact conversions through a small unsigned big integer: a double is m * 2^e,
// which is m * 5^-e / 10^-e when e < 0, so its decimal digits are those of one
// integer; a decimal text is D * 10^E, divided exactly by 5^-E when E < 0.
#include "base/decimal_number.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// 128 limbs of 32 bits (4,096 bits): the largest numbers made here are 5^1125
// shifted by 58 bits and 801 digits shifted to 57 bits past it (about 2,700 bits
// each), and a double's 767 exact digits (2,550 bits).
constexpr int kLimbs = 128;

struct Big {
    uint32_t limb[kLimbs]; // least significant first
    int count;             // limbs in use; the top one is not zero

    explicit Big(uint64_t value) : limb{}, count(0) {
        while (value != 0) {
            limb[count++] = static_cast<uint32_t>(value);
            value >>= 32;
        }
    }
    bool isZero() const { return count == 0; }
};

void multiplyAdd(Big& big, uint32_t factor, uint32_t add) {
    uint64_t carry = add;
    for (int i = 0; i < big.count; ++i) {
        const uint64_t product = static_cast<uint64_t>(big.limb[i]) * factor + carry;
        big.limb[i] = static_cast<uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0 && big.count < kLimbs) big.limb[big.count++] = static_cast<uint32_t>(carry);
}

// Times 5^power, in steps of 5^13, the largest power of five in 32 bits.
void multiplyPowerOfFive(Big& big, int power) {
    for (; power >= 13; power -= 13)
        multiplyAdd(big, 1220703125u, 0);
    uint32_t rest = 1;
    for (; power > 0; --power)
        rest *= 5;
    multiplyAdd(big, rest, 0);
}

void shiftLeft(Big& big, int bits) {
    if (big.isZero() || bits <= 0) return;
    const int limbs = bits / 32;
    const int rest = bits % 32;
    int count = big.count + limbs + 1;
    if (count > kLimbs) count = kLimbs; // never reached: the sizes above bound every shift
    for (int i = count - 1; i >= 0; --i) {
        const int from = i - limbs;
        uint64_t value = 0;
        if (from >= 0 && from < big.count) value = static_cast<uint64_t>(big.limb[from]) << rest;
        if (rest != 0 && from - 1 >= 0 && from - 1 < big.count)
            value |= big.limb[from - 1] >> (32 - rest);
        big.limb[i] = static_cast<uint32_t>(value);
    }
    big.count = count;
    while (big.count > 0 && big.limb[big.count - 1] == 0)
        --big.count;
}

void shiftRightOne(Big& big) {
    for (int i = 0; i < big.count; ++i) {
        uint32_t value = big.limb[i] >> 1;
        if (i + 1 < big.count) value |= big.limb[i + 1] << 31;
        big.limb[i] = value;
    }
    while (big.count > 0 && big.limb[big.count - 1] == 0)
        --big.count;
}

uint32_t divideSmall(Big& big, uint32_t divisor) {
    uint64_t rest = 0;
    for (int i = big.count - 1; i >= 0; --i) {
        const uint64_t value = (rest << 32) | big.limb[i];
        big.limb[i] = static_cast<uint32_t>(value / divisor);
        rest = value % divisor;
    }
    while (big.count > 0 && big.limb[big.count - 1] == 0)
        --big.count;
    return static_cast<uint32_t>(rest);
}

int compare(const Big& a, const Big& b) {
    if (a.count != b.count) return a.count < b.count ? -1 : 1;
    for (int i = a.count - 1; i >= 0; --i)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

void subtract(Big& a, const Big& b) { // a >= b
    int64_t borrow = 0;
    for (int i = 0; i < a.count; ++i) {
        int64_t value = static_cast<int64_t>(a.limb[i]) - borrow;
        if (i < b.count) value -= b.limb[i];
        borrow = value < 0 ? 1 : 0;
        a.limb[i] = static_cast<uint32_t>(value + (borrow << 32));
    }
    while (a.count > 0 && a.limb[a.count - 1] == 0)
        --a.count;
}

int bitLength(const Big& big) {
    if (big.isZero()) return 0;
    int bits = (big.count - 1) * 32;
    for (uint32_t top = big.limb[big.count - 1]; top != 0; top >>= 1)
        ++bits;
    return bits;
}

bool bitAt(const Big& big, int index) {
    return index / 32 < big.count && ((big.limb[index / 32] >> (index % 32)) & 1u) != 0;
}

bool anyBitBelow(const Big& big, int index) {
    for (int i = 0; i < index; ++i)
        if (bitAt(big, i)) return true;
    return false;
}

// ---- Double to exact decimal digits ----

// A double's exact value: the digits of an integer with `fraction` of them after the
// point. Room for 5^1074 * 2^53 (767 digits) and a carry.
struct ExactDigits {
    char digit[800]; // '0' to '9', no leading zero but for zero itself
    int count;
    int fraction;
};

uint64_t bitsOf(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void exactDigits(uint64_t bits, ExactDigits& exact) {
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (field != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = field - 1075;
    }
    Big big(mantissa);
    exact.fraction = 0;
    if (mantissa == 0) {
        // zero: the digit 0 and no fraction
    } else if (exponent >= 0) {
        shiftLeft(big, exponent);
    } else {
        multiplyPowerOfFive(big, -exponent);
        exact.fraction = -exponent;
    }
    // Nine digits at a time from the bottom, then turned round.
    char reversed[sizeof exact.digit];
    int count = 0;
    do {
        uint32_t chunk = divideSmall(big, 1000000000u);
        for (int i = 0; i < 9; ++i, chunk /= 10)
            reversed[count++] = static_cast<char>('0' + chunk % 10);
    } while (!big.isZero());
    while (count > 1 && reversed[count - 1] == '0')
        --count;
    for (int i = 0; i < count; ++i)
        exact.digit[i] = reversed[count - 1 - i];
    exact.count = count;
}

// The exact digits rounded at the digit of weight 10^-places, ties to even: the
// integer round(value * 10^places), as `count` digits followed by `zeros` zeros.
struct Rounded {
    char digit[801];
    int count;
    int zeros;
};

void roundAt(const ExactDigits& exact, int places, Rounded& rounded) {
    rounded.zeros = 0;
    const int dropped = exact.fraction - places;
    if (dropped <= 0) {
        std::memcpy(rounded.digit, exact.digit, static_cast<std::size_t>(exact.count));
        rounded.count = exact.count;
        rounded.zeros = -dropped;
        if (exact.count == 1 && exact.digit[0] == '0') rounded.zeros = 0;
        return;
    }
    int kept = exact.count - dropped;
    bool up = false;
    if (kept >= 0) {
        const char first = exact.digit[kept];
        bool rest = false;
        for (int i = kept + 1; i < exact.count; ++i)
            rest = rest || exact.digit[i] != '0';
        const bool odd = kept > 0 && (exact.digit[kept - 1] - '0') % 2 != 0;
        up = first > '5' || (first == '5' && (rest || odd));
    }
    if (kept < 0) kept = 0;
    // One place in front for a carry out of the top digit.
    rounded.digit[0] = '0';
    std::memcpy(rounded.digit + 1, exact.digit, static_cast<std::size_t>(kept));
    int count = kept + 1;
    if (up) {
        int i = count - 1;
        while (rounded.digit[i] == '9')
            rounded.digit[i--] = '0';
        ++rounded.digit[i];
    }
    int lead = 0;
    while (lead < count - 1 && rounded.digit[lead] == '0')
        ++lead;
    std::memmove(rounded.digit, rounded.digit + lead, static_cast<std::size_t>(count - lead));
    rounded.count = count - lead;
}

// Digit `index` of the rounded integer, zeros included.
char roundedDigit(const Rounded& rounded, int index) {
    return index < rounded.count ? rounded.digit[index] : '0';
}

// The rounded integer written with `places` digits after a point (none when 0),
// at least one digit before it.
void putPlaces(TextOut& text, const Rounded& rounded, int places) {
    const int total = rounded.count + rounded.zeros;
    const int whole = total - places;
    if (whole <= 0) {
        text.put('0');
    } else {
        for (int i = 0; i < whole; ++i)
            text.put(roundedDigit(rounded, i));
    }
    if (places == 0) return;
    text.put('.');
    for (int i = whole; i < total; ++i)
        text.put(i < 0 ? '0' : roundedDigit(rounded, i));
}

// Writes the sign and the words of the values without digits; false for those.
// A NaN is "nan" whatever its sign bit, as the C library writes it.
bool putSignAndWords(TextOut& text, uint64_t bits) {
    const bool special = ((bits >> 52) & 0x7FF) == 0x7FF;
    const bool nan = special && (bits & ((uint64_t{1} << 52) - 1)) != 0;
    if ((bits >> 63) != 0 && !nan) text.put('-');
    if (!special) return true;
    for (const char* word = nan ? "nan" : "inf"; *word != '\0'; ++word)
        text.put(*word);
    return false;
}

// ---- Decimal and hexadecimal text to double ----

// A value q * 2^exponent, with `sticky` when a nonzero part below q was left
// out, rounded to the nearest double, ties to even. q has at most 64 bits, and at
// least 57 whenever `sticky` is set.
double roundToDouble(uint64_t q, bool sticky, long long exponent, bool negative) {
    const uint64_t sign = negative ? uint64_t{1} << 63 : 0;
    const uint64_t infinity = sign | (uint64_t{0x7FF} << 52);
    if (q == 0) return doubleOf(sign);
    int length = 0;
    for (uint64_t v = q; v != 0; v >>= 1)
        ++length;
    const long long top = length + exponent; // the value is below 2^top
    if (top > 1024) {
        errno = ERANGE;
        return doubleOf(infinity);
    }
    long long lowest = top - 53; // weight of the result's last bit
    if (lowest < -1074) lowest = -1074;
    const long long shift = lowest - exponent;
    uint64_t mantissa;
    if (shift <= 0) {
        mantissa = q << -shift; // exact: at most 53 bits
    } else {
        mantissa = shift >= 64 ? 0 : q >> shift;
        const bool half = shift - 1 < 64 && ((q >> (shift - 1)) & 1) != 0;
        bool below = sticky;
        if (shift - 1 >= 64)
            below = below || q != 0;
        else
            below = below || (q & ((uint64_t{1} << (shift - 1)) - 1)) != 0;
        if (half && (below || (mantissa & 1) != 0)) ++mantissa;
    }
    if (mantissa == 0) {
        errno = ERANGE;
        return doubleOf(sign);
    }
    if (mantissa >> 53 != 0) { // rounded up to 2^53
        mantissa >>= 1;
        ++lowest;
    }
    if (mantissa >> 52 == 0) return doubleOf(sign | mantissa); // subnormal
    const long long field = lowest + 1075;
    if (field >= 0x7FF) {
        errno = ERANGE;
        return doubleOf(infinity);
    }
    return doubleOf(sign | static_cast<uint64_t>(field) << 52 |
                    (mantissa & ((uint64_t{1} << 52) - 1)));
}

// Beyond 800 significant digits only whether any is not zero matters: every double
// and every midpoint between two has at most 767.
constexpr int kKeptDigits = 800;
// Exponents saturate here, far outside the double range, instead of overflowing.
constexpr long long kExponentLimit = 100000000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithWord(const char* p, const char* word) {
    for (; *word != '\0'; ++p, ++word)
        if (lower(*p) != *word) return false;
    return true;
}

// An exponent's digits after its letter, with a sign; `p` moves past them only
// when there is a digit.
const char* readExponent(const char* p, long long& exponent) {
    const char* q = p + 1;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    if (!isDigit(*q)) return p;
    long long value = 0;
    for (; isDigit(*q); ++q)
        if (value < kExponentLimit) value = value * 10 + (*q - '0');
    exponent = negative ? -value : value;
    return q;
}

double decimalValue(const char* digits, int count, long long exponent, bool negative) {
    // The value is digits * 10^exponent, in [10^(count + exponent - 1), 10^(count + exponent)).
    if (count == 0) return doubleOf(negative ? uint64_t{1} << 63 : 0);
    if (count + exponent - 1 > 308) return roundToDouble(1, false, 2000, negative);
    if (count + exponent < -324) return roundToDouble(1, false, -2000, negative);
    Big number(0);
    for (int i = 0; i < count; ++i)
        multiplyAdd(number, 10, static_cast<uint32_t>(digits[i] - '0'));
    if (exponent >= 0) {
        for (long long i = 0; i < exponent; ++i)
            multiplyAdd(number, 10, 0);
        const int length = bitLength(number);
        if (length <= 64) {
            uint64_t q = 0;
            for (int i = number.count - 1; i >= 0; --i)
                q = (q << 32) | number.limb[i];
            return roundToDouble(q, false, 0, negative);
        }
        uint64_t q = 0;
        for (int i = length - 1; i >= length - 64; --i)
            q = (q << 1) | (bitAt(number, i) ? 1u : 0u);
        return roundToDouble(q, anyBitBelow(number, length - 64), length - 64, negative);
    }
    // number / 10^k = number / 5^k * 2^-k, the quotient taken to 57 or 58 bits.
    const int k = static_cast<int>(-exponent);
    Big divisor(1);
    multiplyPowerOfFive(divisor, k);
    const int gap = bitLength(number) - bitLength(divisor);
    const int numberShift = gap < 57 ? 57 - gap : 0;
    const int divisorShift = gap > 57 ? gap - 57 : 0;
    shiftLeft(number, numberShift);
    shiftLeft(divisor, divisorShift + 58);
    uint64_t q = 0;
    for (int i = 0; i <= 58; ++i) {
        q <<= 1;
        if (compare(number, divisor) >= 0) {
            subtract(number, divisor);
            q |= 1;
        }
        shiftRightOne(divisor);
    }
    return roundToDouble(q, !number.isZero(), divisorShift - numberShift - k, negative);
}

// Digits after "0x": at most 16 significant ones (64 bits), the rest only as
// `sticky`.
double hexValueOf(const char*& p, bool negative) {
    uint64_t q = 0;
    int kept = 0;
    bool sticky = false;
    long long exponent = 0;
    bool afterPoint = false;
    for (;; ++p) {
        if (*p == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        const int value = hexValue(*p);
        if (value < 0) break;
        if (kept < 16) {
            if (q != 0 || value != 0) {
                q = (q << 4) | static_cast<uint64_t>(value);
                ++kept;
            }
            if (afterPoint) exponent -= 4;
        } else {
            sticky = sticky || value != 0;
            if (!afterPoint) exponent += 4;
        }
    }
    if (lower(*p) == 'p') {
        long long power = 0;
        p = readExponent(p, power);
        exponent += power;
    }
    return roundToDouble(q, sticky, exponent, negative);
}

} // namespace

void putFixed(TextOut& text, double value, int precision) {
    const uint64_t bits = bitsOf(value);
    if (!putSignAndWords(text, bits)) return;
    if (precision < 0) precision = 6;
    ExactDigits exact;
    Rounded rounded;
    exactDigits(bits & ~(uint64_t{1} << 63), exact);
    roundAt(exact, precision, rounded);
    putPlaces(text, rounded, precision);
}

void putGeneral(TextOut& text, double value, int precision) {
    const uint64_t bits = bitsOf(value);
    if (!putSignAndWords(text, bits)) return;
    if (precision < 0) precision = 6;
    if (precision == 0) precision = 1;
    ExactDigits exact;
    Rounded rounded;
    exactDigits(bits & ~(uint64_t{1} << 63), exact);
    // The decimal exponent of the leading digit, before and after rounding.
    int power = 0;
    if (!(exact.count == 1 && exact.digit[0] == '0')) power = exact.count - exact.fraction - 1;
    roundAt(exact, precision - 1 - power, rounded);
    if (rounded.count + rounded.zeros > precision) ++power; // a carry: 9.99 to 10.0
    // `precision` significant digits, the carry's extra trailing zero not among them.
    // Past the 800th all are zeros, which are dropped below anyway.
    char digit[800];
    const int kept = precision < 800 ? precision : 800;
    int count = 0;
    for (int i = 0; i < kept; ++i)
        digit[count++] = roundedDigit(rounded, i);
    if (power >= -4 && power < precision) {
        // Fixed form with precision - 1 - power places, trailing zeros dropped.
        int places = kept - 1 - power;
        while (places > 0 && digit[count - 1] == '0') {
            --count;
            --places;
        }
        const int whole = count - places; // digits before the point
        if (whole <= 0) {
            text.put('0');
        } else {
            for (int i = 0; i < whole; ++i)
                text.put(digit[i]);
        }
        if (places == 0) return;
        text.put('.');
        for (int i = whole; i < count; ++i)
            text.put(i < 0 ? '0' : digit[i]);
        return;
    }
    while (count > 1 && digit[count - 1] == '0')
        --count;
    text.put(digit[0]);
    if (count > 1) {
        text.put('.');
        for (int i = 1; i < count; ++i)
            text.put(digit[i]);
    }
    text.put('e');
    text.put(power < 0 ? '-' : '+');
    const int magnitude = power < 0 ? -power : power;
    if (magnitude >= 100) text.put(static_cast<char>('0' + magnitude / 100));
    text.put(static_cast<char>('0' + magnitude / 10 % 10));
    text.put(static_cast<char>('0' + magnitude % 10));
}

double readDecimal(const char* text, const char** end) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const uint64_t sign = negative ? uint64_t{1} << 63 : 0;
    double value = 0.0;
    const char* stop = text;
    if (*p == '0' && lower(p[1]) == 'x' &&
        (hexValue(p[2]) >= 0 || (p[2] == '.' && hexValue(p[3]) >= 0))) {
        p += 2;
        value = hexValueOf(p, negative);
        stop = p;
    } else if (startsWithWord(p, "inf")) {
        stop = p + (startsWithWord(p, "infinity") ? 8 : 3);
        value = doubleOf(sign | uint64_t{0x7FF} << 52);
    } else if (startsWithWord(p, "nan")) {
        stop = p + 3;
        if (*stop == '(') { // "nan(chars)"
            const char* q = stop + 1;
            while (isDigit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')
                ++q;
            if (*q == ')') stop = q + 1;
        }
        value = doubleOf(sign | uint64_t{0x7FF} << 52 | uint64_t{1} << 51);
    } else {
        char digits[kKeptDigits + 1];
        int count = 0;
        long long exponent = 0;
        bool any = false;
        bool afterPoint = false;
        bool sticky = false;
        for (;; ++p) {
            if (*p == '.' && !afterPoint) {
                afterPoint = true;
                continue;
            }
            if (!isDigit(*p)) break;
            any = true;
            if (count == 0 && *p == '0') { // a leading zero
                if (afterPoint) --exponent;
                continue;
            }
            if (count < kKeptDigits) {
                digits[count++] = *p;
                if (afterPoint) --exponent;
            } else {
                sticky = sticky || *p != '0';
                if (!afterPoint) ++exponent;
            }
        }
        if (any) {
            if (lower(*p) == 'e') {
                long long power = 0;
                p = readExponent(p, power);
                exponent += power;
            }
            if (sticky) { // a digit 1 below the kept ones stands for the rest
                digits[count++] = '1';
                --exponent;
            }
            value = decimalValue(digits, count, exponent, negative);
            stop = p;
        }
    }
    if (end != nullptr) *end = stop;
    return value;
}
