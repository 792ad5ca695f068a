#pragma once
// The reserved-table change (frmChangeResvTable) without its screen: the parties that have
// arrived or are seated at a source table are moved, one row at a time, to a target table,
// and written on OK in one transaction. A moved row whose booking already holds the target
// table is folded into that booking's row there.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace qv::hoststand {

class ChangeResvTableLogic {
public:
    // One booking table row of a list.
    struct Entry {
        long tableReservedId = 0;
        QString description; // lines joined by line breaks
        long tableId = 0;    // the table the row is on now (the source's for a moved row)
        long bookingId = 0;
        int covers = 0;
    };
    enum class Choice { Chosen, Cancelled, SameTable };
    enum class Saved { Done, NoTarget, Changed, Failed };

    // `now` is the database clock as the program last read it (gCurrentTime by default).
    explicit ChangeResvTableLogic(std::function<QDateTime()> now = {});

    // The caller's table, venue, meal period and date; fills the source list.
    void Open(long venueId, long mealPeriodId, const QDate& date, long fromTableId);

    long SourceTableId() const { return sourceTable_; }
    long SourceVenueId() const { return sourceVenue_; }
    long TargetTableId() const { return targetTable_; }
    long TargetVenueId() const { return targetVenue_; }
    long TargetFloorPlanId() const { return targetPlan_; }
    QString SourceTableName() const { return sourceName_; }
    QString SourceVenueName() const { return sourceVenueName_; }
    // Text 4156 until a target is chosen.
    QString TargetTableName() const { return targetName_; }
    QString TargetVenueName() const { return targetVenueName_; }
    const std::vector<Entry>& SourceRows() const { return source_; }
    const std::vector<Entry>& TargetRows() const { return target_; }
    bool Moved() const { return moved_; }
    // The tables can be changed only before the first move.
    bool CanChooseTables() const { return !moved_; }

    // The table picker for the source (side 0) or the target (side 1, without the tables that
    // are not available in the meal period on the date). The other side's table is refused
    // (text 3282).
    Choice ChooseTable(int side);
    // Moves the source row to the end of the target list. False, with text 4354, while no
    // target is chosen; false without a message when the row does not exist.
    bool Move(int sourceRow);
    // OK: text 4354 without a target; the moves written when there are any. Another
    // workstation's change rolls everything back (text 12001) and both lists are read again.
    Saved Confirm();

    // The text of a list row.
    // A walk-in (customer type 2 or 3) shows the walk-in caption, whatever guest row it points at.
    QString Describe(long bookingId, int customerType, const QString& member, const QString& memberTitle,
                     const QString& nonMember, const QString& nonMemberTitle, const QString& membershipNo,
                     const QDateTime& arrival, int covers) const;

private:
    QDateTime Now() const;
    std::vector<Entry> ReadRows(long tableId) const;
    bool Save(bool& changed);

    std::function<QDateTime()> now_;
    long venueId_ = 0;
    long mealPeriodId_ = 0;
    QDate date_;
    long sourceTable_ = 0, sourceVenue_ = 0;
    long targetTable_ = 0, targetVenue_ = 0, targetPlan_ = -1;
    QString sourceName_, sourceVenueName_, targetName_, targetVenueName_;
    std::vector<Entry> source_, target_;
    bool moved_ = false;
};

} // namespace qv::hoststand
