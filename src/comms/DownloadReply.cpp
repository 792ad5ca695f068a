/*
 * Turns the bytes of a reply into blocks of booking and answer records, or into an outcome saying
 * why there are none. Parse first sorts out replies that are too large, empty, an error, a message
 * or without blocks, then walks the lines and passes each record to ReadBooking or ReadAnswer.
 * Faults have two levels: a bad record is set aside with its reason while the rest is kept, but
 * broken block structure discards everything read so far. The small readers report a bad value by
 * an empty optional or a Refusal, never by an exception of their own.
 */
#include "comms/DownloadReply.h"

#include <QRegularExpression>
#include <QStringList>

namespace qv::comms {

namespace {

constexpr int kBookingFields = 18;
constexpr int kAnswerFields = 2;
// Fifteen digits fit a qint64 with room to spare, so the conversions below cannot overflow.
constexpr int kMaxNumberDigits = 15;
constexpr int kMaxShortText = 20;  // statuses, flags, origin
constexpr int kMaxNameText = 100;  // names, titles, phones
constexpr int kMaxEmailText = 254;
constexpr int kMaxAnswerText = 4000;

// Accepts only 0 to 9, so signs, spaces and the digits of other scripts fail, and so does an empty
// text.
bool AllDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool HasControl(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// Reads an unsigned number; "-5", " 5" and anything of 16 digits give nullopt. emptyIsZero
// separates fields that may be left out from those that must be there.
std::optional<qint64> Number(const QString& s, bool emptyIsZero)
{
    if (s.isEmpty()) return emptyIsZero ? std::optional<qint64>(0) : std::nullopt;
    if (!AllDigits(s) || s.size() > kMaxNumberDigits) return std::nullopt;
    return s.toLongLong();
}

// Why a record was refused; empty when it was read.
struct Refusal {
    QString why;
    // True means refused, so callers return at once on a true result.
    explicit operator bool() const { return !why.isEmpty(); }
};

// The reason names the field and the limit but not the value; out is left alone on a refusal.
Refusal Text(const QString& value, int maxLength, const char* name, QString& out)
{
    if (value.size() > maxLength) return {QStringLiteral("%1 longer than %2 characters").arg(QLatin1String(name)).arg(maxLength)};
    if (HasControl(value)) return {QStringLiteral("%1 holds a control character").arg(QLatin1String(name))};
    out = value;
    return {};
}

// Only a capital Y sets the flag. Empty counts as N, and anything else, "y" included, refuses the
// record.
Refusal Flag(const QString& value, const char* name, bool& out)
{
    if (value == u"Y") out = true;
    else if (value.isEmpty() || value == u"N") out = false;
    else return {QStringLiteral("%1 is not Y or N").arg(QLatin1String(name))};
    return {};
}

// Checks the fields in order and stops at the first bad one. The record may then be half filled,
// so the caller must drop it, as Parse does.
Refusal ReadBooking(const QStringList& f, IBookRecord& r)
{
    // The count must match exactly: a separator inside a text would shift every later field into
    // the wrong place.
    if (f.size() != kBookingFields)
        return {QStringLiteral("a booking has %1 fields, not %2").arg(kBookingFields).arg(f.size())};
    const auto ibooking = Number(f[0], false);
    if (!ibooking) return {QStringLiteral("web booking number")};
    r.ibookingId = *ibooking;
    // An empty field becomes 0, which DownloadApplier takes as no local booking.
    const auto local = Number(f[1], true);
    if (!local) return {QStringLiteral("local booking number")};
    r.localBookingId = *local;
    const auto date = ParseYyyymmdd(f[2]);
    if (!date) return {QStringLiteral("booking date")};
    r.calendarDate = *date;
    const auto time = ParseHhmm(f[3]);
    if (!time) return {QStringLiteral("booking time")};
    r.scheduleTime = *time;
    const auto item = Number(f[4], false);
    if (!item) return {QStringLiteral("meal period")};
    r.serviceItemId = *item;
    // A blank field leaves the time unset; one that is filled but unreadable refuses the record.
    if (!f[5].trimmed().isEmpty()) {
        r.bookDate = ParseWireDateTime(f[5]);
        if (!r.bookDate) return {QStringLiteral("booked time")};
    }
    if (auto e = Text(f[6], kMaxShortText, "web status", r.ibookStatus)) return e;
    // Field 8 is checked like the others, but its value is not kept.
    QString unused;
    if (auto e = Text(f[7], kMaxNameText, "field 8", unused)) return e;
    // Stays text so that empty can mean no web customer; the digit limit lets DownloadApplier
    // convert it later without overflow.
    if (!f[8].isEmpty() && (!AllDigits(f[8]) || f[8].size() > kMaxNumberDigits)) return {QStringLiteral("web customer number")};
    r.icustId = f[8];
    if (auto e = Text(f[9], kMaxNameText, "guest name", r.custName)) return e;
    if (auto e = Text(f[10], kMaxEmailText, "e-mail", r.email)) return e;
    if (auto e = Text(f[11], kMaxNameText, "title", r.title)) return e;
    if (auto e = Text(f[12], kMaxNameText, "telephone", r.phone)) return e;
    if (auto e = Text(f[13], kMaxShortText, "origin", r.origin)) return e;
    // Empty leaves the covers unset, which differs from a 0 that was sent.
    if (!f[14].isEmpty()) {
        const auto covers = Number(f[14], false);
        if (!covers || *covers > 9999) return {QStringLiteral("covers")};
        r.covers = static_cast<int>(*covers);
    }
    if (auto e = Flag(f[15], "cancelled flag", r.cancelled)) return e;
    if (auto e = Flag(f[16], "deleted flag", r.deleted)) return e;
    if (!f[17].trimmed().isEmpty()) {
        r.cancelDate = ParseWireDateTime(f[17]);
        if (!r.cancelDate) return {QStringLiteral("cancellation date")};
    }
    return {};
}

Refusal ReadAnswer(const QStringList& f, AnswerRecord& r)
{
    if (f.size() != kAnswerFields) return {QStringLiteral("an answer has %1 fields, not %2").arg(kAnswerFields).arg(f.size())};
    const auto ibooking = Number(f[0], false);
    if (!ibooking) return {QStringLiteral("web booking number")};
    r.ibookingId = *ibooking;
    // Both checks must precede the replacement below, since the line breaks it inserts are control
    // characters themselves. It puts two characters for four, so the answer cannot outgrow the
    // limit.
    if (f[1].size() > kMaxAnswerText) return {QStringLiteral("answer longer than %1 characters").arg(kMaxAnswerText)};
    if (HasControl(f[1])) return {QStringLiteral("answer holds a control character")};
    r.answer = QString(f[1]).replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    return {};
}

} // namespace

std::optional<QDate> ParseYyyymmdd(const QString& text)
{
    if (text.size() != 8 || !AllDigits(text)) return std::nullopt;
    // QDate rejects days that do not exist, such as 20240230.
    const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

// Leading zeros may be missing: "930" gives 930 / 100 = 9 and 930 % 100 = 30, so 09:30, and "5"
// gives 00:05. Empty means midnight, while "975" fails on its 75 minutes.
std::optional<QTime> ParseHhmm(const QString& text)
{
    if (text.isEmpty()) return QTime(0, 0);
    if (text.size() > 4 || !AllDigits(text)) return std::nullopt;
    const int v = text.toInt();
    // The exchange writes midnight as 2400 (hour 24 is the hour after midnight, as 12 AM);
    // refusing it would refuse every reply that carries such a booking, at every sync.
    const int hour = v / 100 == 24 ? 0 : v / 100;
    const QTime t(hour, v % 100);
    if (!t.isValid()) return std::nullopt;
    return t;
}

// Takes a run of digits or a date with separators. A blank text gives nullopt, so callers for whom
// blank is allowed test for it first.
std::optional<QDateTime> ParseWireDateTime(const QString& text)
{
    const QString s = text.trimmed();
    if (s.size() > 30) return std::nullopt;
    if (AllDigits(s)) {
        // Date alone, with hhmm, or with hhmmss: "202403151830" is 15 March 2024, 18:30. A date
        // alone gets midnight.
        if (s.size() != 8 && s.size() != 12 && s.size() != 14) return std::nullopt;
        const auto d = ParseYyyymmdd(s.left(8));
        if (!d) return std::nullopt;
        QTime t(0, 0);
        if (s.size() >= 12) t = QTime(s.mid(8, 2).toInt(), s.mid(10, 2).toInt(), s.size() == 14 ? s.mid(12, 2).toInt() : 0);
        if (!t.isValid()) return std::nullopt;
        return QDateTime(*d, t);
    }
    // yyyy-mm-dd or yyyy/mm/dd, optionally a time hh:mm[:ss] with an optional AM/PM marker.
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp][Mm]))?)?$)"));
    const auto m = re.match(s);
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that did not match are empty and convert to 0, so a date without a time becomes
    // midnight.
    int hour = m.captured(4).toInt();
    const QString ampm = m.captured(7).toUpper();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 before PM adds its 12: 12 AM is 0, 12 PM is 12 and 3 PM is
        // 15.
        hour = (hour % 12) + (ampm == u"PM" ? 12 : 0);
    }
    const QTime t(hour, m.captured(5).toInt(), m.captured(6).toInt());
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return QDateTime(d, t);
}

