// Reads and evaluates the plural rule of a catalogue's header by recursive descent.
#include "core/plural_forms.h"

#include <cstddef>

namespace {

// Tabs and line breaks count as blanks, so a rule may be written over several lines.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Each parsing method returns the index in `nodes` of its expression's root. A node is added only
// after its operands, so children always sit below their parent and the whole rule's root is the
// last node. Once `failed` is set the indices returned are meaningless and parsePluralForms drops
// the rule.
struct Parser {
    const char* at;
    std::vector<PluralNode>* nodes;
    unsigned depth = 0;
    bool failed = false;

    void skipBlanks() {
        while (isBlank(*at))
            ++at;
    }

    // Takes `token` if the text goes on with it (after blanks).
    bool take(const char* token) {
        skipBlanks();
        const char* p = at;
        for (const char* t = token; *t != '\0'; ++t, ++p)
            if (*p != *t) return false;
        at = p;
        return true;
    }

    // "<" but not "<=", "!" but not "!=", "&&" and "||" whole.
    bool takeAlone(const char* token, char notFollowedBy) {
        skipBlanks();
        const char* p = at;
        for (const char* t = token; *t != '\0'; ++t, ++p)
            if (*p != *t) return false;
        // So "!" is never read out of "!=", nor "<" out of "<=".
        if (notFollowedBy != '\0' && *p == notFollowedBy) return false;
        at = p;
        return true;
    }

    bool readNumber(unsigned long* value) {
        skipBlanks();
        if (!isDigit(*at)) return false;
        unsigned long number = 0;
        for (; isDigit(*at); ++at) {
            const unsigned long digit = static_cast<unsigned long>(*at - '0');
            // Refuses overflow: with a 32-bit unsigned long, 429496729 followed by 5 passes,
            // (4294967295 - 5) / 10 being 429496729, but followed by 6 fails against 429496728.
            if (number > (static_cast<unsigned long>(-1) - digit) / 10) return false;
            number = number * 10 + digit;
        }
        *value = number;
        return true;
    }

    unsigned add(PluralOp op, unsigned first = 0, unsigned second = 0, unsigned third = 0,
                 unsigned long value = 0) {
        // The cap bounds memory and the evaluator's recursion; reaching it fails the parse.
        if (nodes->size() >= kMaxPluralNodes) {
            failed = true;
            return 0;
        }
        PluralNode node;
        node.op = op;
        node.value = value;
        node.first = first;
        node.second = second;
        node.third = third;
        nodes->push_back(node);
        return static_cast<unsigned>(nodes->size() - 1);
    }

    // Each parenthesis, "!" and condition nests one level; the limit keeps the stack
    // small whatever the text.
    bool enter() {
        // The depth is counted before the test; a caller given false returns without lowering it,
        // and the failure ends the parse.
        if (++depth > kMaxPluralDepth) failed = true;
        return !failed;
    }

    unsigned primary() {
        unsigned long value = 0;
        // Parentheses add no node: the inner index stands for them.
        if (take("(")) {
            if (!enter()) return 0;
            const unsigned inner = conditional();
            --depth;
            if (!take(")")) failed = true;
            return inner;
        }
        if (take("n")) return add(PluralOp::Count);
        if (readNumber(&value)) return add(PluralOp::Number, 0, 0, 0, value);
        failed = true;
        return 0;
    }

    unsigned unary() {
        if (!takeAlone("!", '=')) return primary();
        if (!enter()) return 0;
        const unsigned operand = unary();
        --depth;
        return add(PluralOp::Not, operand);
    }

    // One left-associative level: operands from `next`, operators from `ops`.
    struct Operator {
        const char* token;
        char notFollowedBy;
        PluralOp op;
    };
    template <unsigned (Parser::*next)(), std::size_t count>
    unsigned binary(const Operator (&ops)[count]) {
        // Each level folds left: "n-1-1" becomes Subtract(Subtract(n, 1), 1). The first matching
        // entry of `ops` is taken, so a longer token must come before its prefix.
        unsigned left = (this->*next)();
        for (bool more = true; more && !failed;) {
            more = false;
            for (const Operator& o : ops)
                if (takeAlone(o.token, o.notFollowedBy)) {
                    left = add(o.op, left, (this->*next)());
                    more = true;
                    break;
                }
        }
        return left;
    }

    // From multiplicative up to logicalOr the levels bind as in C, so "n%10==1 && n%100!=11"
    // groups as ((n%10)==1) && ((n%100)!=11).
    unsigned multiplicative() {
        static const Operator ops[] = {{"*", 0, PluralOp::Multiply},
                                       {"/", 0, PluralOp::Divide},
                                       {"%", 0, PluralOp::Remainder}};
        return binary<&Parser::unary>(ops);
    }
    unsigned additive() {
        static const Operator ops[] = {{"+", 0, PluralOp::Add}, {"-", 0, PluralOp::Subtract}};
        return binary<&Parser::multiplicative>(ops);
    }
    unsigned relational() {
        static const Operator ops[] = {{"<=", 0, PluralOp::LessOrEqual},
                                       {">=", 0, PluralOp::GreaterOrEqual},
                                       {"<", '=', PluralOp::Less},
                                       {">", '=', PluralOp::Greater}};
        return binary<&Parser::additive>(ops);
    }
    unsigned equality() {
        static const Operator ops[] = {{"==", 0, PluralOp::Equal}, {"!=", 0, PluralOp::NotEqual}};
        return binary<&Parser::relational>(ops);
    }
    unsigned logicalAnd() {
        static const Operator ops[] = {{"&&", 0, PluralOp::And}};
        return binary<&Parser::equality>(ops);
    }
    unsigned logicalOr() {
        static const Operator ops[] = {{"||", 0, PluralOp::Or}};
        return binary<&Parser::logicalAnd>(ops);
    }

