#pragma once
// The waiting-list screen (frmWaitingList) without its screen: the open tickets of a queue,
// the free and the occupied tables that suit it, the proposal of a table and a wait to each
// ticket, seating a ticket at up to five tables, and the ticket actions (edit, flag, delete).
#include "waitinglist/WaitingQueueLogic.h"

#include "core/Db.h"
#include "core/Value.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace qv::rules {
struct ReservationRecord;
}

namespace qv::waitinglist {

// An open ticket as the lists show it.
struct TicketRow {
    long id = 0;
    int queueSequence = 0;
    int covers = 0;
    QString custName; // title, name and last name as the lists show them
    QString title, name, lastName, phone1, preference;
    bool smoke = false, tableShare = false;
    QString venueName;
    long venueId = 0;
    QDateTime arrivalTime;
    QDateTime created;
    Value estimateWait;   // Null or blank: no estimate
    Value calculatedWait; // minutes, Null when never worked out
    long waitTableId = 0;
    QString waitTableName;
    int custType = 0;
    long custId = 0;
    double markFlag = 0;
    QDateTime flagDate;
    long bookingId = 0;
};

// A free table that suits the queue.
struct AvailTable {
    long tableId = 0;
    QString venueName, tableName, notes;
    int covers = 0, seated = 0;
    bool smoke = false, memberOnly = false;
    long venueId = 0;
    int available() const { return covers - seated; }
};

// A table of the queue with a party at it.
struct OccupiedTable {
    long tableId = 0;
    QString venueName, tableName;
    bool smoke = false, memberOnly = false;
    int tableCovers = 0, seated = 0;
    long diningMinutes = 0;
    QDateTime expectedEnd;
    long leftMinutes = 0; // negative once overdue
    bool hasArrival = true;
    long venueId = 0;
    long queueId = 0; // the queue whose band holds the table (0 with table sharing)
};

// The business dates of the running meal period (two when it ends past midnight), as a range
// [from, toExclusive) on AccountDate: the open tickets are read within it, never in their history.
void RunningPeriodDates(QDate& from, QDate& toExclusive);
// The condition on P_WaitingList (as `alias`, which may be empty) that keeps to the tickets of a
// service from `from` until `end`: their business dates, and of the dates after the first only
// the tickets that came up to the service's end. A ticket booked ahead for the next day's
// service is dated that day too, and would otherwise stand in tonight's queue past midnight.
QString ServiceTickets(const QString& alias, const QDate& from, const QDateTime& end, Params& params);
// The same for the running meal period.
QString RunningPeriodTickets(const QString& alias, Params& params);

// Why the meal period cannot be worked today (the database clock's date; for the running meal
// period the business date it began on): before its first or after its last day (texts 3998,
// 3999, 4000 with the dates), or a weekday it rests (4360). Empty while it is in service.
QString PeriodStatusText(long mealPeriod);

// The ticket grid's page buttons, on data rows 0..count-1: five rows on, else to the end.
int PageDownRow(int row, int count);
int PageUpRow(int row);

// A read of a screen's refresh, which a timer repeats: a failure is written to the error log
// and answers a recordset that is not open, with no box (the screen says so once, 4804, until a
// read succeeds again; the error report would come back at every tick).
Recordset RefreshRead(const QString& sql, const Params& params, const QString& moduleName, const QString& procName);

// "*" for smoking, "+" for member-only, then the name: *+T12.
QString MarkedTableName(const QString& name, bool smoke, bool memberOnly);
// Minutes as the lists show a wait: "--" for no foreseeable table, else signed hours and minutes.
QString WaitText(long minutes);

constexpr long kNoWait = -999999; // no table foreseeable
constexpr int kMaxTables = 5;

// One ticket's proposal: the first free table of its smoking kind not promised to an earlier
// ticket (wait 0), else the first of its kind of the occupied tables in the order they free up.
struct Proposal {
    long tableId = 0;
    long wait = kNoWait;
    bool changed = false; // differs from what the ticket holds
};
std::vector<Proposal> RefreshWaitTime(const std::vector<TicketRow>& tickets, const std::vector<AvailTable>& freeTables,
                                      const std::vector<OccupiedTable>& occupied);
// Writes the changed proposals in one transaction, each only while its ticket is open; false
// (nothing written) when a write failed.
bool WriteProposals(const std::vector<TicketRow>& tickets, const std::vector<Proposal>& proposals);

enum class AssignResult {
    Done,
    NothingChosen,    // no ticket or no table (text 3474)
    TooManyTables,    // more than five (text 3070)
    NotCurrentPeriod, // the list's meal period is not running
    TicketGone,       // assigned or deleted elsewhere
    TableTaken,       // a chosen table is no longer free
    Declined,         // the user said no
    Failed            // a write failed; nothing written
};

// A table may take a party now: placed on a plan of the meal period, active, without a state,
// without a party at it (with table sharing: not full).
bool TableFreeNow(long tableId, long mealPeriod);
// The tables of a seating as the host chose them, empty entries and repeats dropped. Says
// 3474 without a table and 3070 beyond five; Done when they may be seated.
AssignResult ChosenTables(const std::vector<long>& tableIds, std::vector<long>& tables);
// The one way a party is seated (a ticket or a walk-in): in one transaction `first` runs (the
// ticket's own mark; nullptr for none), each table is re-checked free (no state, no party at
// it, not in `unavailable`), the booking of the record is written with the tables, and with
// markFull the tables are marked full. Nothing is written when a step fails; another
// workstation's seating first is said (4800 ticket, 4801 table) and given back. emptyOnly: with
// sharing, a table with a party at it counts as taken too.
AssignResult SeatParty(rules::ReservationRecord& rec, const std::vector<long>& tables, const QSet<long>& unavailable,
                       bool markFull, const std::function<AssignResult()>& first, long& bookingId, bool emptyOnly = false);

struct TabData {
    std::vector<TicketRow> tickets;
    std::vector<AvailTable> freeTables;
    std::vector<OccupiedTable> occupied;
    std::vector<Proposal> proposals; // empty with table sharing
    bool ok = true;                  // false when a read failed (reported once)
};

class WaitingListLogic {
public:
    // What the screen shows: a venue (0 all), a meal period, and the date whose bookings and
    // blocks make a table unavailable.
    void Open(long venueId, long mealPeriod, const QDate& calendarDate);
    void SetVenue(long venueId);
    void SetMealPeriod(long mealPeriod);

