/*
 * Issues numbered waiting tickets, works out how long until an occupied table comes free, and
 * decides whether a ticket is previewed, printed or neither. A new ticket goes from party size to
 * queue band, from the band to the next number, and from there to one inserted row; number and row
 * are made in the same transaction. Printing finds that row again by its number and meal period,
 * so it has to follow a ticket that was written. The settings in g() steer both the numbering and
 * the print-outs.
 */
#include "rules/Waiting.h"

#include "core/AppState.h"
#include "core/Settings.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/BookingSql.h"
#include "rules/Bookings.h"
#include "rules/RulesHooks.h"

#include <QStringList>
#include <vector>

namespace qv::rules {

namespace {
const QString kModule = QStringLiteral("WaitingList");
}

int NewWaitingList(WaitingListRecord& rec)
{
    const QString proc = QStringLiteral("NewWaitingList");
    const auto& s = g();
    // A ticket for a chosen date keeps the caller's date and arrival time; for a walk-in both are
    // replaced by the account date and the current time.
    QDate ticketDate = rec.ticketDate;
    if (rec.walkIn) {
        // The program's clock belongs to the main menu's timer; the ticket only reads the time.
        ticketDate = bas_common::GetAccountDate();
        const QDateTime now = bas_common::GetCurrentTime();
        // Only the time of day counts, so the date part is a fixed day.
        rec.arrivalTime = QDateTime(vb::DayZero(), now.time());
    }

    // Both limits belong to the band. Where bands overlap, the lowest id wins: with 1 to 2 and
    // then 2 to 4, a party of 2 falls in the first.
    Recordset band =
        bas_common::OpenRecordset(QStringLiteral("SELECT MinCovers, MaxCovers, TicketStartNumber FROM P_WaitingQueue "
                                                 "WHERE ? BETWEEN MinCovers AND MaxCovers ORDER BY id LIMIT 1"),
                                  {rec.covers}, kModule, proc);
    if (band.eof()) return kNoQueueBand;
    const int64_t minCovers = band["MinCovers"].toInt();
    const int64_t maxCovers = band["MaxCovers"].toInt();
    const int startNumber = static_cast<int>(band["TicketStartNumber"].toInt());

    // Tickets belong to a band by their Covers alone, as no band id is stored with them: changing
    // a band's limits also changes which earlier tickets its numbers follow.
    QString sql = QStringLiteral("SELECT MAX(QueueSequence) FROM P_WaitingList WHERE Covers BETWEEN ? AND ?");
    Params p{static_cast<long long>(minCovers), static_cast<long long>(maxCovers)};
    // A ticket for a chosen date, and a walk-in's when the numbers restart every day, count
    // within the meal period of that business day: yesterday's dinner tickets do not carry on.
    if (!rec.walkIn || s.gResetWaitingListTicketPerDay) {
        sql += QStringLiteral(" AND service_item_id=? AND ") + modSQLConv::SQLDateKey(QStringLiteral("AccountDate")) +
               QStringLiteral("=?");
        // Added in the order of the question marks: after the two cover limits come the meal
        // period and then the day.
        p.emplace_back(rec.mealPeriod);
        p.emplace_back(ticketDate.toString(QStringLiteral("yyyyMMdd")));
    }

    int number = 0;
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        // The highest number is read under the write lock the transaction holds from its
        // start: two workstations issuing tickets at once get one number each.
        Recordset highest = bas_common::OpenRecordset(sql, p, kModule, proc);
        // A failed read must not look like an empty queue, or the start number would be given out
        // a second time.
        if (!highest.IsOpen()) return false;
        const Value top = highest.eof() ? Value() : highest[0];
        // MAX over no tickets gives a null, and the band's start number is used. With a start of
        // 100 the first ticket is 100; once 104 is the highest, the next is 105.
        number = top.isNothing() ? startNumber : static_cast<int>(top.toInt()) + 1;
        const long id = modDBRtn::GetPk(QStringLiteral("P_WaitingList"));
        if (id == 0) return false;
        const bool member = rec.customerType == kCustMember;
        // Without a table to wait for, the three estimate columns are stored as null, so that no
        // estimate is not read as a wait of 0.
        const bool estimated = rec.waitTableId >= 1;
        Columns c;
        c.add("id", Value(id));
        c.add("QueueSequence", Value(number));
        c.add("VenueId", NullIf0(rec.venueId));
        c.add("AccountDate", ticketDate.isValid() ? Value(StoredDate(ticketDate)) : Value::null());
        c.add("service_item_id", Value(rec.mealPeriod));
        // The customer id goes into one of two columns by customer type and the other stays null;
        // an id of 0 leaves both null.
        c.add("Cust_id", member ? NullIf0(rec.customerId) : Value::null());
        c.add("nonmember_id", member ? Value::null() : NullIf0(rec.customerId));
        c.add("Cust_Name", Value(rec.name));
        c.add("Cust_LastName", Value(rec.lastName));
        c.add("Title", Value(rec.title));
        c.add("Contact_Phone1", Value(rec.phone1));
        c.add("Contact_Phone2", Value(rec.phone2));
        c.add("email", Value(rec.email));
        c.add("Notes", Value(rec.notes));
        c.add("Preference", Value(rec.preference));
        c.add("ReserveCustomerType", Value(rec.customerType));
        c.add("Covers", Value(rec.covers));
        c.add("duration", Value(rec.duration));
        c.add("EstimateWait", estimated ? Value(rec.estimatedWait) : Value::null());
        c.add("CalculatedWait", estimated ? Value(rec.calculatedWait) : Value::null());
        c.add("WaitTableId", estimated ? Value(rec.waitTableId) : Value::null());
        c.add("ArrivalTime", rec.arrivalTime.isValid() ? Value(StoredTimeOfDay(rec.arrivalTime.time())) : Value::null());
        c.add("isWalkin", Value(rec.walkIn));
        c.add("isSmoke", Value(rec.smoke));
        c.add("isTableShare", Value(rec.tableShare));
        c.add("Booking_Id", NullIf0(rec.bookingId));
        return Save(c.insertSql(QStringLiteral("P_WaitingList")), c.values, kModule, proc);
    });
    if (!written) return kTicketFailed;
    // Set only after the transaction succeeded: on failure the caller's record keeps its old
    // number.
    rec.queueNumber = number;
    return number;
}