    // cond ? a : b, right-associative; the lowest level.
    unsigned conditional() {
        const unsigned condition = logicalOr();
        // Without "?" the condition is the whole expression and no node is added.
        if (failed || !take("?")) return condition;
        if (!enter()) return 0;
        // Both branches recurse here, so "a ? b : c ? d : e" nests as Choose(a, b, Choose(c, d,
        // e)).
        const unsigned chosen = conditional();
        if (!take(":")) failed = true;
        const unsigned otherwise = failed ? 0 : conditional();
        --depth;
        return add(PluralOp::Choose, condition, chosen, otherwise);
    }
};

// A keyword, blanks, "=": the text after it.
bool takeField(Parser& parser, const char* name) {
    return parser.take(name) && parser.take("=");
}

// All arithmetic is unsigned long and wraps: "n-2" at n = 1 gives the largest value, which
// evaluatePluralForm then refuses as no form.
struct Evaluation {
    const std::vector<PluralNode>& nodes;
    unsigned long n;
    bool failed = false;

    // Depth is bounded by the parser's limits on nesting and nodes.
    unsigned long at(unsigned index) {
        const PluralNode& node = nodes[index];
        switch (node.op) {
        case PluralOp::Count: return n;
        case PluralOp::Number: return node.value;
        case PluralOp::Not: return at(node.first) == 0;
        // And, Or and Choose evaluate only what decides them, so "n==0 ? 0 : 10/n" at n = 0 gives
        // 0 without a failed division.
        case PluralOp::And: return at(node.first) != 0 && at(node.second) != 0;
        case PluralOp::Or: return at(node.first) != 0 || at(node.second) != 0;
        case PluralOp::Choose: return at(node.first) != 0 ? at(node.second) : at(node.third);
        default: break;
        }
        const unsigned long left = at(node.first);
        const unsigned long right = at(node.second);
        switch (node.op) {
        case PluralOp::Multiply: return left * right;
        case PluralOp::Divide:
        case PluralOp::Remainder:
            // A zero divisor fails the evaluation; the 0 returned only unwinds it.
            if (right == 0) {
                failed = true;
                return 0;
            }
            return node.op == PluralOp::Divide ? left / right : left % right;
        case PluralOp::Add: return left + right;
        case PluralOp::Subtract: return left - right;
        case PluralOp::Less: return left < right;
        case PluralOp::LessOrEqual: return left <= right;
        case PluralOp::Greater: return left > right;
        case PluralOp::GreaterOrEqual: return left >= right;
        case PluralOp::Equal: return left == right;
        case PluralOp::NotEqual: return left != right;
        default: return 0;
        }
    }
};

} // namespace

bool parsePluralForms(const char* header, PluralRule* rule) {
    *rule = PluralRule();
    if (header == nullptr) return false;
    PluralRule read;
    Parser parser{header, &read.nodes};
    unsigned long forms = 0;
    // The text must begin, after blanks, with "nplurals=", a count from 1 to kMaxPluralForms, ";"
    // and "plural=", with blanks allowed around each token.
    if (!takeField(parser, "nplurals") || !parser.readNumber(&forms) || forms == 0 ||
        forms > kMaxPluralForms || !parser.take(";") || !takeField(parser, "plural"))
        return false;
    // The root index is not kept: on success it is the last node.
    parser.conditional();
    // The closing ";" may be left out, but nothing other than blanks may follow.
    parser.take(";");
    parser.skipBlanks();
    if (parser.failed || *parser.at != '\0') return false;
    read.forms = static_cast<unsigned>(forms);
    *rule = read;
    return true;
}

bool evaluatePluralForm(const PluralRule& rule, unsigned long n, unsigned* form) {
    // With no nodes the English rule gives 0 for n == 1 and 1 for any other n, still checked
    // against `forms`.
    unsigned long value = n != 1;
    if (!rule.nodes.empty()) {
        Evaluation evaluation{rule.nodes, n};
        value = evaluation.at(static_cast<unsigned>(rule.nodes.size() - 1));
        if (evaluation.failed) return false;
    }
    // A value past the declared forms picks none: under nplurals=2 a rule giving 2 fails.
    if (value >= rule.forms) return false;
    *form = static_cast<unsigned>(value);
    return true;
}

// Any failure reads as form 0.
unsigned pluralForm(const PluralRule& rule, unsigned long n) {
    unsigned form = 0;
    return evaluatePluralForm(rule, n, &form) ? form : 0;
}
