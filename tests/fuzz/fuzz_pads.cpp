// The number pad (quantities, counts, codes, passwords) and the amount pad of the payments, as
// key sequences, and the readers of the numbers they and the typed quantity boxes hand on.
// Whatever the keys, the entry keeps the pad's limits; what OK accepts reads as a number the
// caller can book; a typed text reads as a finite number.
//
// Input: the first byte picks the pad or the readers; the rest are the pad's limits and keys,
// or the text read.
#include "FuzzSupport.h"

#include "core/NumberPadLogic.h"
#include "inventory/InvReceiveLogic.h"
#include "payment/AmtPadLogic.h"
#include "rules/CheckLines.h"

#include <algorithm>
#include <cmath>

using qv::NumberPadLogic;
using qv::payment::AmtPadLogic;

namespace {

// The entry keeps the limits it was given after every key.
void CheckEntry(const NumberPadLogic& pad)
{
    const QString& e = pad.Entry();
    // The limit is on what is typed; the sign key writes the negated number plainly (".3" becomes
    // "-0.3"), so only the digits are held to it.
    qvfuzz::Require(std::count_if(e.begin(), e.end(), [](QChar c) { return c.isDigit(); }) <= pad.MaxLength,
                    "more digits than the pad allows");
    const qsizetype point = e.indexOf(u'.');
    qvfuzz::Require(pad.AllowDecimal || point < 0, "a point typed on a pad without decimals");
    qvfuzz::Require(point < 0 || e.indexOf(u'.', point + 1) < 0, "two points");
    if (point >= 0) qvfuzz::Require(e.size() - point - 1 <= pad.MaxDecimal, "more decimals than the pad allows");
    qvfuzz::Require(e.lastIndexOf(u'-') <= 0, "a minus inside the number");
    qvfuzz::Require(pad.AllowNegative || !e.startsWith(u'-'), "a minus on a pad without negatives");
    qvfuzz::Require(std::isfinite(NumberPadLogic::LeadingValue(e)), "an entry that reads as no finite number");
    qvfuzz::Require(pad.Display() == (pad.Password ? QString(e.size(), u'*') : e), "the display shows another entry");
}

// Runs keys on the pad until it closes; true when OK accepted the entry.
bool Type(NumberPadLogic& pad, qvfuzz::Input& in)
{
    pad.Load();
    while (!in.AtEnd()) {
        const auto outcome = pad.Press(in.Byte() % 16);
        CheckEntry(pad);
        if (outcome == NumberPadLogic::Outcome::Accepted) {
            const double v = NumberPadLogic::LeadingValue(pad.Entry());
            qvfuzz::Require(pad.AllowZero || v != 0.0, "a zero accepted on a pad that refuses it");
            qvfuzz::Require(pad.AllowEmpty || !pad.Entry().isEmpty(), "an empty entry accepted");
            return true;
        }
        if (outcome == NumberPadLogic::Outcome::Cancelled) return false;
        if (outcome == NumberPadLogic::Outcome::Refused) qvfuzz::Require(pad.RefusalTextId() != 0, "a refusal without a text");
    }
    return false;
}

// The staff at the number pad: types the input's keys on a pad with the caller's limits.
class PadUser : public qvfuzz::Unattended {
public:
    explicit PadUser(qvfuzz::Input& in) : in_(in) {}
    bool NumPadEntry(const NumPadRequest& r, QString& entered) override
    {
        NumberPadLogic pad;
        pad.MaxLength = r.maxLength;
        pad.MaxDecimal = r.maxDecimal;
        pad.AllowDecimal = r.allowDecimal;
        pad.AllowZero = r.allowZero;
        pad.AllowNegative = r.allowNegative;
        pad.AllowEmpty = r.allowEmpty;
        pad.Password = r.password;
        if (!Type(pad, in_)) return false;
        entered = pad.Entry();
        return true;
    }

private:
    qvfuzz::Input& in_;
};

void NumberPad(qvfuzz::Input& in)
{
    NumberPadLogic pad;
    const uint8_t flags = in.Byte();
    pad.AllowDecimal = flags & 1;
    pad.AllowZero = flags & 2;
    pad.AllowNegative = flags & 4;
    pad.AllowEmpty = flags & 8;
    pad.Password = flags & 16;
    pad.MaxLength = in.Byte() % 30;
    pad.MaxDecimal = in.Byte() % 6;
    Type(pad, in);
}

void QuantityPad(qvfuzz::Input& in)
{
    PadUser user(in);
    qv::SetUserInteraction(&user);
    const double q = qv::rules::AskQuantity(QStringLiteral("Soup"));
    qv::SetUserInteraction(&qvfuzz::User());
    qvfuzz::Require(q == -1 || (std::isfinite(q) && q > 0 && q < 10000), "a quantity the line cannot take");
}

void AmountPad(qvfuzz::Input& in)
{
    // A preset a check can owe: up to a million, four decimals.
    const int64_t raw = (static_cast<int64_t>(in.Number(0)) << 16 | in.Number(0)) % 10000000000LL;
    const qv::Currency preset = qv::Currency::fromRaw(in.Flag() ? -raw : raw);
    AmtPadLogic pad(preset, in.Flag());
    bool first = true;
    while (!in.AtEnd()) {
        const int key = in.Byte() % AmtPadLogic::kKeyCount;
        const bool done = pad.Press(key);
        if (key == AmtPadLogic::kOk) {
            qvfuzz::Require(done && !pad.CancelForm(), "OK did not close the pad");
            qvfuzz::Require(pad.AmountEntered() == AmtPadLogic::ReadAmount(pad.Display()), "OK took another amount than shown");
            if (first) qvfuzz::Require(pad.AmountEntered() == preset, "OK at once did not take the preset");
            if (!pad.AllowNegative() && !first)
                qvfuzz::Require(pad.AmountEntered() >= qv::Currency(), "a negative amount on a pad without negatives");
            return;
        }
        if (key == AmtPadLogic::kCancel) {
            qvfuzz::Require(done && pad.CancelForm(), "Cancel did not cancel");
            return;
        }
        qvfuzz::Require(!done, "a key other than OK or Cancel closed the pad");
        first = false;
    }
}

void Readers(qvfuzz::Input& in)
{
    const QString text = QString::fromUtf8(in.Rest());
    // The pad's own reader only ever sees the pad's entry, whose length the caller limits (the
    // pad checks above hold it finite); a typed text of hundreds of digits may read as infinite,
    // but its negation still reads as the negated number.
    const double v = NumberPadLogic::LeadingValue(text);
    const QString negated = NumberPadLogic::Negated(text);
    qvfuzz::Require(NumberPadLogic::LeadingValue(negated) == -v || (v == 0 && NumberPadLogic::LeadingValue(negated) == 0),
                    "the negated text reads as another number");
    const qv::Currency amount = AmtPadLogic::ReadAmount(text);
    qvfuzz::Require(AmtPadLogic::ReadAmount(amount.toString()) == amount, "an amount read back reads otherwise");
    const double quantity = inventory::InvReceiveLogic::Quantity(text);
    qvfuzz::Require(std::isfinite(quantity), "a typed quantity that is not finite");
    inventory::InvReceiveLogic::QuantityText(text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::OpenScratchDatabases(); // the prompts' texts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Input in(data, size);
    switch (in.Byte() % 4) {
    case 0: NumberPad(in); break;
    case 1: QuantityPad(in); break;
    case 2: AmountPad(in); break;
    default: Readers(in); break;
    }
    return 0;
}
