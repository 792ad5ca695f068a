#pragma once
// What the member screen decides: reading a member, the save checks in their order with the
// message and field each one names, and the save of the member with its counter and special
// dates in one transaction, the picture copies following the commit.
#include "core/Db.h"
#include "customers/SpecialDatesLogic.h"

#include <QString>
#include <utility>
#include <vector>

namespace qv::customers {

struct MemberInput {
    // Column and value of every field the screen shows; an empty text is stored as Null.
    std::vector<std::pair<QString, Value>> fields;
    // The card number as typed, taken only when the user changed the box (the box shows the
    // stored number masked to its last four digits).
    bool cardNumberEdited = false;
    QString cardNumber;
    // The pictures' file names now shown, and the file each was chosen from (empty when the
    // name was not chosen anew).
    QString picture[2];
    QString pictureSource[2];
    std::vector<SpecialDateRow> specialDates;
    // A special-date kind chosen in the entry lists without its month or day.
    bool specialDateIncomplete = false;
    // The number the screen proposed from the counter, if it did.
    QString proposedNumber;

    Value Field(const QString& column) const;
    void Set(const QString& column, const Value& v);
};

class MntCustLogic {
public:
    // The save checks; each names its message and the field that takes the focus.
    enum class Check {
        Ok,
        NoName,
        NumberTaken,
        ExpiryLength,
        ExpiryMonth,
        ExpiryNotNumeric,
        SpecialDateIncomplete,
        CardNotSealed
    };
    enum class SaveOutcome { Saved, Refused, Changed, Failed };

    // 0 or -1 for a new member.
    bool Load(long custId);
    bool IsNew() const { return custId_ <= 0; }
    long CustId() const { return custId_; }
    // The stored row's field; Empty for a new member.
    Value Field(const QString& column) const;
    // The card number as the screen shows it: masked to its last four digits.
    QString ShownCardNumber() const;
    // The stored card is sealed with a key this database's folder does not hold: the screen
    // says so in the empty box, and a save that leaves the box alone keeps the card.
    bool CardUnreadable() const;

    Check Validate(const MemberInput& in) const;
    // The message of a check (text, style, title) as the user sees it.
    void ShowCheck(Check check) const;
    // Validates (telling the user), then writes. Saved: the row is read again and CustId()
    // holds the key. Changed: another workstation changed or deleted the member since it was
    // read (told; the row is read again). Refused and Failed leave everything unwritten.
    SaveOutcome Save(MemberInput& in);

    // The columns the screen may write (every column but the key, the audit columns, the
    // upload flag and the columns the program keeps).
    static const QStringList& Columns();

private:
    bool WriteRow(MemberInput& in, long& key, bool& changed);
    // The stored member differs from the one read only in columns not in `written`; `stamp`
    // receives its stamp now.
    bool OnlyOtherColumnsChanged(const QStringList& written, long key, Value& stamp) const;

    long custId_ = 0;
    Recordset row_;
    // The member's special dates as they were read with the row.
    std::vector<SpecialDateRow> readDates_;
};

} // namespace qv::customers
