#pragma once
// The booking reply of the web reservation service, read strictly. The reply comes from
// outside, so it is bounded (size, lines, field lengths) and every field is parsed to its
// type before anything is written. A record that does not read is refused alone, with its
// text and the reason, so that one bad booking on the service never stops every later one;
// a reply that is not whole (cut off inside a block, a block left open) is refused as a whole.
//
// Lines end in CR LF; a block starts with a line "<IBOOK>" or "<ANSWER>" and ends with
// "</IBOOK>" or "</ANSWER>"; inside, one record per line with fields joined by "!~@". Lines
// outside blocks are ignored. A booking record has 18 fields, an answer 2.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

namespace qv::comms {

inline constexpr const char* kFieldSeparator = "!~@";

struct IBookRecord {
    qint64 ibookingId = 0;     // the service's booking number (0: the record is skipped)
    qint64 localBookingId = 0; // this system's number, 0 when the booking has none
    QDate calendarDate;
    QTime scheduleTime;
    qint64 serviceItemId = 0;
    std::optional<QDateTime> bookDate; // when the guest booked
    QString ibookStatus;
    QString icustId; // digits, empty without a web customer
    QString custName;
    QString email;
    QString title;
    QString phone;
    QString origin; // "I" made on the web, "P" made on this system; anything else is ignored
    std::optional<int> covers;
    bool cancelled = false;
    bool deleted = false;
    std::optional<QDateTime> cancelDate;
};

struct AnswerRecord {
    qint64 ibookingId = 0;
    QString answer; // "<br>" already turned into CR LF
};

// A record refused by the reader: its line number (1-based), its text as it came (cut to
// kMaxRefusedText characters) and why.
struct RefusedRecord {
    int line = 0;
    QString text;
    QString why;
};

struct ReplyBlock {
    enum class Kind { IBook, Answer } kind = Kind::IBook;
    std::vector<IBookRecord> bookings;
    std::vector<AnswerRecord> answers;
};

class DownloadReply {
public:
    enum class Outcome {
        Records,   // blocks to apply (possibly empty ones)
        Error,     // "ERROR" in the reply: message is the reply (shortened)
        Message,   // "<MESSAGE>": message is the service's notice
        NoBlocks,  // neither "<IBOOK>" nor "<ANSWER>"
        Empty,     // nothing came
        Malformed, // refused whole: message says what, line is the line number (1-based)
    };

    static constexpr qsizetype kMaxReplyBytes = 4 * 1024 * 1024;
    static constexpr int kMaxLines = 50000;
    static constexpr int kMaxShownChars = 2000; // of an "ERROR" reply shown to the user
    static constexpr int kMaxRefusedText = 1000; // of a refused record kept for the sync log

    static DownloadReply Parse(const QByteArray& reply);

    Outcome outcome() const { return outcome_; }
    const QString& message() const { return message_; }
    int line() const { return line_; }
    const std::vector<ReplyBlock>& blocks() const { return blocks_; }
    // The records of the blocks that were refused, in reply order (Records only).
    const std::vector<RefusedRecord>& refused() const { return refused_; }

private:
    Outcome outcome_ = Outcome::Empty;
    QString message_;
    int line_ = 0;
    std::vector<ReplyBlock> blocks_;
    std::vector<RefusedRecord> refused_;
};

// The text after the first "<MESSAGE>" to the end, trimmed; nullopt without the tag.
std::optional<QString> TextAfterMessageTag(const QString& reply);

// Field readers of the exchange formats; nullopt when the text is not of the form.
std::optional<QDate> ParseYyyymmdd(const QString& text);
std::optional<QTime> ParseHhmm(const QString& text); // "1930", "930", "0"; empty and "2400" are midnight
std::optional<QDateTime> ParseWireDateTime(const QString& text);

} // namespace qv::comms
