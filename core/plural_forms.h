// A catalogue's plural rule: the "Plural-Forms" header value read into an
// expression over n, and the form it picks for a count. No Windows calls.
#pragma once

#include <vector>

// At most this many forms, and this deep a nesting of parentheses, operators and
// conditions: a longer or deeper rule is rejected, so evaluating one stays shallow.
constexpr unsigned kMaxPluralForms = 16;
constexpr unsigned kMaxPluralDepth = 32;
constexpr unsigned kMaxPluralNodes = 256;

enum class PluralOp : unsigned char {
    Count, // n
    Number,
    Not,
    Multiply,
    Divide,
    Remainder,
    Add,
    Subtract,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Choose // first ? second : third
};

struct PluralNode {
    PluralOp op = PluralOp::Number;
    unsigned long value = 0; // the number, for PluralOp::Number
    unsigned first = 0;      // operands: indices into PluralRule::nodes
    unsigned second = 0;
    unsigned third = 0;
};

// English's rule until a header has been read: nplurals=2; plural=(n != 1).
struct PluralRule {
    unsigned forms = 2;
    std::vector<PluralNode> nodes; // the root is the last node; empty means n != 1
};

// Reads a header value such as "nplurals=3; plural=(n==1 ? 0 : n%10>=2 ? 1 : 2);"
// (the expression is C's: n, unsigned decimal numbers, ( ) ! * / % + - < <= > >=
// == != && || ?:, with C's precedence). Any malformed, too deep or too long text
// returns false and leaves English's rule in `rule`.
bool parsePluralForms(const char* header, PluralRule* rule);

// The form for `n` in unsigned long arithmetic, in *form. False when the rule
// divides by zero or picks a form at or past its count.
bool evaluatePluralForm(const PluralRule& rule, unsigned long n, unsigned* form);

// The form for `n`, or form 0 where evaluatePluralForm fails.
unsigned pluralForm(const PluralRule& rule, unsigned long n);
