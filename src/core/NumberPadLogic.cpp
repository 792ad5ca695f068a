/*
 * Builds the text typed on a number pad key by key and judges it when OK is pressed. Press hands a
 * key to the helper that changes the entry or leaves it alone, and reports the outcome; a refused
 * OK also sets a message number and style. The entry stays text throughout, and ReadLeading splits
 * it when its value or sign matters. Load must run before the first key, since the length limit
 * starts at zero and would turn digits away.
 */
#include "core/NumberPadLogic.h"

#include "core/UserInteraction.h"

namespace qv {

namespace {

// Sign, integer digits and fraction digits of the number a text starts with.
struct LeadingNumber {
    bool negative = false;
    QString whole;
    QString fraction;
    // No digits at all counts as zero too, because the loop then finds nothing to object to: "",
    // "-" and "." are zero.
    bool isZero() const
    {
        for (QChar c : whole + fraction)
            if (c != u'0') return false;
        return true;
    }
};

// Reading stops at the first character that does not fit, without an error. Either digit run may
// come out empty, as in ".5" or "5.", so callers fill in the missing zero.
LeadingNumber ReadLeading(const QString& text)
{
    LeadingNumber n;
    int i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        n.negative = text[i] == u'-';
        ++i;
    }
    while (i < text.size() && text[i].isDigit()) n.whole += text[i++];
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit()) n.fraction += text[i++];
    }
    return n;
}

} // namespace

void NumberPadLogic::Load()
{
    entry_.clear();
    refusalTextId_ = refusalStyle_ = 0;
    if (MaxLength <= 0) MaxLength = kDefaultMaxLength;
    // With decimals allowed, a limit of 0 becomes 2; without them the limit is left as it is,
    // since no point can be typed.
    if (AllowDecimal && MaxDecimal <= 0) MaxDecimal = kDefaultMaxDecimal;
}

NumberPadLogic::Outcome NumberPadLogic::Press(int key)
{
    // Cleared at each key, so a refusal's message lasts only until the next press.
    refusalTextId_ = refusalStyle_ = 0;
    switch (key) {
    case Key7: return AppendDigit(u'7');
    case Key8: return AppendDigit(u'8');
    case Key9: return AppendDigit(u'9');
    case Key4: return AppendDigit(u'4');
    case Key5: return AppendDigit(u'5');
    case Key6: return AppendDigit(u'6');
    case Key1: return AppendDigit(u'1');
    case Key2: return AppendDigit(u'2');
    case Key3: return AppendDigit(u'3');
    case Key0: return AppendDigit(u'0');
    case KeyPointOrClear:
        if (AllowDecimal) return AppendPoint();
        entry_.clear();
        return Outcome::Changed;
    case KeyOk:
        // An empty entry reads as zero, so without AllowZero it gets the zero message.
        if (!AllowZero && LeadingValue(entry_) == 0.0) {
            refusalTextId_ = 3674;
            refusalStyle_ = vbExclamation;
            return Outcome::Refused;
        }
        if (!AllowEmpty && entry_.isEmpty()) {
            refusalTextId_ = 3669;
            refusalStyle_ = vbInformation;
            return Outcome::Refused;
        }
        return Outcome::Accepted;
    case KeyCancel: return Outcome::Cancelled;
    case KeyDel:
        if (entry_.isEmpty()) return Outcome::Ignored;
        entry_.chop(1);
        return Outcome::Changed;
    case KeySign:
        if (!AllowNegative) return Outcome::Ignored;
        return ToggleSign();
    default: return Outcome::Ignored;
    }
}

NumberPadLogic::Outcome NumberPadLogic::AppendDigit(QChar digit)
{
    const QString next = entry_ + digit;
    if (AllowDecimal) {
        const int point = next.indexOf(u'.');
        // Counts the digits behind the point as they would be with the new one: "1.25" and a 0
        // gives 5 - 1 - 1 = 3, over a limit of 2.
        if (point >= 0 && next.size() - point - 1 > MaxDecimal) return Outcome::Ignored;
    }
    // The sign and the point use up length like digits do.
    if (entry_.size() >= MaxLength) return Outcome::Ignored;
    entry_ = next;
    return Outcome::Changed;
}

NumberPadLogic::Outcome NumberPadLogic::AppendPoint()
{
    // One point per number, and none that would not leave room for a decimal digit.
    if (entry_.contains(u'.')) return Outcome::Ignored;
    if (entry_.size() + 1 >= MaxLength) return Outcome::Ignored;
    entry_ += u'.';
    return Outcome::Changed;
}

NumberPadLogic::Outcome NumberPadLogic::ToggleSign()
{
    const LeadingNumber n = ReadLeading(entry_);
    if (!n.isZero()) {
        // Negated writes the number afresh, so "12.50" becomes "-12.5". A zero cannot go this way:
        // it would come back as a bare "0" and lose the sign.
        entry_ = Negated(entry_);
        return Outcome::Changed;
    }
    // Zero or not yet a number: the sign goes in front so the digits typed next are negative,
    // and a second press takes it away again.
    if (entry_.startsWith(u'-')) {
        entry_.remove(0, 1);
    } else {
        if (entry_.size() >= MaxLength) return Outcome::Ignored;
        entry_.prepend(u'-');
    }
    return Outcome::Changed;
}

// A password shows a star for each key taken: nothing before the first, so the pad never
// looks as if something were typed already.
QString NumberPadLogic::Display() const { return Password ? QString(entry_.size(), u'*') : entry_; }

QString NumberPadLogic::FixedCaption(int key) const
{
    switch (key) {
    case Key7: return QStringLiteral("7");
    case Key8: return QStringLiteral("8");
    case Key9: return QStringLiteral("9");
    case Key4: return QStringLiteral("4");
    case Key5: return QStringLiteral("5");
    case Key6: return QStringLiteral("6");
    case Key1: return QStringLiteral("1");
    case Key2: return QStringLiteral("2");
    case Key3: return QStringLiteral("3");
    case Key0: return QStringLiteral("0");
    case KeyPointOrClear: return AllowDecimal ? QStringLiteral(".") : QString();
    case KeySign: return AllowNegative ? QStringLiteral("-") : QString();
    default: return QString();
    }
}

int NumberPadLogic::CaptionTextId(int key) const
{
    if (key == KeyPointOrClear && !AllowDecimal) return 3147;
    if (key == KeyCancel) return 3164;
    if (key == KeyOk) return 13003;
    if (key == KeyDel) return 13012;
    return 0;
}

double NumberPadLogic::LeadingValue(const QString& text)
{
    const LeadingNumber n = ReadLeading(text);
    if (n.isZero()) return 0.0;
    // The zeros at both ends make any split readable: ".5" is read as "0.50" and "5." as "05.0".
    const double v = (QStringLiteral("0") + n.whole + u'.' + n.fraction + u'0').toDouble();
    return n.negative ? -v : v;
}

QString NumberPadLogic::Negated(const QString& text)
{
    LeadingNumber n = ReadLeading(text);
    if (n.isZero()) return QStringLiteral("0");
    while (n.whole.size() > 1 && n.whole.front() == u'0') n.whole.remove(0, 1);
    if (n.whole.isEmpty()) n.whole = QStringLiteral("0");
    while (!n.fraction.isEmpty() && n.fraction.back() == u'0') n.fraction.chop(1);
    // A negative number loses its sign here and a positive one gains it: "-007.10" ends as "7.1".
    QString out = n.negative ? QString() : QStringLiteral("-");
    out += n.whole;
    if (!n.fraction.isEmpty()) out += u'.' + n.fraction;
    return out;
}

} // namespace qv
