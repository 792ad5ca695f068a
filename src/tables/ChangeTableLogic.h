#pragma once
// The change of table (frmChangeTable): the open checks of a source table and of a target
// table side by side; checks are moved one by one in the lists and written only on OK, all
// in one transaction, each only while it is still open on the table it was listed on and
// the target still free.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "core/Currency.h"

namespace qv::tables {

class ChangeTableLogic {
public:
    // One open check as a list shows it.
    struct CheckRow {
        long checkId = 0;
        QString description; // eight lines
        long bookingId = 0;
        long tableId = 0; // the table it was listed on
    };
    // What the description of a check is made of.
    struct CheckInfo {
        QString serial;
        QDateTime created;
        QString guests;
        Currency total;
        QString server;
        QString memberName;    // blank when none
        QString nonMemberName; // blank when none
        QString duration;
    };
    // The eight lines: number, open date, open time, covers, total, server, customer,
    // expected duration (CR LF between them).
    static QString Describe(const CheckInfo& info);
    // The open checks on a table, as the lists show them.
    static std::vector<CheckRow> OpenChecks(long tableId);

    // ---- properties the caller sets before Load ----
    long VenueID = 0;
    long ServiceItemId = 0;
    QDate CalendarDate;
    long FromTableId = 0;

    void Load();
    long SourceTable() const { return sourceTable_; }
    long SourceVenue() const { return sourceVenue_; }
    long TargetTable() const { return targetTable_; }
    long TargetVenue() const { return targetVenue_; }
    const QString& SourceTableName() const { return sourceTableName_; }
    const QString& SourceVenueName() const { return sourceVenueName_; }
    const QString& TargetTableName() const { return targetTableName_; }
    const QString& TargetVenueName() const { return targetVenueName_; }
    const std::vector<CheckRow>& SourceRows() const { return source_; }
    const std::vector<CheckRow>& TargetRows() const { return target_; }

    // The tables the target picker must not offer: taken or blocked on the date now.
    QString TargetExclusions() const;
    // Once a check was moved in the lists, the tables cannot be changed.
    bool TablesLocked() const { return moved_; }
    bool Moved() const { return moved_; }
    // A table picked for a side. The source table as target is refused with text 3282.
    bool PickSource(long tableId, long venueId);
    bool PickTarget(long tableId, long venueId);
    // Moves source row `row` to the end of the target list. Before a target is picked it is
    // refused with text 4354.
    bool Move(int row);

    enum class SaveResult {
        NothingMoved, // OK without a move: nothing to write
        Saved,
        Changed, // another workstation changed a check or took the target: nothing written,
                 // told, the lists re-read
        Failed,  // a write failed: rolled back and reported; the lists stay for another try
    };
    // OK: writes the moves (SaveDB).
    SaveResult Confirm();
    void Cancel() { cancelForm_ = true; }
    bool CancelForm() const { return cancelForm_; }

private:
    SaveResult SaveDB();
    void Reread();

    long sourceTable_ = 0, sourceVenue_ = 0, targetTable_ = 0, targetVenue_ = 0;
    QString sourceTableName_, sourceVenueName_, targetTableName_, targetVenueName_;
    std::vector<CheckRow> source_, target_;
    bool moved_ = false;
    bool cancelForm_ = false;
};

} // namespace qv::tables