    long VenueId() const { return venueId_; }
    long MealPeriod() const { return mealPeriod_; }
    QDate CalendarDate() const { return calendarDate_; }
    const QueueSlots& Slots() const { return slots_; }
    bool TableSharing() const;
    int LastTab() const { return TableSharing() ? 0 : 2; }
    bool TabShown(int tab) const;
    QString TabCaption(int tab) const;

    // The reads of one tab, one query per list; a failed read gives an empty list.
    std::vector<TicketRow> Tickets(int tab, bool* ok = nullptr) const;
    std::vector<AvailTable> AvailTableRs(int tab, bool* ok = nullptr);
    std::vector<OccupiedTable> TableStatusRS(int tab, bool* ok = nullptr) const;
    // Everything a tab shows; withFree false keeps the free tables out (the timer's refresh).
    // Without sharing the proposals are worked out from the lists read here and written.
    TabData Refresh(int tab, bool withFree = true);
    // Every tab at once, as the timer and the refresh button want them: one query per list for
    // all tabs (tickets, free tables, occupied tables) and the unavailable tables once, the
    // rows shared out by band; the changed proposals of all tabs in one transaction.
    std::array<TabData, 3> RefreshAll(bool withFree = true);

    // Seats the open ticket at the tables (at most five) as an arrived booking, in one
    // transaction: the ticket is marked assigned only while still open and each table is
    // re-checked free; another workstation's seating first gives TicketGone or TableTaken.
    AssignResult AssignTableToTicket(long ticketId, const std::vector<long>& tableIds, long* bookingId = nullptr);

    // Flag of an open ticket: 0 clears the date; false when the ticket is no longer open. Given
    // the flag the list showed, false too (said, 4844) when another host flagged it meanwhile.
    static bool FlagTicket(long ticketId, double flag, std::optional<double> shownFlag = std::nullopt);
    // The ticket is still open (not seated, deleted or cancelled at another workstation).
    static bool TicketOpen(long ticketId);
    // Deletes an open ticket and passes its proposed table down to the later tickets of the
    // same venue and smoking kind, each inheriting the table of the one before it, in one
    // transaction. False when the ticket was no longer open or a write failed.
    bool DeleteTicket(long ticketId);

private:
    QString UnavailableTables();
    // The reads behind the lists; a null band reads every band.
    std::vector<TicketRow> ReadTickets(const QueueSlot* band, bool* ok) const;
    std::vector<AvailTable> ReadFree(const QueueSlot* band, const QSet<long>& unavailable, bool* ok) const;
    std::vector<OccupiedTable> ReadOccupied(const std::vector<long>& queueIds, bool* ok) const;

    long venueId_ = 0;
    long mealPeriod_ = 0;
    QDate calendarDate_;
    long floorPlanId_ = -1;
    QueueSlots slots_{};
};

// What the ticket dialog edits of an open ticket.
struct TicketEdit {
    long ticketId = 0;
    int custType = 2;
    long custId = 0;
    QString name, lastName, title, phone1, preference;
    bool smoke = false, tableShare = false;
    long venueId = 0;
    long estimateWait = 0;
    long waitTableId = 0;
    int covers = 0;
    QString asRead; // TicketEditStamp of the ticket as the dialog read it; empty: not compared
};
// The columns an edit writes, as a row of P_WaitingList holds them, in one text; the proposed
// table and wait stay out, as every list's timer rewrites them.
QString TicketEditStamp(const Recordset& row);
// False when the ticket is no longer open (nothing written), when it was edited at another
// workstation since the dialog read it (said, 4844; nothing written) or the write failed.
bool EditTicket(const TicketEdit& edit);

} // namespace qv::waitinglist
