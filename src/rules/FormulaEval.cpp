/*
 * Computes the number a text formula stands for, without variables: names other than the operators
 * and functions are errors. EvalFormula turns away overlong and blank texts, then an Evaluator
 * splits the whole text into tokens and walks them once, computing while it parses. The precedence
 * levels have a method each, which calls the next tighter one, and brackets or function arguments
 * lead back to ParseXor. These methods return false on failure and pass values through a
 * reference, while Fail keeps the message. They share the token position, the nesting depth and
 * the live_ flag.
 */
#include "rules/FormulaEval.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace qv::rules {

namespace {

// A formula is at most a few hundred characters in practice; the limits only
// keep a hostile or broken text from using up time or stack.
constexpr qsizetype kMaxLength = 10000;
constexpr int kMaxDepth = 200;

// A new function needs its word in Keyword, a case in ParsePrimary and one in ParseCall, where the
// last default computes sgn.
enum class Tok {
    Number,
    Plus,
    Minus,
    Star,
    Slash,
    Backslash,
    Caret,
    LParen,
    RParen,
    Comma,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Mod,
    And,
    Or,
    Not,
    Xor,
    FnIif,
    FnRound,
    FnInt,
    FnFix,
    FnAbs,
    FnSgn,
    End,
};

struct Token {
    Tok kind = Tok::End;
    double number = 0;
    qsizetype pos = 0; // 0-based offset in the formula, for messages
    QString text;
};

// Qt's own digit test also accepts digits of other scripts; LexNumber casts these characters to
// char, so just '0' to '9' may pass.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool IsSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\v');
}