long GetCalEstimateWait(bool smoke, long queueId, long mealPeriod, long venueId, const Value& excludedTableIds, long& tableId)
{
    // The moment a table should come free, arrival plus duration, with a missing duration counted
    // as 0. A party seated at 18:00 for 90 minutes ends at 19:30: at 19:10 that leaves 20, at
    // 19:40 it gives -10.
    const QString end = modSQLConv::SQLDateAdd(modSQLConv::SQLDatePartCode(7), QStringLiteral("COALESCE(q.duration,0)"),
                                               QStringLiteral("q.ArrivalTime"));
    QString sql = QStringLiteral("SELECT q.Table_Id, ") +
                  modSQLConv::SQLDateDiff(modSQLConv::SQLDatePartCode(7), modSQLConv::SQLNow(), end) +
                  QStringLiteral(" AS LeftTime FROM qryQueueTableStatus q "
                                 "JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = q.FloorPlanId "
                                 "JOIN P_Venue v ON v.id = q.VenueId "
                                 "WHERE v.rec_status='A' AND q.ReserveStatus IN ('ARRIVED','ORDERED') "
                                 "AND q.ArrivalTime IS NOT NULL AND q.QueueId=? AND m.service_item_id=? AND ") +
                  (smoke ? QStringLiteral("q.TableSmoke <> 0") : QStringLiteral("q.TableSmoke = 0"));
    Params p{queueId, mealPeriod};
    // A venue id of 0 or below sets no limit, and tables of every active venue are considered.
    if (venueId > 0) {
        sql += QStringLiteral(" AND q.VenueId=?");
        p.emplace_back(venueId);
    }
    QStringList marks;
    // The exclusions arrive as comma-separated text. Parts that are not whole numbers are dropped:
    // "4, x, 9" adds two marks, bound to 4 and 9.
    for (const QString& part : excludedTableIds.toString().split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long id = part.trimmed().toLong(&ok);
        if (!ok) continue;
        marks << QStringLiteral("?");
        p.emplace_back(id);
    }
    // With no usable id the clause is left out, since an empty NOT IN list is not standard SQL.
    if (!marks.isEmpty()) sql += QStringLiteral(" AND q.Table_Id NOT IN (") + marks.join(u',') + u')';
    // Sorted by the same expression LeftTime is measured to, so the one row kept has the least
    // time left, the longest overstay first.
    sql += QStringLiteral(" ORDER BY ") + end + QStringLiteral(" LIMIT 1");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("GetCalEstimateWait"));
    if (rs.eof()) {
        // Cleared so that no table id from an earlier call stays with the caller. Zero and small
        // negative waits are real answers, hence the separate constant.
        tableId = 0;
        return kNoTableToWaitFor;
    }
    tableId = static_cast<long>(rs["Table_Id"].toInt());
    return static_cast<long>(rs["LeftTime"].toInt());
}

// A queue number can come back on another day, so the highest id, the latest ticket with that
// number in the meal period, is taken. When none matches, nothing is printed.
void PrintWaitingTicket(int queueNumber, long mealPeriod)
{
    if (!hooks().PrintWaitingTicket.Installed()) return;
    const long id =
        static_cast<long>(bas_common::GetSingleValue(
                              QStringLiteral("SELECT MAX(id) FROM P_WaitingList WHERE QueueSequence=? AND service_item_id=?"),
                              {queueNumber, mealPeriod}, kModule, QStringLiteral("PrintWaitingTicket"))
                              .toInt());
    if (id <= 0) return;
    const auto& s = g();
    // The preview setting is tested first and wins: with both set, the ticket is still shown, as
    // the disabling setting only stops direct printing.
    if (s.gDinePrintPreviewWaitingList)
        hooks().PrintWaitingTicket(id, true);
    else if (!s.gDineDisablePrintWaitingList)
        hooks().PrintWaitingTicket(id, false);
}

// Chooses between preview, printing and nothing in the same way as PrintWaitingTicket, but takes
// the booking's id as given, without a lookup. An id of 0 or below means no booking and prints
// nothing.
void PrintResvTableTicket(long bookingId)
{
    if (bookingId <= 0) return;
    const auto& s = g();
    if (s.gDinePrintPreviewTableTicket)
        hooks().PrintTableTicket(bookingId, true);
    else if (!s.gDineDisablePrintTableTicket)
        hooks().PrintTableTicket(bookingId, false);
}

} // namespace qv::rules