// A tag with nothing after it gives an empty text, not nullopt, so Parse still reports a message.
std::optional<QString> TextAfterMessageTag(const QString& reply)
{
    static const QString tag = QStringLiteral("<MESSAGE>");
    const qsizetype at = reply.indexOf(tag);
    if (at < 0) return std::nullopt;
    return reply.mid(at + tag.size()).trimmed();
}

// The first check that applies decides the outcome, so their order matters: a reply holding both
// ERROR and a message tag comes back as Error.
DownloadReply DownloadReply::Parse(const QByteArray& bytes)
{
    DownloadReply r;
    // Tested on the raw bytes, before the decoding makes a second copy of them.
    if (bytes.size() > kMaxReplyBytes) {
        r.outcome_ = Outcome::Malformed;
        r.message_ = QStringLiteral("the reply is larger than %1 bytes").arg(kMaxReplyBytes);
        return r;
    }
    const QString reply = QString::fromUtf8(bytes);
    if (reply.trimmed().isEmpty()) return r; // Empty
    if (reply.contains(QStringLiteral("ERROR"))) {
        r.outcome_ = Outcome::Error;
        r.message_ = reply.left(kMaxShownChars).trimmed();
        return r;
    }
    if (auto m = TextAfterMessageTag(reply)) {
        r.outcome_ = Outcome::Message;
        r.message_ = m->left(kMaxShownChars);
        return r;
    }
    if (!reply.contains(QStringLiteral("<IBOOK>")) && !reply.contains(QStringLiteral("<ANSWER>"))) {
        r.outcome_ = Outcome::NoBlocks;
        return r;
    }

    QStringList lines = reply.split(u'\n');
    if (lines.size() > kMaxLines) {
        r.outcome_ = Outcome::Malformed;
        r.message_ = QStringLiteral("the reply has more than %1 lines").arg(kMaxLines);
        return r;
    }
    const QString sep = QString::fromLatin1(kFieldSeparator);
    // Points into blocks_, which grows only while this is null; adding a block with one still open
    // could leave it dangling.
    ReplyBlock* open = nullptr;
    QString closing;
    // Refuses the whole reply. The records already read are dropped too, so no caller can take
    // part of a broken reply for all of it.
    auto refuse = [&r](int line, const QString& why) {
        r.outcome_ = Outcome::Malformed;
        r.line_ = line;
        r.message_ = why;
        r.blocks_.clear();
        r.refused_.clear();
        return r;
    };
    // Sets one record aside with its line number, counted from 1, and a shortened text;
    // DownloadApplier writes these to the sync log.
    auto refuseRecord = [&r](int line, const QString& text, const QString& why) {
        r.refused_.push_back({line, text.left(kMaxRefusedText), why});
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines may end in CRLF or LF; a carriage return left on would keep the tags from
        // matching.
        if (line.endsWith(u'\r')) line.chop(1);
        if (!open) {
            if (line == u"<IBOOK>" || line == u"<ANSWER>") {
                r.blocks_.emplace_back();
                open = &r.blocks_.back();
                open->kind = line == u"<IBOOK>" ? ReplyBlock::Kind::IBook : ReplyBlock::Kind::Answer;
                closing = open->kind == ReplyBlock::Kind::IBook ? QStringLiteral("</IBOOK>") : QStringLiteral("</ANSWER>");
            }
            continue; // text outside the blocks is the service's own
        }
        if (line == closing) {
            open = nullptr;
            continue;
        }
        // A lone tag other than the expected closing one, such as <ANSWER> before </IBOOK>. The
        // separator test keeps a record that happens to start with < and end with > from being
        // taken for a tag.
        if (line.startsWith(u'<') && line.endsWith(u'>') && !line.contains(sep)) return refuse(i + 1, QStringLiteral("a block is not closed"));
        if (line.isEmpty()) {
            refuseRecord(i + 1, line, QStringLiteral("an empty line"));
            continue;
        }
        const QStringList fields = line.split(sep);
        if (open->kind == ReplyBlock::Kind::IBook) {
            IBookRecord rec;
            if (auto e = ReadBooking(fields, rec)) refuseRecord(i + 1, line, e.why);
            else open->bookings.push_back(std::move(rec));
        } else {
            AnswerRecord rec;
            if (auto e = ReadAnswer(fields, rec)) refuseRecord(i + 1, line, e.why);
            else open->answers.push_back(std::move(rec));
        }
    }
    // A block still open at the end means the reply was cut off on its way.
    if (open) return refuse(lines.size(), QStringLiteral("the reply ends inside a block"));
    // Set even when every record was refused, so that the refusals still reach the log.
    r.outcome_ = Outcome::Records;
    return r;
}

} // namespace qv::comms
