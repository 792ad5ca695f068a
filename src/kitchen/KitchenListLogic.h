#pragma once
// The kitchen list (frmKitchen) without its screen: one kitchen's outstanding item lines of the
// open checks in working order, and the two marks the kitchen writes on them, prepared and ready.
#include "core/Value.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

namespace qv::kitchen {

// A quantity as the lists show it: no trailing zeros ("2", "1.5").
QString FormatQty(double quantity);
// Minute boundaries passed from `from` to `to` (seconds ignored), as the lists count them.
long long MinutesBetween(const QDateTime& from, const QDateTime& to);

// Minutes from wall times to one moment, as MinutesBetween counts them. The zone's offset is
// looked up once per hour of a day rather than once per line: a list of hundreds of lines
// asks the time zone a handful of times.
class MinuteCounter {
public:
    explicit MinuteCounter(const QDateTime& to);
    long long From(const WallTime& from);

private:
    long long toMinute_;
    QHash<long long, int> offsets_; // by day and hour: seconds east of UTC
};

struct KitchenRow {
    long checkDtlId = 0;
    long checkId = 0;
    QString checkSerial;
    QString itemText;    // the item, then one line per modifier, instruction and set meal under it
    int addedLines = 0;  // lines added under the item (the row grows by 100 twips each)
    QString icon;        // "REMINDORDER", "RUSHORDER", "BELL" or empty
    double toMake = 0;   // Quantity - TotalReadyQuantity
    QString orderedText; // as the screens show a time; another day's with its day and month
    QString minutesText;
    QString preparedText;
    int showSeq = 2; // 0 rush, reminded, first; 1 hold time passed; 2 the rest
};

class KitchenListLogic {
public:
    // The kitchen of the list: its id, and for a kitchen P_Kitchen holds, its name and which
    // description it reads. An unknown kitchen keeps the previous name and language.
    void SetKitchen(long kitchenId);
    long KitchenId() const { return kitchenId_; }
    const QString& KitchenName() const { return kitchenName_; }
    float KitchenLangId() const { return kitchenLangId_; }

    // Reloads the rows: one query for the lines and one for everything under them. The
    // selected line stays selected (by id) when it is still listed, else the first row.
    const std::vector<KitchenRow>& Refresh(const QDateTime& now);
    const std::vector<KitchenRow>& Rows() const { return rows_; }
    // The two statements of a reload: the lines (bind the kitchen id), and everything under
    // the lines of the open checks.
    static QString ListSql();
    static QString SubLinesSql();
    int Selected() const { return selected_; }
    void Select(int row);
    // The selected row, or nullptr when the list is empty.
    const KitchenRow* SelectedRow() const;

    enum class Result { Done, Nothing, Cancelled, Refused, Stale, Failed };
    // Marks the line prepared, as long as it is still on the list.
    Result Prepare(long checkDtlId);
    // Marks `shownToMake` of the line ready: the whole rest when it is 1 or less, else the
    // quantity typed on the pad. The line must still have that much to make (another
    // workstation's mark makes this one stale); the food-serve ticket prints once it is written.
    Result Ready(long checkDtlId, double shownToMake);
    // The kitchen ticket of this kitchen for the check (every line, printed or not).
    void PrintKitchenTicket(long checkId) const;
    // The order list of the check.
    void PrintOrderList(long checkId) const;

private:
    long kitchenId_ = 0;
    QString kitchenName_;
    float kitchenLangId_ = 0;
    std::vector<KitchenRow> rows_;
    int selected_ = -1;
};

} // namespace qv::kitchen