// Half to even on a whole-number boundary. x - floor(x) is exact for every
// finite double, so ties are decided on the exact binary value, which for
// whole-number rounding is the same as the decimal value (every k.5 below 2^52
// is exactly representable).
double RoundWholeHalfEven(double x)
{
    const double f = std::floor(x);
    const double diff = x - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    // On a tie the even neighbour wins: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and goes to
    // 4, -2.5 has floor -3 and goes to -2.
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Converts an operand of \, mod and the logical operators to a whole number the
// way the original engine did: rounded half to even.
bool ToWhole(double x, std::int64_t& out)
{
    const double r = RoundWholeHalfEven(x);
    // Written as a negated range test so that NaN fails as well. The upper bound is exclusive
    // because 2^63 itself does not fit, and casting a value outside the range would be undefined.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

// round(x, n) with ties to even, decided on the decimal value the user sees
// rather than on the binary double: the shortest decimal text that reads back
// as x (what std::to_chars gives) is rounded digit by digit. So 2.675, stored
// in binary as 2.67499999..., still counts as a tie and rounds to the even 2.68;
// 0.125 rounds to 0.12, 2.5 to 2 and 3.5 to 4. Rounding on the binary value
// would give 2.67, which no cashier would expect from a formula that says
// 2.675. Negative values round symmetrically.
double RoundDecimalHalfEven(double x, int places)
{
    if (x == 0 || !std::isfinite(x)) return x;
    const bool negative = x < 0;
    const double a = std::fabs(x);

    char buf[64];
    // 2.675 gives "2.675e+00", so digits is "2675" and exponent 0. For 2 places keep is 3: the
    // next digit is a lone 5 after an odd 7, so 267 becomes 268 and "268e-2" reads back as 2.68.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    if (res.ec != std::errc()) return x;
    const std::string text(buf, res.ptr);
    const auto ePos = text.find('e');
    if (ePos == std::string::npos) return x;
    std::string digits;
    for (std::size_t i = 0; i < ePos; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    const int exponent = std::stoi(text.substr(ePos + 1));

    // The value is 0.d0d1d2... * 10^(exponent+1); keep the digits down to 10^-places.
    const long keep = static_cast<long>(exponent) + 1 + places;
    // No digit lies beyond the wanted place, so x goes back unchanged: 2.5 at 2 places has two
    // digits and keep 3.
    if (keep >= static_cast<long>(digits.size())) return x;
    // The value is below a tenth of the last kept place and can only become 0: 0.004 at 1 place
    // gives keep -1. With keep 0 the first digit still decides, so 0.6 at 0 places becomes 1.
    if (keep < 0) return negative ? -0.0 : 0.0;

    const char next = digits[static_cast<std::size_t>(keep)];
    bool up = false;
    if (next > '5') {
        up = true;
    } else if (next == '5') {
        // A 5 is a tie only if nothing but zeros follows; 0.1251 at 2 places has a 1 behind it and
        // goes up to 0.13.
        bool restNonZero = false;
        for (std::size_t i = static_cast<std::size_t>(keep) + 1; i < digits.size(); ++i)
            restNonZero = restNonZero || digits[i] != '0';
        if (restNonZero) {
            up = true;
        } else {
            // With keep 0 the digit before is an implied 0, which is even, so 0.5 at 0 places
            // gives 0.
            const char prev = keep > 0 ? digits[static_cast<std::size_t>(keep) - 1] : '0';
            up = ((prev - '0') % 2) != 0;
        }
    }

    std::string mantissa = keep > 0 ? digits.substr(0, static_cast<std::size_t>(keep)) : std::string("0");
    if (up) {
        // Carries through nines: 9.995 at 2 places keeps 999, which turns to 000 and gets a
        // leading 1, giving "1000e-2", that is 10.
        int i = static_cast<int>(mantissa.size()) - 1;
        while (i >= 0 && mantissa[static_cast<std::size_t>(i)] == '9') {
            mantissa[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
            ++mantissa[static_cast<std::size_t>(i)];
        else
            mantissa.insert(mantissa.begin(), '1');
    }
    // mantissa counts units of 10^(exponent - keep + 1).
    const std::string out = mantissa + "e" + std::to_string(static_cast<long>(exponent) - keep + 1);
    double value = 0;
    const auto parsed = std::from_chars(out.data(), out.data() + out.size(), value);
    if (parsed.ec != std::errc()) return std::numeric_limits<double>::infinity(); // rejected by the caller's finiteness check
    return negative ? -value : value;
}

// Serves one formula and one call of Run, since tokens, position and message are not reset. It
// holds a reference to the text, which must outlive it.
class Evaluator {
public:
    explicit Evaluator(const QString& src) : src_(src) {}

    std::optional<double> Run(QString* error)
    {
        std::optional<double> result;
        double v = 0;
        if (Lex() && ParseXor(v)) {
            // ParseXor stops at the first token it cannot use. For "1 2" that is the 2, reported
            // at position 3, as positions in messages count from 1.
            if (Peek().kind != Tok::End)
                Fail(QStringLiteral("unexpected '%1' at position %2 after the end of the formula")
                         .arg(Peek().text)
                         .arg(Peek().pos + 1));
            else if (!std::isfinite(v))
                Fail(QStringLiteral("result is not a finite number"));
            else
                result = v == 0 ? 0.0 : v; // no "-0" amounts
        }
        if (error) *error = result ? QString() : error_;
        return result;
    }

private:
    // ---- lexing ----

    bool Lex()
    {
        const qsizetype n = src_.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = src_[i];
            if (IsSpace(c)) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (IsAsciiDigit(c) || (c == QLatin1Char('.') && i + 1 < n && IsAsciiDigit(src_[i + 1]))) {
                if (!LexNumber(i, t)) return false;
            } else if (IsAsciiLetter(c) || c == QLatin1Char('_')) {
                qsizetype j = i;
                while (j < n && (IsAsciiLetter(src_[j]) || IsAsciiDigit(src_[j]) || src_[j] == QLatin1Char('_'))) ++j;
                t.text = src_.mid(i, j - i);
                if (!Keyword(t)) {
                    // A name right after '<' is taken as a placeholder left in the formula: in
                    // "2*<ABC>" i is 3, which counted from 1 is the place of the '<'.
                    if (i > 0 && src_[i - 1] == QLatin1Char('<'))
                        return Fail(QStringLiteral("tag '<%1' at position %2 was not replaced").arg(t.text).arg(i));
                    return Fail(QStringLiteral("unknown name '%1' at position %2").arg(t.text).arg(i + 1));
                }
                i = j;
            } else {
                const QChar d = i + 1 < n ? src_[i + 1] : QChar();
                qsizetype len = 1;
                switch (c.unicode()) {
                case '+': t.kind = Tok::Plus; break;
                case '-': t.kind = Tok::Minus; break;
                case '*': t.kind = Tok::Star; break;
                case '/': t.kind = Tok::Slash; break;
                case '\\': t.kind = Tok::Backslash; break;
                case '^': t.kind = Tok::Caret; break;
                case '(': t.kind = Tok::LParen; break;
                case ')': t.kind = Tok::RParen; break;
                case ',': t.kind = Tok::Comma; break;
                case '=': t.kind = Tok::Eq; break;
                case '<':
                    if (d == QLatin1Char('>')) {
                        t.kind = Tok::Ne;
                        len = 2;
                    } else if (d == QLatin1Char('=')) {
                        t.kind = Tok::Le;
                        len = 2;
                    } else {
                        t.kind = Tok::Lt;
                    }
                    break;
                case '>':
                    if (d == QLatin1Char('=')) {
                        t.kind = Tok::Ge;
                        len = 2;
                    } else {
                        t.kind = Tok::Gt;
                    }
                    break;
                default: return Fail(QStringLiteral("unexpected character '%1' at position %2").arg(c).arg(i + 1));
                }
                t.text = src_.mid(i, len);
                i += len;
            }
            tokens_.push_back(t);
        }
        // The End token keeps tokens_ non-empty and gives errors at the end of the text a position
        // and a wording.
        Token end;
        end.kind = Tok::End;
        end.pos = n;
        end.text = QStringLiteral("end of formula");
        tokens_.push_back(end);
        return true;
    }

    // digits [. digits] [e [+-] digits], or . digits [...]; parsed without the locale.
    bool LexNumber(qsizetype& i, Token& t)
    {
        const qsizetype n = src_.size();
        const qsizetype start = i;
        std::string lexeme;
        while (i < n && IsAsciiDigit(src_[i])) lexeme += static_cast<char>(src_[i++].unicode());
        if (i < n && src_[i] == QLatin1Char('.')) {
            lexeme += '.';
            ++i;
            while (i < n && IsAsciiDigit(src_[i])) lexeme += static_cast<char>(src_[i++].unicode());
        }
        if (i < n && (src_[i] == QLatin1Char('e') || src_[i] == QLatin1Char('E'))) {
            // Read ahead with j and exp, so that i and lexeme move only once a digit has been
            // seen: "2e3" becomes 2000, while in "2e+" the number ends after the 2.
            qsizetype j = i + 1;
            std::string exp = "e";
            if (j < n && (src_[j] == QLatin1Char('+') || src_[j] == QLatin1Char('-')))
                exp += static_cast<char>(src_[j++].unicode());
            if (j < n && IsAsciiDigit(src_[j])) {
                while (j < n && IsAsciiDigit(src_[j])) exp += static_cast<char>(src_[j++].unicode());
                lexeme += exp;
                i = j;
            }
            // Otherwise the "e" is left for the next token, which then fails as an unknown name.
        }
        t.kind = Tok::Number;
        t.text = src_.mid(start, i - start);
        double v = 0;
        const auto res = std::from_chars(lexeme.data(), lexeme.data() + lexeme.size(), v);
        if (res.ec != std::errc() || res.ptr != lexeme.data() + lexeme.size() || !std::isfinite(v))
            return Fail(QStringLiteral("number '%1' at position %2 is out of range").arg(t.text).arg(start + 1));
        t.number = v;
        return true;
    }

    static bool Keyword(Token& t)
    {
        static const struct {
            const char* name;
            Tok kind;
        } kWords[] = {
            {"mod", Tok::Mod},   {"and", Tok::And},   {"or", Tok::Or},         {"not", Tok::Not},
            {"xor", Tok::Xor},   {"iif", Tok::FnIif}, {"round", Tok::FnRound}, {"int", Tok::FnInt},
            {"fix", Tok::FnFix}, {"abs", Tok::FnAbs}, {"sgn", Tok::FnSgn},
        };
        for (const auto& w : kWords) {
            if (t.text.compare(QLatin1String(w.name), Qt::CaseInsensitive) == 0) {
                t.kind = w.kind;
                return true;
            }
        }
        return false;
    }

    // ---- parsing and evaluation in one pass ----
    //
    // live_ is false inside the branch of an iif that is not taken: that branch
    // must still be a valid formula, but its value (even a division by zero)
    // does not matter.

    const Token& Peek() const { return tokens_[pos_]; }
    // Does not step past the End token, so Peek can index tokens_ without a bounds test however
    // often Next is called.
    const Token& Next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool Accept(Tok k)
    {
        if (Peek().kind != k) return false;
        Next();
        return true;
    }

    bool Fail(const QString& message)
    {
        if (error_.isEmpty()) error_ = message;
        return false;
    }

    bool Expect(Tok k, const char* what)
    {
        if (Accept(k)) return true;
        return Fail(QStringLiteral("expected %1 at position %2, found '%3'")
                        .arg(QLatin1String(what))
                        .arg(Peek().pos + 1)
                        .arg(Peek().text));
    }

    // Every recursive step that the input can repeat goes through one of these.
    struct DepthGuard {
        explicit DepthGuard(int& d) : depth(d) { ++depth; }
        ~DepthGuard() { --depth; }
        int& depth;
    };
    // The guard has counted the current step already, so 200 open levels pass and the 201st fails.
    // Fail returns false, hence the negation.
    bool TooDeep() { return depth_ > kMaxDepth ? !Fail(QStringLiteral("formula is nested too deeply")) : false; }

    // Results of +, -, *, /, ^ and the functions pass through here: an overflow such as 1e308*10
    // fails at once, while in a branch not taken the value is replaced by 0 and parsing goes on.
    bool Check(double v, double& out)
    {
        if (!live_) {
            out = 0;
            return true;
        }
        if (!std::isfinite(v)) return Fail(QStringLiteral("result is not a finite number"));
        out = v;
        return true;
    }

    // True is -1 because all its bits are set, so the bitwise operators also work as logical ones:
    // not -1 is 0, and (2>1) and 5 gives 5.
    static double Truth(bool b) { return b ? -1.0 : 0.0; }

    bool Whole(double x, std::int64_t& out, const char* op)
    {
        if (ToWhole(x, out)) return true;
        return Fail(QStringLiteral("operand of %1 is too large").arg(QLatin1String(op)));
    }

    // Works on the bits of the rounded operands: 6 and 3 is 2; 2.5 or 1 becomes 2 or 1, that is 3.
    // The first operand comes by value, so the callers can pass v both as operand and as result.
    bool Logical(Tok op, double a, double b, double& out)
    {
        if (!live_) {
            out = 0;
            return true;
        }
        std::int64_t x = 0, y = 0;
        const char* name = op == Tok::And ? "AND" : op == Tok::Or ? "OR" : "XOR";
        if (!Whole(a, x, name) || !Whole(b, y, name)) return false;
        const std::int64_t r = op == Tok::And ? (x & y) : op == Tok::Or ? (x | y) : (x ^ y);
        out = static_cast<double>(r);
        return true;
    }

    // Loosest level. From here the binding tightens through or, and, not, comparisons, + and -,
    // mod, \, * and /, sign, to ^. Binary operators of one level are taken from left to right: the
    // loop folds each right operand into v.
    bool ParseXor(double& v)
    {
        if (!ParseOr(v)) return false;
        while (Accept(Tok::Xor)) {
            double r = 0;
            if (!ParseOr(r) || !Logical(Tok::Xor, v, r, v)) return false;
        }
        return true;
    }

    bool ParseOr(double& v)
    {
        if (!ParseAnd(v)) return false;
        while (Accept(Tok::Or)) {
            double r = 0;
            if (!ParseAnd(r) || !Logical(Tok::Or, v, r, v)) return false;
        }
        return true;
    }

    bool ParseAnd(double& v)
    {
        if (!ParseNot(v)) return false;
        while (Accept(Tok::And)) {
            double r = 0;
            if (!ParseNot(r) || !Logical(Tok::And, v, r, v)) return false;
        }
        return true;
    }

    // Binds looser than the comparisons, so not 1=2 negates the comparison and gives -1. It flips
    // bits: not 5 is -6. As an operand of + it needs brackets, since ParsePrimary does not accept
    // the word.
    bool ParseNot(double& v)
    {
        if (!Accept(Tok::Not)) return ParseComparison(v);
        DepthGuard g(depth_);
        if (TooDeep() || !ParseNot(v)) return false;
        if (!live_) {
            v = 0;
            return true;
        }
        std::int64_t x = 0;
        if (!Whole(v, x, "NOT")) return false;
        v = static_cast<double>(~x);
        return true;
    }

    bool ParseComparison(double& v)
    {
        if (!ParseAdditive(v)) return false;
        // Comparisons chain from the left on their results: 3>2>1 compares -1 with 1 and gives 0.
        // The test is on exact doubles, so 0.1+0.2=0.3 gives 0.
        for (;;) {
            const Tok op = Peek().kind;
            if (op != Tok::Eq && op != Tok::Ne && op != Tok::Lt && op != Tok::Gt && op != Tok::Le && op != Tok::Ge) return true;
            Next();
            double r = 0;
            if (!ParseAdditive(r)) return false;
            switch (op) {
            case Tok::Eq: v = Truth(v == r); break;
            case Tok::Ne: v = Truth(v != r); break;
            case Tok::Lt: v = Truth(v < r); break;
            case Tok::Gt: v = Truth(v > r); break;
            case Tok::Le: v = Truth(v <= r); break;
            default: v = Truth(v >= r); break;
            }
        }
    }

    bool ParseAdditive(double& v)
    {
        if (!ParseMod(v)) return false;
        for (;;) {
            const Tok op = Peek().kind;
            if (op != Tok::Plus && op != Tok::Minus) return true;
            Next();
            double r = 0;
            if (!ParseMod(r) || !Check(op == Tok::Plus ? v + r : v - r, v)) return false;
        }
    }

    // \ and mod work on whole numbers: both operands are rounded half to even
    // first, and the quotient is truncated toward zero, the remainder takes the
    // sign of the dividend.
    bool IntegerOp(Tok op, double a, double b, double& out)
    {
        if (!live_) {
            out = 0;
            return true;
        }
        const char* name = op == Tok::Mod ? "mod" : "\\";
        std::int64_t x = 0, y = 0;
        if (!Whole(a, x, name) || !Whole(b, y, name)) return false;
        if (y == 0) return Fail(QStringLiteral("division by zero"));
        // The one quotient that does not fit: 2^63 overflows, and in C++ the remainder is
        // undefined for this pair too.
        if (x == INT64_MIN && y == -1) return Fail(QStringLiteral("operand of %1 is too large").arg(QLatin1String(name)));
        out = static_cast<double>(op == Tok::Mod ? x % y : x / y);
        return true;
    }

    bool ParseMod(double& v)
    {
        if (!ParseIntDiv(v)) return false;
        while (Accept(Tok::Mod)) {
            double r = 0;
            if (!ParseIntDiv(r) || !IntegerOp(Tok::Mod, v, r, v)) return false;
        }
        return true;
    }

    bool ParseIntDiv(double& v)
    {
        if (!ParseMultiplicative(v)) return false;
        while (Accept(Tok::Backslash)) {
            double r = 0;
            if (!ParseMultiplicative(r) || !IntegerOp(Tok::Backslash, v, r, v)) return false;
        }
        return true;
    }

    bool ParseMultiplicative(double& v)
    {
        if (!ParseUnary(v)) return false;
        for (;;) {
            const Tok op = Peek().kind;
            if (op != Tok::Star && op != Tok::Slash) return true;
            Next();
            double r = 0;
            if (!ParseUnary(r)) return false;
            // Asked only in a live branch, so iif(1,2,1/0) gives 2; in the dead one Check discards
            // the quotient.
            if (op == Tok::Slash && live_ && r == 0) return Fail(QStringLiteral("division by zero"));
            if (!Check(op == Tok::Star ? v * r : v / r, v)) return false;
        }
    }

    // Unary minus binds looser than ^, so -2^2 is -4.
    bool ParseUnary(double& v)
    {
        const Tok op = Peek().kind;
        if (op != Tok::Minus && op != Tok::Plus) return ParsePower(v);
        Next();
        DepthGuard g(depth_);
        if (TooDeep() || !ParseUnary(v)) return false;
        if (op == Tok::Minus) v = -v;
        return true;
    }

    // ^ is left-associative (2^3^2 is 64); its right operand may carry a sign (2^-1).
    bool ParsePower(double& v)
    {
        if (!ParsePrimary(v)) return false;
        while (Accept(Tok::Caret)) {
            double r = 0;
            // A power without a real result, such as (-8)^0.5, comes back as NaN and is refused by
            // Check.
            if (!ParseSignedPrimary(r) || !Check(std::pow(v, r), v)) return false;
        }
        return true;
    }

    // Used for the right side of ^ in place of ParseUnary, which would take the next ^ along:
    // 2^-1^2 is (2^-1)^2, that is 0.25, not 0.5.
    bool ParseSignedPrimary(double& v)
    {
        const Tok op = Peek().kind;
        if (op != Tok::Minus && op != Tok::Plus) return ParsePrimary(v);
        Next();
        DepthGuard g(depth_);
        if (TooDeep() || !ParseSignedPrimary(v)) return false;
        if (op == Tok::Minus) v = -v;
        return true;
    }

    bool ParsePrimary(double& v)
    {
        // When the formula ends too early this is the End token, so "2+" reports 'end of formula'
        // at position 3.
        const Token t = Next();
        switch (t.kind) {
        case Tok::Number: v = t.number; return true;
        case Tok::LParen: {
            DepthGuard g(depth_);
            return !TooDeep() && ParseXor(v) && Expect(Tok::RParen, "')'");
        }
        case Tok::FnIif:
        case Tok::FnRound:
        case Tok::FnInt:
        case Tok::FnFix:
        case Tok::FnAbs:
        case Tok::FnSgn: {
            DepthGuard g(depth_);
            return !TooDeep() && ParseCall(t, v);
        }
        default:
            return Fail(
                QStringLiteral("expected a number, '(' or a function at position %1, found '%2'").arg(t.pos + 1).arg(t.text));
        }
    }

    bool ParseCall(const Token& fn, double& v)
    {
        if (!Expect(Tok::LParen, "'(' after the function name")) return false;

        if (fn.kind == Tok::FnIif) {
            double cond = 0, a = 0, b = 0;
            if (!ParseXor(cond) || !Expect(Tok::Comma, "','")) return false;
            // Saved because an iif can stand inside a branch not taken: there both of its branches
            // stay dead, whatever the condition. It is restored before the closing bracket is
            // read.
            const bool outerLive = live_;
            const bool takeFirst = cond != 0;
            live_ = outerLive && takeFirst;
            const bool okA = ParseXor(a) && Expect(Tok::Comma, "','");
            live_ = outerLive && !takeFirst;
            const bool okB = okA && ParseXor(b);
            live_ = outerLive;
            if (!okB || !Expect(Tok::RParen, "')'")) return false;
            v = takeFirst ? a : b;
            return Check(v, v);
        }

        double x = 0;
        if (!ParseXor(x)) return false;
        if (fn.kind == Tok::FnRound) {
            // Without a second argument the rounding is to whole numbers: round(2.5) is 2.
            double places = 0;
            if (Accept(Tok::Comma) && !ParseXor(places)) return false;
            if (!Expect(Tok::RParen, "')'")) return false;
            if (!live_) {
                v = 0;
                return true;
            }
            if (!std::isfinite(places)) return Fail(QStringLiteral("round: invalid number of decimals"));
            // The number of places is itself rounded half to even, so 1.5 counts as 2 and -0.4 as
            // 0, which passes the test below.
            const double n = RoundWholeHalfEven(places);
            if (n < 0) return Fail(QStringLiteral("round: negative number of decimals"));
            // Beyond about 340 places no double has digits left to round.
            return Check(RoundDecimalHalfEven(x, n > 400 ? 400 : static_cast<int>(n)), v);
        }

        if (!Expect(Tok::RParen, "')'")) return false;
        switch (fn.kind) {
        // int goes down and fix toward zero: int(-2.5) is -3, fix(-2.5) is -2.
        case Tok::FnInt: return Check(std::floor(x), v);
        case Tok::FnFix: return Check(std::trunc(x), v);
        case Tok::FnAbs: return Check(std::fabs(x), v);
        default: return Check(x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0, v);
        }
    }

    const QString& src_;
    std::vector<Token> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    bool live_ = true;
    QString error_;
};

} // namespace

std::optional<double> EvalFormula(const QString& expr, QString* error)
{
    if (expr.size() > kMaxLength) {
        if (error) *error = QStringLiteral("formula is longer than %1 characters").arg(kMaxLength);
        return std::nullopt;
    }
    if (expr.trimmed().isEmpty()) {
        if (error) *error = QStringLiteral("formula is empty");
        return std::nullopt;
    }
    return Evaluator(expr).Run(error);
}

// Valid means that it can be computed: 1/0 is well formed but not valid, while iif(1,2,1/0) is.
bool IsValidFormula(const QString& expr) { return EvalFormula(expr).has_value(); }

} // namespace qv::rules
