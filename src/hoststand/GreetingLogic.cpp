/*
 * Builds the host's list of tables, bookings, open checks and bills for one date, venue and meal
 * period, and carries out the actions on its selected row. Refresh reads the period, builds new
 * rows in table or no-show mode, and swaps them in once the whole build has succeeded; it then
 * hides, sorts and restores the selection. Buttons and actions work from the same snapshot of the
 * selected row. Booking changes go through guarded statements in a transaction, so a list out of
 * date is answered with a message instead of overwriting newer data. Changing the date, venue or
 * period shows in the rows after the next Refresh.
 */
#include "hoststand/GreetingLogic.h"

#include "core/NaturalOrder.h"
#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/Settings.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "hoststand/HoststandHooks.h"
#include "menu/CommonRoutines.h"
#include "menu/DineInFunctions.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "rules/NoShow.h"
#include "rules/TableColors.h"
#include "rules/TableParties.h"
#include "rules/TableStatus.h"
#include "rules/Waiting.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <cstdlib>

namespace qv::hoststand {

namespace {

const QString kModule = QStringLiteral("frmGreeting");
constexpr long kTextChangedElsewhere = 12001;
constexpr long kTextMin = 12002;
constexpr long kTextHour = 12003;
constexpr long kTextCheckNo = 12004;

QString Text(long n) { return bas_common::GetLangText(n); }
void Warn(long n) { ui().ShowMsg(Text(n), vbExclamation, QString(), 0); }

// A stored date-time read as its date and time of day. The stored form is read directly: the
// list of a busy day reads hundreds of them on every refresh.
struct Stamp {
    QDate date;
    QTime time;
    // The date alone decides, because a stamp may be put together from a date column and a
    // separate time column.
    bool Valid() const { return date.isValid(); }
    // Sort key that orders by moment whether compared as a number or as a text.
    QString Key() const
    {
        // Fixed widths make text order and number order agree: five past seven in the morning ends
        // in 0705, not 75. Seconds are dropped, so two moments within one minute have the same
        // key.
        return Valid() ? date.toString(QStringLiteral("yyyyMMdd")) + time.toString(QStringLiteral("HHmm")) : QString();
    }
    long MinutesTo(const QDateTime& t) const
    {
        // Days and time of day are counted apart and then added. From 23:50 to 00:10 on the next
        // day this is 1440 - 1420 = 20 minutes; a moment before the stamp gives a negative number.
        return static_cast<long>(date.daysTo(t.date()) * 1440 + time.secsTo(t.time()) / 60);
    }
};
Stamp ReadStamp(const Value& v)
{
    // The quick path takes nothing but text of exactly 19 characters with the separators in their
    // places. Other types and other text forms go through the general conversion at the end.
    if (v.type() == Value::Type::Text) {
        const QString s = v.toString();
        if (s.size() == 19 && s[4] == u'-' && s[7] == u'-' && s[10] == u' ' && s[13] == u':' && s[16] == u':') {
            // Characters that are not digits read as 0. A year, month or day of 0 makes the date
            // invalid, which sends the value on to the general conversion.
            const auto n = [&](int from, int len) { return QStringView(s).mid(from, len).toInt(); };
            const QDate d(n(0, 4), n(5, 2), n(8, 2));
            const QTime t(n(11, 2), n(14, 2), n(17, 2));
            if (d.isValid() && t.isValid()) return {d, t};
        }
    }
    const QDateTime dt = v.toDateTime();
    return {dt.date(), dt.time()};
}

// A moment of another day than the list's: its day and month (the year goes without saying in
// a list of one period) before the time.
QString DayAndTime(const Stamp& s) { return s.Valid() ? ShowDayMonth(s.date) + u' ' + ShowTime(s.time) : QString(); }

// The fixed words of the list, read once per refresh.
struct Words {
    QString min, hour, checkNo, blocked;
};

// Minutes as FormatMinutes shows them, in the words of the interface language.
QString Elapsed(long minutes, const Words& w)
{
    // The size is worked out without the sign, which is put in front at the end. 60 stays in
    // minutes, 61 becomes 1 hour 1 minute, 120 becomes 2 hours with no minutes, and -75 becomes
    // minus 1 hour 15 minutes.
    const long m = std::abs(minutes);
    QString t = m <= 60 ? QString::number(m) + w.min : QString::number(m / 60) + w.hour;
    if (m > 60 && m % 60 != 0) t += QString::number(m % 60) + w.min;
    return minutes < 0 ? u'-' + t : t;
}

QString Str(const Value& v) { return bas_common::NVL(v, QString()).toString(); }
// A missing number stays an empty cell instead of turning into 0, and a whole number is shown
// without decimals.
QString Num(const Value& v) { return v.isNothing() ? QString() : QString::number(v.toDouble()); }

// Runs a read; a failure is reported once until a read succeeds again.
bool Read(const QString& sql, const Params& p, const char* proc, bool& reported, Recordset& out)
{
    auto* conn = g().gConn.get();
    try {
        // A closed connection is raised as an error of the same type as a failed query, so both
        // take the one reporting path below.
        if (!conn || !conn->IsOpen()) throw DbError(3709, QStringLiteral("The connection is not open."));
        out = conn->Query(sql, p);
        return true;
    } catch (const DbError& e) {
        // The flag belongs to the caller and is not cleared here. Refresh clears it after a
        // complete build, so a list refreshed again and again during an outage does not bring up
        // the same report each time.
        if (!reported) {
            reported = true;
            bas_common::ReportDbError(kModule, QString::fromLatin1(proc), e.code(), e.message(), sql);
        }
        return false;
    }
}

// One step of an action's transaction.
enum class Step { Ok, Changed, Failed };

// A write that must find the row the screen showed: no row changed means another workstation
// changed it first.
Step Guarded(const QString& sql, const Params& p, const char* proc)
{
    // The WHERE clause of the statement must contain what the screen showed, because zero changed
    // rows is the sign that somebody else was first. An error in the statement itself counts as
    // Failed, not as Changed.
    const auto r = modDBRtn::SaveRecord(sql, p, kModule, QString::fromLatin1(proc));
    if (!r.ok()) return Step::Failed;
    return r.rows > 0 ? Step::Ok : Step::Changed;
}

// The reading counterpart of Guarded, for actions whose writes are done by the rules functions and
// so carry no condition of their own. It has to run in the same transaction as those writes.
Step Still(const QString& sql, const Params& p, const char* proc)
{
    auto* conn = g().gConn.get();
    Recordset rs = conn->Query(sql, p); // a DbError rolls the action back and is reported
    (void)proc;
    return rs.eof() ? Step::Changed : Step::Ok;
}

Outcome RunAction(const char* proc, const std::function<Step()>& work)
{
    // Starting from Failed covers the case where the work never gets to return a step, for
    // instance because a query threw. A step of Ok with a commit that did not succeed also ends as
    // Failed.
    Step step = Step::Failed;
    const bool committed = bas_common::RunInTransaction(kModule, QString::fromLatin1(proc), [&] {
        step = work();
        return step == Step::Ok;
    });
    if (committed) return Outcome::Done;
    // The message comes after the transaction has ended, so no lock is held while the host reads
    // it.
    if (step == Step::Changed) {
        Warn(kTextChangedElsewhere);
        return Outcome::Changed;
    }
    return Outcome::Failed;
}

// Flag 0 clears the flag date.
QString FlagDateExpr(double flag) { return flag == 0 ? QStringLiteral("NULL") : modSQLConv::SQLNow(); }

// An empty name or the name Walkin is enough by itself, whatever the customer type. The anonymous
// guest id counts just for non-members, so a member whose row also carries that id keeps the
// member's name.
bool IsWalkinGuest(const QString& name, long nonMemberId, int customerType)
{
    return name.isEmpty() || name == QLatin1String("Walkin") ||
           (nonMemberId == rules::kAnonymousGuestId && customerType != rules::kCustMember);
}

} // namespace

// ---- buttons -------------------------------------------------------------------------

namespace {

// What a booking row ("Y") allows, by its status.
struct StatusRule {
    const char* status;
    bool cancel;
    // This is copied to the button even where cancelling is not allowed, so a disabled button
    // still has a definite action to show.
    CancelAction cancelAction;
    // Keeping a table also needs automatic no-show handling to be switched on; this field is just
    // the part that depends on the status.
    bool keepWithAutoNoShow;
    bool arrive;
    ArriveAction arriveAction;
    bool ticket;
};
// A status that is not in this table leaves the row without cancel, keep, arrive, edit or ticket.
// A new status that should allow any of these needs its own line, and each status may stand here
// once, since the search does not stop at the first match.
constexpr StatusRule kBookingRules[] = {
    {"KEEP", true, CancelAction::Cancel, true, true, ArriveAction::Arrive, false},
    {"ARRIVED", false, CancelAction::Cancel, false, true, ArriveAction::UndoArrive, true},
    {"SEATED", false, CancelAction::Cancel, false, true, ArriveAction::UndoArrive, true},
    {"ORDERED", false, CancelAction::Cancel, false, false, ArriveAction::Arrive, false},
    {"SET", true, CancelAction::Cancel, false, true, ArriveAction::Arrive, false},
    {"CANCEL", true, CancelAction::UndoCancel, false, false, ArriveAction::Arrive, false},
    {"PAST", false, CancelAction::Cancel, true, true, ArriveAction::Arrive, false},
};

} // namespace

// Works in two stages: first what the status of the row would allow, then what the day and the
// list mode let through. It reads nothing but its two arguments, so the same facts give the same
// buttons.
ButtonStates DecideButtons(const DayFacts& day, const RowSnapshot& row)
{
    ButtonStates b;
    const bool dayOk = !day.pastDay && !day.noticeShown;
    const bool tableMode = !day.listMode;
    const bool blocked = row.valid && (row.status == QLatin1String("LOCKED") || row.status == QLatin1String("TMLOCKED"));
    // Check and bill rows are left out here, because their record id, if they have one, is not a
    // booking id.
    const bool hasBooking = row.valid && (row.kind == RowKind::Booking || row.kind == RowKind::NoShow) && row.recordId > 0;

    // What the row allows.
    bool cancel = false, keep = false, arrive = false, edit = false, remove = false, ticket = false;
    if (row.valid && row.kind == RowKind::Booking && row.isReservation) {
        for (const auto& r : kBookingRules) {
            if (row.status != QLatin1String(r.status)) continue;
            cancel = r.cancel;
            b.cancelAction = r.cancelAction;
            keep = r.keepWithAutoNoShow && day.autoNoShow;
            arrive = r.arrive;
            b.arriveAction = r.arriveAction;
            edit = true;
            ticket = r.ticket;
        }
    } else if (row.valid && row.kind == RowKind::Booking &&
               (row.status == QLatin1String("ARRIVED") || row.status == QLatin1String("SEATED"))) {
        // A walk-in at its table: edited or removed, never cancelled, kept or arrived.
        edit = true;
        remove = true;
    } else {
        // Reached by no-show rows, plain tables, checks and walk-ins in other statuses. The value
        // alone does not enable the button: printTicket below also asks for a booking, which a
        // plain table or a check does not have.
        ticket = true;
    }

    b.cancel = tableMode && dayOk && cancel;
    b.keep = tableMode && dayOk && keep;
    b.arrive = tableMode && dayOk && arrive;
    // Edit and remove test the rest day instead of dayOk, so they remain available on a past day.
    b.edit = tableMode && !day.restDay && edit;
    b.remove = tableMode && !day.restDay && remove;
    // No row has to be selected for a new walk-in. What stops it is a selected table that is
    // blocked, or a day other than the current business day.
    b.newWalkin = tableMode && dayOk && !day.futureDay && !blocked;
    b.waitingList = dayOk;
    b.setFlag = row.valid && row.kind == RowKind::Booking && row.recordId > 0;
    b.printTicket = dayOk && ticket && hasBooking;
    b.timePastList = tableMode && dayOk && day.autoNoShow;
    b.reReserve = day.listMode && dayOk && hasBooking;
    // Unlike booking again, a late arrival does not depend on dayOk, so it can still be entered
    // for a no-show of a past day.
    b.pastArrive = day.listMode && hasBooking;
    b.venue = tableMode && !day.noticeShown;
    return b;
}

// ---- state -----------------------------------------------------------------------------

GreetingLogic::GreetingLogic(std::function<QDateTime()> now) : now_(std::move(now)) {}

// A clock given to the constructor takes the place of the program's stored time.
QDateTime GreetingLogic::Now() const { return now_ ? now_() : g().gCurrentTime; }

void GreetingLogic::Open()
{
    const auto& s = g();
    rules::GetTableColorScheme();
    date_ = bas_common::GetAccountDate();
    accountDate_ = date_;
    // Venue 0 stands for no venue filter. The queries below add their venue condition just when
    // the id is above 0.
    venueId_ = s.gDefaultVenueId > 0 ? s.gDefaultVenueId : 0;
    mealPeriodId_ = s.gCurrentPeriodId > 0 ? s.gCurrentPeriodId : 0;
    // The floor plan follows from venue and meal period together, so SetVenue and SetMealPeriod
    // both look it up again. Changing either id without that would list the tables of the previous
    // plan.
    floorPlanId_ = rules::GetFloorPlan(venueId_, mealPeriodId_);
    listMode_ = false;
    current_ = -1;
}

void GreetingLogic::SetDate(const QDate& date) { date_ = date; }

void GreetingLogic::SetVenue(long venueId)
{
    venueId_ = venueId;
    floorPlanId_ = rules::GetFloorPlan(venueId_, mealPeriodId_);
}

void GreetingLogic::SetMealPeriod(long mealPeriodId)
{
    mealPeriodId_ = mealPeriodId;
    floorPlanId_ = rules::GetFloorPlan(venueId_, mealPeriodId_);
}

void GreetingLogic::SetListMode(bool on)
{
    // Setting the mode it already has must not empty the list. A real change clears the rows,
    // since a table row and a no-show row fill their cells differently; the list then stays empty
    // until the next Refresh.
    if (listMode_ == on) return;
    listMode_ = on;
    rows_.clear();
    current_ = -1;
}

void GreetingLogic::SetShowAllTables(bool on)
{
    // Nothing is read from the database here. Tables without a record are kept in the list and
    // merely marked hidden, so they can be brought back at once.
    showAllTables_ = on;
    ApplyVisibilityAndSort();
}

// ---- the meal period -----------------------------------------------------------------------

void GreetingLogic::ReadPeriod()
{
    // Read again on each refresh, so a screen left open across the change of the business day
    // judges past and future by the new one.
    accountDate_ = bas_common::GetAccountDate();
    modMealPeriod::MealPeriodHours h;
    modMealPeriod::GetMealPeriodInfo(h, mealPeriodId_, date_);
    period_.from = h.fromTime;
    period_.to = h.toTime;
    period_.nextDay = h.runsPastMidnight;
    period_.restDay = h.restDay;
    // A missing limit is replaced by a far-off date. NoticeText recognises an open end by
    // comparing with exactly these two dates, so they must be changed in both places together.
    period_.effectiveFrom = h.effectiveFrom.isValid() ? h.effectiveFrom : QDate(1900, 1, 1);
    period_.effectiveTo = h.effectiveTo.isValid() ? h.effectiveTo : QDate(2999, 12, 31);
    // Both limits belong to the range: the first and the last effective day count as inside.
    period_.inRange = !(period_.effectiveFrom > date_ || period_.effectiveTo < date_);
}

QDateTime GreetingLogic::WindowStart() const { return modMealPeriod::At(date_, period_.from); }

// A period from 18:00 to 02:00 ends on the day after the shown date. Without the added day the end
// would lie before the start and no arrival time could fall between them.
QDateTime GreetingLogic::WindowEnd() const { return modMealPeriod::At(period_.nextDay ? date_.addDays(1) : date_, period_.to); }

QString GreetingLogic::PeriodLabel() const { return ShowWindow(WindowStart(), WindowEnd()); }

QString GreetingLogic::NoticeText() const
{
    // Being outside the effective range takes precedence over the rest day. A period without an
    // end date names its first day alone, one without a start date its last day alone, and
    // otherwise both are given.
    if (!period_.inRange) {
        const QString from = ShowDate(period_.effectiveFrom);
        const QString to = ShowDate(period_.effectiveTo);
        if (period_.effectiveTo == QDate(2999, 12, 31)) return bas_common::FillAmpMarks(Text(3998), {from});
        if (period_.effectiveFrom == QDate(1900, 1, 1)) return bas_common::FillAmpMarks(Text(3999), {to});
        return bas_common::FillAmpMarks(Text(4000), {from, to});
    }
    if (period_.restDay) return Text(4360);
    return QString();
}

DayFacts GreetingLogic::Day() const
{
    DayFacts d;
    d.listMode = listMode_;
    // NoticeText also answers for a rest day, so a rest day sets this fact as well as its own.
    d.noticeShown = !NoticeText().isEmpty();
    d.restDay = period_.restDay;
    // Judged by the business day the screen opened on, not the clock: after midnight in a
    // period that began yesterday, yesterday is today's service.
    const QDate today = accountDate_.isValid() ? accountDate_ : Now().date();
    d.pastDay = date_ < today;
    d.futureDay = date_ > today;
    d.autoNoShow = g().gAutoNoShowMgt;
    return d;
}

ButtonStates GreetingLogic::Buttons() const { return DecideButtons(Day(), Selected()); }

// ---- the list ------------------------------------------------------------------------------

namespace {

// The bookings of the window on the shown date: on the calendar date(s) first, so the index
// finds them, then on the exact window.
QString WindowCondition(bool nextDay, Params& p, const QDate& date, const QDateTime& from, const QDateTime& to)
{
    // The parameters are appended in the order of the question marks, after those the caller has
    // already added. The caller must therefore put this text into its statement at the matching
    // place. Both ends of the window are included.
    if (!nextDay) {
        p.emplace_back(rules::StoredDate(date));
        p.emplace_back(rules::StoredTimeOfDay(from.time()));
        p.emplace_back(rules::StoredTimeOfDay(to.time()));
        return QStringLiteral("(r.calendar_date=? AND r.schedule_time BETWEEN ? AND ?)");
    }
    // For 18:00 to 02:00 the condition takes the shown date from 18:00 on, or the next date up to
    // 02:00. One BETWEEN on the time of day could not express this, as its start would be later
    // than its end.
    p.emplace_back(rules::StoredDate(date));
    p.emplace_back(rules::StoredTimeOfDay(from.time()));
    p.emplace_back(rules::StoredDate(date.addDays(1)));
    p.emplace_back(rules::StoredTimeOfDay(to.time()));
    return QStringLiteral("((r.calendar_date=? AND r.schedule_time>=?) OR (r.calendar_date=? AND r.schedule_time<=?))");
}

// Both halves of the UNION in BuildTableRows start with this text, which keeps their columns alike
// as a UNION requires. It ends inside the WHERE clause, so what follows must begin with AND.
const char* const kBookingColumns =
    "SELECT r.booking_id, tr.id AS trid, tr.table_id, tr.curKeepCount, v.VenueName AS venuename, t.VenueId AS venueid, "
    "r.calendar_date, r.title, r.cust_name, r.cust_lastname, r.schedule_time, tr.ArrivalTime, r.reservedtables, "
    "r.ReservedCovers, r.ReserveCustomerType, tr.ReserveStatus, r.preference, r.cust_id, r.nonmember_id, r.isWalkin, "
    "r.CustSpecialDateId, r.SpecialDateId, r.isBirthday, r.service_item_id, mp.MealPeriodDesc AS sitem, r.MarkFlag, "
    "r.FlagDate, r.isConfirmed "
    "FROM qryReservationAll r JOIN P_TableReserved tr ON tr.booking_id = r.booking_id "
    "JOIN P_Tables t ON t.id = tr.table_id JOIN P_Venue v ON v.id = t.VenueId "
    "JOIN qryMealPeriod mp ON mp.service_item_id = r.service_item_id "
    "WHERE t.rec_status='A' AND v.rec_status='A' ";

} // namespace

bool GreetingLogic::Refresh()
{
    // This has to come first, because the window of the queries is taken from period_.
    ReadPeriod();
    std::optional<RowIdentity> before;
    // The selection is remembered by identity, not by position, since the new list may hold the
    // same record at another place.
    if (current_ >= 0 && current_ < static_cast<int>(rows_.size())) before = IdentityOf(rows_[current_]);
    std::vector<GreetingRow> rows;
    int tables = 0, waiting = 0;
    const bool ok = listMode_ ? BuildNoShowRows(rows) : BuildTableRows(rows, tables, waiting);
    // On a failed read the previous rows, summary and selection stay as they were, and the host
    // goes on seeing the last good list.
    if (!ok) return false;
    failureReported_ = false;
    const int oldRow = current_;
    rows_ = std::move(rows);
    current_ = -1;
    if (listMode_) {
        summary_.clear();
    } else {
        // Counted in the order the records were placed, so a header sort does not change the figures.
        summary_ = SummaryText(Text(3980), tables, waiting, CountTableRows(rows_));
    }
    // Hiding has to be settled before the selection is restored, because RestoreSelection passes
    // over hidden rows. The sorting step may set a provisional selection, which the next call
    // replaces from the remembered identity.
    ApplyVisibilityAndSort();
    RestoreSelection(before, oldRow);
    return true;
}

// Builds the list in layers: the tables, then bookings, open checks, bills and blocks. The order
// matters, as a later layer may change the kind, status and paint of a row, and the block layer
// marks just those tables that no earlier layer has filled. A failed read ends the build before
// anything is handed to the caller.
bool GreetingLogic::BuildTableRows(std::vector<GreetingRow>& out, int& tableCount, int& waiting)
{
    const auto& s = g();
    // Taken once, so waiting times and lateness in different rows are measured from the same
    // moment.
    const QDateTime now = Now();
    const Words words{Text(kTextMin), Text(kTextHour), Text(kTextCheckNo), Text(3037)};
    TableGrid grid;

    // The tables of the meal period's floor plans.
    {
        QString sql = QStringLiteral("SELECT t.Table_id, t.tablename, t.covers, t.smoke, t.MemberOnly FROM qryTables t ");
        Params p;
        // With a venue chosen, the list holds the tables of its one floor plan. Without one, it
        // holds the tables of the plans linked to the meal period, in active venues.
        if (venueId_ > 0) {
            sql += QStringLiteral("WHERE t.venueid=? AND t.FloorPlanid=? ");
            p = {venueId_, floorPlanId_};
        } else {
            sql += QStringLiteral("JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = t.FloorPlanid "
                                  "JOIN P_Venue v ON v.id = t.TableVenueid WHERE m.service_item_id=? AND v.rec_status='A' ");
            p = {mealPeriodId_};
        }
        sql += QStringLiteral("ORDER BY ") + SQLNaturalOrder(QStringLiteral("t.tablename"));
        Recordset rs;
        if (!Read(sql, p, "BuildList", failureReported_, rs)) return false;
        for (; !rs.eof(); rs.MoveNext()) {
            QString label = Str(rs["tablename"]);
            // The marks add up: table 12 that has both flags is listed as 12*+.
            if (rs["smoke"].toBool()) label += u'*';
            if (rs["MemberOnly"].toBool()) label += u'+';
            grid.AddTable(static_cast<long>(rs["Table_id"].toInt()), label, Str(rs["covers"]));
        }
    }

    // The bookings of the window, and the parties still at their tables from before it.
    {
        // The venue is left to the placing: a venue's tables must not lead the database to read
        // every booking of the year that stood on them.
        const QDateTime start = WindowStart(), end = WindowEnd();
        Params p;
        // The first half of the UNION takes bookings of this meal period within the window. Those
        // that have arrived must also have arrived within the window, while kept, set, cancelled
        // and past ones are taken without an arrival time.
        QString sql = QString::fromLatin1(kBookingColumns) + QStringLiteral("AND r.service_item_id=? AND ");
        p.emplace_back(mealPeriodId_);
        sql += WindowCondition(period_.nextDay, p, date_, period_.from, period_.to);
        sql += QStringLiteral(" AND ((tr.ReserveStatus IN ('ARRIVED','REQCHECK','BILLED') AND tr.ArrivalTime BETWEEN ? AND ?) "
                              "OR tr.ReserveStatus IN ('KEEP','SET','CANCEL','PAST'))");
        p.emplace_back(start);
        p.emplace_back(end);
        if (!showCancelled_) sql += QStringLiteral(" AND tr.ReserveStatus<>'CANCEL'");
        // The second half has no meal period and no earliest arrival, so a party that came before
        // the window and is still there is listed. SEATED parties come in through this half alone.
        // A party that meets both halves appears once, because UNION drops equal rows.
        sql += QStringLiteral(" UNION ") + QString::fromLatin1(kBookingColumns) +
               QStringLiteral("AND tr.ReserveStatus IN ('ARRIVED','SEATED') AND tr.ArrivalTime<=?");
        p.emplace_back(end);
        // Placing follows this order, so it decides the sequence in which several parties of one
        // table are put into the grid.
        sql += QStringLiteral(" ORDER BY venueid DESC, trid");
        Recordset rs;
        if (!Read(sql, p, "RefreshReserveInfo", failureReported_, rs)) return false;
        // Read by position: the list of a busy day has hundreds of rows.
        enum Field {
            fBooking,
            fTable,
            fKeeps,
            fVenueName,
            fVenue,
            fDate,
            fTitle,
            fName,
            fLastName,
            fTime,
            fArrival,
            fTables,
            fCovers,
            fCustType,
            fStatus,
            fPreference,
            fCustId,
            fNonMember,
            fWalkin,
            fCustSpecial,
            fSpecial,
            fBirthday,
            fPeriod,
            fPeriodName,
            fFlag,
            fFlagDate,
            fConfirmed,
            kFields
        };
        // These names must stand in the same order as the values of Field. A name added or moved
        // in one list alone would make each later field read the wrong column.
        static const char* const names[kFields] = {"booking_id",      "table_id",
                                                   "curKeepCount",    "venuename",
                                                   "venueid",         "calendar_date",
                                                   "title",           "cust_name",
                                                   "cust_lastname",   "schedule_time",
                                                   "ArrivalTime",     "reservedtables",
                                                   "ReservedCovers",  "ReserveCustomerType",
                                                   "ReserveStatus",   "preference",
                                                   "cust_id",         "nonmember_id",
                                                   "isWalkin",        "CustSpecialDateId",
                                                   "SpecialDateId",   "isBirthday",
                                                   "service_item_id", "sitem",
                                                   "MarkFlag",        "FlagDate",
                                                   "isConfirmed"};
        std::array<size_t, kFields> at{};
        // The position of each column is looked up by name once, before the loop; after that a row
        // is read by number.
        for (int f = 0; f < kFields; ++f) at[f] = static_cast<size_t>(rs.FieldIndex(QString::fromLatin1(names[f])));
        for (const auto& r : rs.Rows()) {
            const auto v = [&](Field f) -> const Value& { return r[at[f]]; };
            // This is where the venue filter left out of the query is applied.
            if (venueId_ > 0 && v(fVenue).toInt() != venueId_) continue;
            GreetingRow* row = grid.Place(static_cast<long>(v(fTable).toInt()));
            if (!row) continue;
            const bool walkin = v(fWalkin).toBool();
            const QString status = Str(v(fStatus));
            // The booked moment is stored in two columns, so the date is taken from one and the
            // time of day from the other.
            const Stamp booked{ReadStamp(v(fDate)).date, ReadStamp(v(fTime)).time};
            const Stamp arrival = ReadStamp(v(fArrival));
            const int custType = static_cast<int>(v(fCustType).toInt());
            auto& c = row->cells;
            row->kind = RowKind::Booking;
            row->recordId = static_cast<long>(v(fBooking).toInt());
            // The raw flag is kept even when it is not shown further down, because SetFlag
            // compares it with the stored one.
            row->markFlag = v(fFlag).toDouble();
            row->nonMemberId = static_cast<long>(v(fNonMember).toInt());
            c[kColId] = QString::number(row->recordId);
            c[kColVenue] = Str(v(fVenueName));
            // A walk-in has no booked time, so its time cell stays empty. In a period running past
            // midnight, a booking for 00:30 belongs to the next date; it is shown with its day and
            // month, in the small font.
            if (!walkin && booked.Valid()) {
                const bool otherDay = booked.date != date_;
                c[kColTime] = otherDay ? DayAndTime(booked) : ShowTime(booked.time);
                row->smallFont[kColTime] = otherDay;
            }
            const QString name = Str(v(fName));
            c[kColGuest] = IsWalkinGuest(name, row->nonMemberId, custType)
                               ? s.gLangCap3441
                               : rules::FormatCustName(Str(v(fTitle)), name, Str(v(fLastName)));
            c[kColCustId] = Str(v(fCustId));
            c[kColCovers] = Str(v(fCovers));
            c[kColTables] = Str(v(fTables));
            c[kColStatus] = rules::GetResvStatusName(status);
            c[kColPeriod] = Str(v(fPeriodName));
            c[kColPeriodId] = Str(v(fPeriod));
            c[kColKeepCount] = Str(v(fKeeps));
            // Selected turns this letter back into isReservation, which decides between the rules
            // for reservations and those for walk-ins.
            c[kColIsBooking] = walkin ? QStringLiteral("N") : QStringLiteral("Y");
            if (status == QLatin1String("ARRIVED") && arrival.Valid()) c[kColSince] = Elapsed(arrival.MinutesTo(now), words);
            if (v(fCustSpecial).toInt() > 0 || v(fSpecial).toInt() > 0 || v(fBirthday).toBool())
                row->icons[kColTime] = QStringLiteral("EXCLAIM");
            // The lateness column has two uses. For a booking of today that is neither ARRIVED nor
            // BILLED it tells how late the party is; otherwise it shows the arrival time, if there
            // is one.
            if (status != QLatin1String("ARRIVED") && status != QLatin1String("BILLED") && booked.Valid() &&
                booked.date == now.date()) {
                // Minutes late by the time of day; an hour and more shows whole hours. A booking
                // still to come is not late: its time is in the time column, and "-1hour" there
                // read as a party an hour overdue.
                const long late = static_cast<long>(
                    QTime(booked.time.hour(), booked.time.minute()).secsTo(QTime(now.time().hour(), now.time().minute())) / 60);
                // At 60 minutes the cell still counts in minutes, at 61 it changes to 1 hour, and
                // 125 minutes show as 2 hours.
                if (late >= 0)
                    c[kColLateness] = late < 61 ? QString::number(late) + words.min : QString::number(late / 60) + words.hour;
                if (status == QLatin1String("PAST") || status == QLatin1String("KEEP")) {
                    const long keeps = v(fKeeps).toInt();
                    if (status == QLatin1String("KEEP")) c[kColStatus] += u'(' + QString::number(keeps) + u')';
                    if (s.gAutoNoShowMgt) {
                        // Minutes left of the allowed delay, which grows with each keep. With 10
                        // minutes per keep, a basic 15 and 2 keeps, a party 20 minutes late has 10
                        // * 2 + 15 - 20 = 15 left. A party kept once and still 30 minutes ahead
                        // has 10 + 15 + 30 = 55, and the cell then holds just this figure in
                        // brackets.
                        const long left = s.gKeepMaxMin * keeps + s.gPastMaxMin - late;
                        c[kColLateness] += u'(' + QString::number(left) + words.min + u')';
                    }
                }
            } else if (arrival.Valid()) {
                const bool otherDay = arrival.date != date_;
                // The day is added when it differs from the shown date, as for a party seated
                // since an earlier day; a time alone would be taken for one of today.
                c[kColLateness] = otherDay ? DayAndTime(arrival) : ShowTime(arrival.time);
                row->smallFont[kColLateness] = otherDay;
            }
            c[kColPreference] = Str(v(fPreference));
            // The displayed time has no fixed form, since it may carry a day, so this hidden key
            // is stored with it.
            c[kColTimeKey] = booked.Key();
            c[kColCustType] = QString::number(custType);
            // The untranslated status. The actions compare this one with the database, while the
            // status column holds the wording for the host.
            c[kColStatusCode] = status;
            c[kColArrivalKey] = arrival.Key();
            if (custType == rules::kCustMember) row->icons[kColGuest] = QStringLiteral("MEMBER");
            if (!walkin)
                row->icons[kColLabel] =
                    v(fConfirmed).toBool() ? QStringLiteral("RESERVEFLAGCONF") : QStringLiteral("RESERVEFLAG");
            // A flag outside group 1 gets neither an icon nor a value in the flag column, so the
            // flag picker opens for it with 0.
            if (rules::FlagInGroup(1, static_cast<float>(row->markFlag))) {
                row->icons[kColStatus] = rules::GetFlagColorKey(static_cast<float>(row->markFlag));
                c[kColFlag] = QString::number(row->markFlag);
            }
            c[kColFlagDate] = Str(v(fFlagDate));
            row->paint = status;
            c[kColKind] = QStringLiteral("R");
        }
    }

    // The open checks, dine-in only, never for a later date. A check holds its table now,
    // whatever period is shown, as the floor plan shows it: one opened before the shown period
    // began (or, on a site resetting the tables' states by period, in another period) left its
    // table counted free here while the plan showed it taken.
    const bool dineIn = s.gSystemType == enDineIn;
    // A check is left out when a future date is shown, because a table taken now says nothing
    // about that day.
    if (dineIn && date_ <= now.date()) {
        QString sql =
            QStringLiteral("SELECT k.table_id, k.id AS CheckId, k.CheckSerial, k.CheckCreationTime, k.NumberOfGuest, "
                           "k.cust_name AS MemberName, k.cust_lastname AS MemberLastName, k.nonmbrcustname AS NonMemberName, "
                           "k.nonmbrcustlastname AS NonMemberLastName, k.RequestCheck, mp.MealPeriodDesc AS sitem "
                           "FROM qryCheckTable k JOIN qryMealPeriod mp ON mp.service_item_id = k.service_item_id "
                           "WHERE k.CheckStatus='O' AND k.table_id IN (SELECT a.Table_id FROM qryTables a "
                           "JOIN P_MealPeriodFloorPlan b ON a.FloorPlanid = b.FloorPlanId WHERE b.service_item_id=?) "
                           "AND k.CheckDate<? ");
        // The limit is the start of the following day and is itself excluded, so checks of the
        // shown date and open ones from earlier days are found.
        Params p{mealPeriodId_, rules::StoredDate(date_.addDays(1))};
        if (venueId_ > 0) {
            sql += QStringLiteral("AND k.venueid=? ");
            p.emplace_back(venueId_);
        }
        sql += QStringLiteral("ORDER BY k.id");
        Recordset rs;
        if (!Read(sql, p, "RefreshCheckInfo", failureReported_, rs)) return false;
        for (; !rs.eof(); rs.MoveNext()) {
            GreetingRow* row = grid.Place(static_cast<long>(rs["table_id"].toInt()));
            if (!row) continue;
            auto& c = row->cells;
            // The kind keeps booking actions away from this row: SelectedBookingId returns -1 for
            // it, so a check id is not used as a booking id.
            row->kind = RowKind::Check;
            row->recordId = static_cast<long>(rs["CheckId"].toInt());
            // A check has no booked time, so the time column carries its serial number and the
            // lateness column the moment it was opened.
            c[kColTime] = words.checkNo + Str(rs["CheckSerial"]);
            c[kColId] = QString::number(row->recordId);
            const QString member = Str(rs["MemberName"]);
            const QString nonMember = Str(rs["NonMemberName"]);
            if (!member.isEmpty())
                c[kColGuest] = rules::FormatCustName(QString(), member, Str(rs["MemberLastName"]));
            else if (!nonMember.isEmpty())
                c[kColGuest] = rules::FormatCustName(QString(), nonMember, Str(rs["NonMemberLastName"]));
            else
                c[kColGuest] = s.gLangCap3441;
            c[kColPeriod] = Str(rs["sitem"]);
            c[kColCovers] = Num(rs["NumberOfGuest"]);
            c[kColLateness] = DayAndTime(ReadStamp(rs["CheckCreationTime"]));
            // A check whose bill has been asked for gets its own status word, and so its own
            // paint.
            const QString word = rs["RequestCheck"].toBool() ? QStringLiteral("REQCHECK") : QStringLiteral("ORDERED");
            c[kColStatus] = rules::GetResvStatusName(word);
            row->paint = word;
            c[kColKind] = QStringLiteral("C");
        }
    }

    // Bill and block states, only for the meal period running now.
    if (mealPeriodId_ == s.gCurrentPeriodId) {
        // The day is a range that includes its start and excludes the next day's start, so a
        // moment late in the evening still counts.
        const QString dayStart = rules::StoredDate(date_), dayEnd = rules::StoredDate(date_.addDays(1));
        if (dineIn) {
            QString sql = QStringLiteral("SELECT a.Table_id FROM qryTables a JOIN P_ResTableCheck b ON a.Table_id = b.table_id "
                                         "JOIN P_Check c ON b.CheckId = c.id WHERE a.tablestatus='BILLED' "
                                         "AND c.CheckCreationTime>=? AND c.CheckCreationTime<? ");
            Params p{dayStart, dayEnd};
            if (venueId_ > 0) {
                sql += QStringLiteral("AND a.venueid=? ");
                p.emplace_back(venueId_);
            }
            Recordset rs;
            if (!Read(sql, p, "RefreshTableStatus", failureReported_, rs)) return false;
            for (; !rs.eof(); rs.MoveNext()) {
                GreetingRow* row = grid.Place(static_cast<long>(rs["Table_id"].toInt()));
                if (!row) continue;
                // The kind changes from whatever the row was, so a billed table is not offered the
                // booking actions and gets no block mark below.
                row->kind = RowKind::Bill;
                row->cells[kColStatus] = rules::GetResvStatusName(QStringLiteral("BILLED"));
                row->paint = QStringLiteral("BILLED");
            }
        }
        // Joins two kinds of block. Type 1 comes from the table's service setting on its floor
        // plan, type 2 from an entry for this date. A date entry with status 0 lifts a type 1
        // block for that day and period, and a status 1 entry without a meal period blocks the
        // table in any period.
        QString sql = QStringLiteral("SELECT a.Table_id AS table_id, 1 AS BlockType FROM qryTables a "
                                     "JOIN P_Service_Table b ON a.Table_id = b.table_id AND b.floorplan_id = a.FloorPlanid "
                                     "JOIN P_MealPeriodFloorPlan c ON c.FloorPlanId = a.FloorPlanid "
                                     "WHERE b.status=1 AND c.service_item_id=? ");
        Params p{mealPeriodId_};
        if (venueId_ > 0) {
            sql += QStringLiteral("AND a.venueid=? ");
            p.emplace_back(venueId_);
        }
        sql += QStringLiteral("AND a.Table_id NOT IN (SELECT table_id FROM P_BlockedServiceTableDate "
                              "WHERE Status=0 AND calendar_date>=? AND calendar_date<? AND service_item_id=?) "
                              "UNION SELECT table_id, 2 FROM P_BlockedServiceTableDate WHERE Status=1 "
                              "AND calendar_date>=? AND calendar_date<? AND (service_item_id=? OR service_item_id IS NULL) "
                              "ORDER BY 1, 2");
        // Six values for six marks: the first three belong to the NOT IN part, the last three to
        // the part after UNION. The optional venue id has been added before them, where its mark
        // stands.
        p.insert(p.end(),
                 {Value(dayStart), Value(dayEnd), Value(mealPeriodId_), Value(dayStart), Value(dayEnd), Value(mealPeriodId_)});
        Recordset rs;
        if (!Read(sql, p, "RefreshTableStatus", failureReported_, rs)) return false;
        for (; !rs.eof(); rs.MoveNext()) {
            GreetingRow* row = grid.Top(static_cast<long>(rs["table_id"].toInt()));
            // A table whose first row shows a booking, a check or its bill gets no block mark.
            if (!row || row->kind != RowKind::Table || row->HasRecord()) continue;
            const bool locked = rs["BlockType"].toInt() == 1;
            // DecideButtons looks for these two codes and then offers no new walk-in at the table.
            row->cells[kColStatusCode] = locked ? QStringLiteral("LOCKED") : QStringLiteral("TMLOCKED");
            row->cells[kColStatus] = words.blocked;
            row->paint = locked ? QStringLiteral("BLOCKED") : QStringLiteral("TIMEBLOCKED");
        }
    }

    std::array<int16_t, 2> totals{};
    // The figures for the summary come from the shared table rule, not from counting the rows; the
    // first is the number of tables, the second the number waiting.
    rules::getTableStatusTotal(floorPlanId_, venueId_, mealPeriodId_, date_, totals);
    tableCount = totals[0];
    waiting = totals[1];
    out = grid.Rows();
    return true;
}

// Lists missed bookings by the status of the booking itself. Tables are not joined in as they are
// in kBookingColumns, so these rows carry the names of the reserved tables as text and no table id
// is set on them.
bool GreetingLogic::BuildNoShowRows(std::vector<GreetingRow>& out)
{
    Params p;
    QString sql = QStringLiteral("SELECT r.booking_id, r.calendar_date, r.title, r.cust_name, r.cust_lastname, r.schedule_time, "
                                 "r.reservedtables, r.ReservedCovers, r.ReserveCustomerType, r.cust_id, r.nonmember_id, "
                                 "r.preference, r.CustSpecialDateId, r.SpecialDateId, r.isBirthday, r.isConfirmed, "
                                 "r.service_item_id, mp.MealPeriodDesc AS sitem, r.MarkFlag, r.FlagDate "
                                 "FROM qryReservationAll r JOIN qryMealPeriod mp ON mp.service_item_id = r.service_item_id "
                                 "WHERE r.service_item_id=? AND r.handle_Status='NOSHOW' AND ");
    // The period id must be added before WindowCondition appends its own values, since its mark
    // comes first in the text.
    p.emplace_back(mealPeriodId_);
    sql += WindowCondition(period_.nextDay, p, date_, period_.from, period_.to);
    // Bookings of one title stay together, whatever their time.
    sql += QStringLiteral(" ORDER BY r.title DESC, r.booking_id");
    Recordset rs;
    if (!Read(sql, p, "RefreshList", failureReported_, rs)) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        GreetingRow row;
        auto& c = row.cells;
        row.kind = RowKind::NoShow;
        row.recordId = static_cast<long>(rs["booking_id"].toInt());
        row.markFlag = rs["MarkFlag"].toDouble();
        row.nonMemberId = static_cast<long>(rs["nonmember_id"].toInt());
        const Stamp booked{ReadStamp(rs["calendar_date"]).date, ReadStamp(rs["schedule_time"]).time};
        c[kColId] = QString::number(row.recordId);
        c[kColCustId] = Str(rs["cust_id"]);
        c[kColTime] = ShowTime(booked.time);
        c[kColGuest] = rules::FormatCustName(Str(rs["title"]), Str(rs["cust_name"]), Str(rs["cust_lastname"]));
        c[kColCovers] = Str(rs["ReservedCovers"]);
        c[kColTables] = Str(rs["reservedtables"]);
        c[kColPreference] = Str(rs["preference"]);
        c[kColTimeKey] = booked.Key();
        c[kColCustType] = Str(rs["ReserveCustomerType"]);
        c[kColPeriodId] = Str(rs["service_item_id"]);
        c[kColPeriod] = Str(rs["sitem"]);
        if (rs["ReserveCustomerType"].toInt() == rules::kCustMember) row.icons[kColGuest] = QStringLiteral("MEMBER");
        if (rs["CustSpecialDateId"].toInt() > 0 || rs["SpecialDateId"].toInt() > 0 || rs["isBirthday"].toBool())
            row.icons[kColTime] = QStringLiteral("EXCLAIM");
        // Here the mark means a confirmed booking. In table mode unconfirmed reservations have an
        // icon too, to set them apart from walk-ins.
        if (rs["isConfirmed"].toBool()) row.icons[kColLabel] = QStringLiteral("RESERVEFLAGCONF");
        if (rules::FlagInGroup(1, static_cast<float>(row.markFlag))) {
            // The flag is drawn in the id column, because the status column is not filled in this
            // mode.
            row.icons[kColId] = rules::GetFlagColorKey(static_cast<float>(row.markFlag));
            c[kColFlag] = QString::number(row.markFlag);
            c[kColFlagDate] = Str(rs["FlagDate"]);
        }
        out.push_back(std::move(row));
    }
    return true;
}

void GreetingLogic::ApplyVisibilityAndSort()
{
    // Taken before the sort, which moves the rows while current_ remains a bare position.
    const std::optional<RowIdentity> selected =
        current_ >= 0 && current_ < static_cast<int>(rows_.size()) ? std::optional(IdentityOf(rows_[current_])) : std::nullopt;
    // In the no-show list nothing is hidden. In table mode a table without a record is hidden
    // unless the host asked to see them all.
    for (GreetingRow& r : rows_) r.hidden = !listMode_ && !showAllTables_ && !r.HasRecord();
    // A chosen sort is applied again after each table refresh. A negative column means that none
    // has been chosen yet, and a refreshed no-show list keeps the order of its query.
    if (!listMode_ && sortColumn_ >= 0) {
        SortRows(rows_, SortKeyColumn(sortColumn_), sortAscending_);
        RestoreSelection(selected, current_);
    }
}

void GreetingLogic::RestoreSelection(const std::optional<RowIdentity>& before, int beforeRow)
{
    // Looks in four steps: the same record, then the first shown row of the same table, then the
    // nearest shown row upwards from the old position, then the first shown row. If position 7 was
    // current and 5 rows remain, the third step starts at 4. No-show rows skip the second step, as
    // they have no table to follow. With nothing shown the selection becomes -1.
    const int n = static_cast<int>(rows_.size());
    auto visible = [&](int i) { return i >= 0 && i < n && !rows_[i].hidden; };
    if (before) {
        for (int i = 0; i < n; ++i)
            if (visible(i) && IdentityOf(rows_[i]) == *before) {
                current_ = i;
                return;
            }
        // The row is gone: the table's first shown row, if the table is still listed.
        for (int i = 0; i < n; ++i)
            if (visible(i) && rows_[i].tableId == before->tableId && before->kind != RowKind::NoShow) {
                current_ = i;
                return;
            }
    }
    // Otherwise the nearest shown row at or above the old position, else the first shown row.
    for (int i = std::min(beforeRow, n - 1); i >= 0; --i)
        if (visible(i)) {
            current_ = i;
            return;
        }
    for (int i = 0; i < n; ++i)
        if (visible(i)) {
            current_ = i;
            return;
        }
    current_ = -1;
}

// ---- selection and sorting -----------------------------------------------------------------

void GreetingLogic::SetCurrentRow(int row) { current_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1; }

// Returns a copy, so an action goes on with what the host saw even if the list is rebuilt while a
// dialog is open. Without a valid row the copy has valid set to false, which callers must test.
RowSnapshot GreetingLogic::Selected() const
{
    RowSnapshot s;
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size())) return s;
    const GreetingRow& r = rows_[current_];
    const auto& c = r.cells;
    s.valid = true;
    s.kind = r.kind;
    s.tableId = r.tableId;
    s.recordId = r.recordId;
    // The stored code, not the displayed wording, because the guarded statements compare it with
    // the database.
    s.status = c[kColStatusCode];
    // Numbers are read back from the cell text; an empty cell gives 0.
    s.keepCount = c[kColKeepCount].toInt();
    s.customerType = c[kColCustType].toInt();
    s.custId = c[kColCustId].toLong();
    s.isReservation = c[kColIsBooking] == QLatin1String("Y");
    s.markFlag = r.markFlag;
    // This is the flag as displayed, 0 when the column is empty, while markFlag above is the
    // stored value.
    s.shownFlag = c[kColFlag].toDouble();
    s.flagDate = c[kColFlagDate];
    s.hasRecord = r.HasRecord();
    return s;
}

long GreetingLogic::SelectedBookingId() const
{
    // The one place where a row is accepted as a booking. Tables, checks and bills give -1, and so
    // does a row whose record id is not above 0.
    const RowSnapshot s = Selected();
    if (!s.valid || (s.kind != RowKind::Booking && s.kind != RowKind::NoShow) || s.recordId <= 0) return -1;
    return s.recordId;
}

void GreetingLogic::HeaderClicked(int column)
{
    if (rows_.empty() || column < 0 || column >= kColumnCount) return;
    // A new column starts ascending. A second click on it turns to descending and a third back to
    // ascending. This line must run before sortColumn_ is replaced, since it compares with the
    // previous column.
    sortAscending_ = !(column == sortColumn_ && sortAscending_);
    sortColumn_ = column;
    const int keep = current_;
    SortRows(rows_, SortKeyColumn(column), sortAscending_);
    // The same position stays current; it may now hold another row.
    current_ = keep;
}

// ---- actions ---------------------------------------------------------------------------------

Outcome GreetingLogic::Cancel() { return StatusAction("cmdStatus_Click", false, false); }
Outcome GreetingLogic::UndoCancel() { return StatusAction("cmdStatus_Click", true, false); }
Outcome GreetingLogic::Arrive() { return StatusAction("cmdStatus_Click", false, true); }
Outcome GreetingLogic::UndoArrive() { return StatusAction("cmdStatus_Click", true, true); }

// Serves four commands: the two flags choose between cancelling and arriving, and between doing
// and undoing. Questions are asked before a transaction is opened, so no lock waits for the host's
// answer.
Outcome GreetingLogic::StatusAction(const char* proc, bool undo, bool arrive)
{
    const RowSnapshot row = Selected();
    const long bookingId = SelectedBookingId();
    if (bookingId < 0 || row.kind != RowKind::Booking) {
        Warn(3152);
        return Outcome::Nothing;
    }
    if (arrive) {
        // A table of this booking still held by another party that has arrived.
        QString busy;
        // When a table is still held, the host is told which and may go straight to the edit form
        // to choose another; nothing has been written by then.
        if (!rules::TableCleared(busy, date_, bookingId, mealPeriodId_)) {
            const QString q = bas_common::ExpandLineMarks(bas_common::FillPercentMarks(Text(3457), {busy}));
            if (ui().ShowMsg(q, vbYesNo | vbQuestion, QString(), 0) == vbYes) return Edit();
            return Outcome::Nothing;
        }
        return ArriveBooking(bookingId, row.tableId, row.status, undo);
    }
    // Cancel acts on a booked or kept row, its undo on a cancelled one.
    const Outcome o = RunAction(proc, [&] {
        // The row must have the status shown and also one that this command may act on. A row
        // shown as SET that has been kept elsewhere meanwhile no longer matches, and the host gets
        // the message about the change.
        const Step still =
            Still(QStringLiteral("SELECT 1 FROM P_TableReserved WHERE booking_id=? AND table_id=? AND ReserveStatus=? "
                                 "AND ReserveStatus IN (") +
                      (undo ? QStringLiteral("'CANCEL')") : QStringLiteral("'SET','KEEP')")),
                  {bookingId, row.tableId, row.status}, proc);
        if (still != Step::Ok) return still;
        return rules::CancelReservation(bookingId, undo, false) ? Step::Ok : Step::Failed;
    });
    // Announced after the commit, so a cancellation that was rolled back is not passed on.
    if (o == Outcome::Done) rules::ResvStatusChanged(bookingId);
    return o;
}

Outcome GreetingLogic::ArriveBooking(long bookingId, long tableId, const QString& shownStatus, bool undo)
{
    const char* proc = undo ? "cmdStatus_Click" : "SetStatusArrived";
    // Every table of the booking follows the parties still at it: full only when they fill its
    // seats, seated no longer when nobody is left.
    auto followTables = [&] {
        // Called after the updates and in the same transaction, so the tables are judged by the
        // new statuses. If one table cannot be brought up to date, the whole action is undone.
        Recordset rs =
            g().gConn->Query(QStringLiteral("SELECT DISTINCT table_id FROM P_TableReserved WHERE booking_id=?"), {bookingId});
        for (; !rs.eof(); rs.MoveNext())
            if (!rules::FollowPartiesAt(static_cast<long>(rs[0].toInt()), mealPeriodId_, kModule, QString::fromLatin1(proc)))
                return Step::Failed;
        return Step::Ok;
    };
    const Outcome o = RunAction(proc, [&] {
        if (!undo) {
            QString rows =
                QStringLiteral("UPDATE P_TableReserved SET ArrivalTime=") + modSQLConv::SQLNow() +
                QStringLiteral(", ReserveStatus='ARRIVED',&s1 WHERE booking_id=? AND ReserveStatus IN ('SET','KEEP','PAST') "
                               "AND EXISTS (SELECT 1 FROM P_TableReserved x WHERE x.booking_id=? AND x.table_id=? "
                               "AND x.ReserveStatus=?)");
            // The selected table must still have the shown status, but the update covers the whole
            // booking. A party booked on tables 4 and 5 and marked at table 4 arrives at both. If
            // the row at table 4 was changed elsewhere, no row is updated and the step is Changed.
            Step step = Guarded(rows, {bookingId, bookingId, tableId, shownStatus}, proc);
            if (step != Step::Ok) return step;
            QString booking = QStringLiteral("UPDATE P_Reservation SET Arrival_time=") + modSQLConv::SQLNow() +
                              QStringLiteral(", handle_status='ARRIVED',&s1 WHERE booking_id=? "
                                             "AND handle_status NOT IN ('CANCEL','DELETED','NOSHOW')");
            // The booking itself has to follow its table rows. If it was cancelled, deleted or
            // declared a no-show meanwhile, no row changes and the update of the tables is rolled
            // back too.
            step = Guarded(booking, {bookingId}, proc);
            if (step != Step::Ok) return step;
            // Asked again under the write lock: another host may have seated a party at one of
            // these tables since the question before the write, and two parties would sit at it.
            QString busy;
            if (!rules::TableCleared(busy, date_, bookingId, mealPeriodId_)) return Step::Changed;
            return followTables();
        }
        // Undoing puts the booking back to SET, also when it was KEEP or PAST before the arrival.
        // The keep count is not touched, so keeps already used still count.
        QString rows = QStringLiteral("UPDATE P_TableReserved SET ArrivalTime=NULL, ReserveStatus='SET',&s1 "
                                      "WHERE booking_id=? AND ReserveStatus IN ('ARRIVED','SEATED') "
                                      "AND EXISTS (SELECT 1 FROM P_TableReserved x WHERE x.booking_id=? AND x.table_id=? "
                                      "AND x.ReserveStatus=?)");
        Step step = Guarded(rows, {bookingId, bookingId, tableId, shownStatus}, proc);
        if (step != Step::Ok) return step;
        step = Guarded(QStringLiteral("UPDATE P_Reservation SET Arrival_time=NULL, handle_status='SET',&s1 WHERE booking_id=? "
                                      "AND handle_status NOT IN ('CANCEL','DELETED','NOSHOW')"),
                       {bookingId}, proc);
        if (step != Step::Ok) return step;
        return followTables();
    });
    if (o != Outcome::Done) return o;
    // Printed after the commit, because a ticket cannot be taken back when the transaction fails.
    if (!undo) rules::PrintResvTableTicket(bookingId);
    rules::ResvStatusChanged(bookingId);
    return o;
}

Outcome GreetingLogic::Keep()
{
    const RowSnapshot row = Selected();
    const long bookingId = SelectedBookingId();
    if (bookingId < 0 || row.kind != RowKind::Booking) {
        Warn(3152);
        return Outcome::Nothing;
    }
    const int maxKeep = g().gMaxKeepCount;
    // With a limit of 3, a booking kept 3 times is refused here with a message. The statement
    // below tests the limit again on the stored count.
    if (row.keepCount >= maxKeep) {
        ui().ShowMsg(bas_common::FillPercentMarks(Text(3456), {QString::number(maxKeep)}), vbExclamation, QString(), 0);
        return Outcome::Nothing;
    }
    const Outcome o = RunAction("cmdStatus_Click", [&] {
        // Comparing the shown keep count stops a double keep: if two hosts both see 1, the first
        // makes it 2, and the second finds no row with 1 and gets Changed. The selected row must
        // be PAST or KEEP, while the booking's other tables may still be SET and are kept along
        // with it.
        return Guarded(QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='KEEP', curKeepCount=curKeepCount+1,&s1 "
                                      "WHERE booking_id=? AND ReserveStatus IN ('SET','PAST','KEEP') AND curKeepCount<? "
                                      "AND EXISTS (SELECT 1 FROM P_TableReserved x WHERE x.booking_id=? AND x.table_id=? "
                                      "AND x.ReserveStatus=? AND x.ReserveStatus IN ('PAST','KEEP') AND x.curKeepCount=?)"),
                       {bookingId, maxKeep, bookingId, row.tableId, row.status, row.keepCount}, "cmdStatus_Click");
    });
    if (o == Outcome::Done) rules::ResvStatusChanged(bookingId);
    return o;
}

WalkinRequest GreetingLogic::BookingRequest(const RowSnapshot& row, long bookingId, bool noShow) const
{
    WalkinRequest r;
    r.bookingId = bookingId;
    // A no-show is a reservation whose time has passed.
    r.isReservation = noShow || row.isReservation;
    r.isReservePast = noShow;
    r.customerType = row.customerType;
    r.custId = row.custId;
    // Mode 1 goes with an existing booking; NewWalkin passes 0 together with a table and covers.
    r.actionMode = 1;
    r.venueId = venueId_;
    r.mealPeriodId = mealPeriodId_;
    return r;
}

// Also reached from StatusAction, when the host chooses to give an arriving party another table.
// No check for later changes is made here before the form opens.
Outcome GreetingLogic::Edit()
{
    const RowSnapshot row = Selected();
    const long bookingId = SelectedBookingId();
    if (bookingId < 0) {
        Warn(3152);
        return Outcome::Nothing;
    }
    return hooks().ShowWalkin(BookingRequest(row, bookingId, false)) ? Outcome::Done : Outcome::Nothing;
}

Outcome GreetingLogic::Remove()
{
    const RowSnapshot row = Selected();
    const long bookingId = SelectedBookingId();
    if (bookingId < 0 || row.kind != RowKind::Booking) {
        Warn(3454);
        return Outcome::Nothing;
    }
    const long tableId = row.tableId;
    // Asked before the transaction starts. The row may change while the question is open, which is
    // why its state is tested again inside.
    if (!ui().SafeConfirm(Text(302))) return Outcome::Nothing;
    return RunAction("cmdDelete_Click", [&] {
        // Only a walk-in still at its table is removed.
        const Step still =
            Still(QStringLiteral("SELECT 1 FROM P_Reservation r JOIN P_TableReserved tr ON tr.booking_id = r.booking_id "
                                 "WHERE r.booking_id=? AND tr.table_id=? AND r.isWalkin<>0 "
                                 "AND tr.ReserveStatus IN ('ARRIVED','SEATED')"),
                  {bookingId, tableId}, "cmdDelete_Click");
        if (still != Step::Ok) return still;
        // Read before the removal deletes them: a party seated at joined tables leaves them all,
        // and a table left out would stay seated with nobody at it.
        std::vector<long> tables;
        // Collected into a vector first, because after the removal this query would find no rows
        // for the booking.
        Recordset rs =
            g().gConn->Query(QStringLiteral("SELECT DISTINCT table_id FROM P_TableReserved WHERE booking_id=?"), {bookingId});
        for (; !rs.eof(); rs.MoveNext()) tables.push_back(static_cast<long>(rs[0].toInt()));
        if (rules::RemoveReservation(bookingId) != rules::kBookingDone) return Step::Failed;
        // The table's own plan: with every venue shown there is no current one.
        for (const long table : tables)
            if (!rules::FollowPartiesAt(table, mealPeriodId_, kModule, QStringLiteral("cmdDelete_Click"))) return Step::Failed;
        return Step::Ok;
    });
}

Outcome GreetingLogic::SetFlag()
{
    const RowSnapshot row = Selected();
    if (!row.valid || row.kind != RowKind::Booking || row.recordId <= 0) return Outcome::Nothing;
    const long bookingId = row.recordId;
    double flag = 0;
    // The picker starts from the flag as displayed and puts the choice into flag. Leaving it
    // without a choice writes nothing.
    if (!hooks().SelectFlag(1, row.shownFlag, row.flagDate, flag)) return Outcome::Nothing;
    return RunAction("cmdSegFlagClick", [&] {
        // The guard uses the stored flag, not the displayed one. A flag outside group 1 is
        // displayed as 0, and comparing with that would report a change that nobody made.
        return Guarded(QStringLiteral("UPDATE P_Reservation SET MarkFlag=?, FlagDate=") + FlagDateExpr(flag) +
                           QStringLiteral(", FlagBy=?,&s1 WHERE booking_id=? AND MarkFlag=?"),
                       {flag, g().gLoginEmployeeId, bookingId, row.markFlag}, "cmdSegFlagClick");
    });
}

// Runs as part of a transaction that the form has opened, so it starts none itself and reports
// failure by returning false, on which the form's save depends.
bool GreetingLogic::MarkLateArrival(long bookingId)
{
    // Inside the walk-in form's save: a booking changed elsewhere rolls the save back with it.
    // Only a booking still missed arrives: one booked again or seated at another workstation
    // since the list was read keeps what was done there.
    if (Guarded(QStringLiteral("UPDATE P_Reservation SET Arrival_time=") + modSQLConv::SQLNow() +
                    QStringLiteral(", handle_status='ARRIVED',&s1 WHERE booking_id=? AND handle_status='NOSHOW'"),
                {bookingId}, "SetStatusArrived") != Step::Ok)
        return false;
    // No status is tested here, because the statement before it has already proved that the
    // booking was still a no-show.
    if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_TableReserved SET ArrivalTime=") + modSQLConv::SQLNow() +
                                  QStringLiteral(", ReserveStatus='ARRIVED',&s1 WHERE booking_id=?"),
                              {bookingId}, kModule, QStringLiteral("SetStatusArrived"))
             .ok())
        return false;
    // Every table of the booking follows the parties now at it.
    Recordset rs =
        g().gConn->Query(QStringLiteral("SELECT DISTINCT table_id FROM P_TableReserved WHERE booking_id=?"), {bookingId});
    // The tables are read after the form's save has run, so they are the ones the party has now.
    for (; !rs.eof(); rs.MoveNext())
        if (!rules::FollowPartiesAt(static_cast<long>(rs[0].toInt()), mealPeriodId_, kModule, QStringLiteral("SetStatusArrived")))
            return false;
    return true;
}

Outcome GreetingLogic::PastArrive()
{
    const RowSnapshot row = Selected();
    const long bookingId = SelectedBookingId();
    if (bookingId < 0) {
        Warn(3152);
        return Outcome::Nothing;
    }
    // The arrival is written in the form's own transaction, with its save: one step, all or
    // nothing. A party the form moves to the waiting list (its booking removed) never arrives.
    WalkinRequest r = BookingRequest(row, bookingId, true);
    // The callback holds a reference to this local variable, so it must not be called after
    // ShowWalkin has returned.
    bool arrived = false;
    r.alsoOnSave = [this, bookingId, &arrived] { return arrived = MarkLateArrival(bookingId); };
    if (!hooks().ShowWalkin(r)) return Outcome::Nothing;
    // The arrival may belong to an attempt the form rolled back before its party went to the
    // waiting list instead: only the stored booking says it arrived.
    if (!arrived || !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Reservation WHERE booking_id=? "
                                                         "AND handle_status='ARRIVED'"),
                                          {bookingId}, kModule, QStringLiteral("cmdPastArrive_Click")))
        return Outcome::Done;
    // Reached when the callback succeeded and the stored booking says ARRIVED, so no ticket is
    // printed for a party that went to the waiting list.
    rules::PrintResvTableTicket(bookingId);
    rules::ResvStatusChanged(bookingId);
    return Outcome::Done;
}

Outcome GreetingLogic::ReReserve()
{
    const RowSnapshot row = Selected();
    const long bookingId = SelectedBookingId();
    if (bookingId < 0) {
        Warn(3152);
        return Outcome::Nothing;
    }
    // The right covers the form and the write that follows it, whoever authorised it.
    CommonRoutines::AuthorisedAction right(CommonRoutines::AuthorisedAction::Kind::Menu, QStringLiteral("MGTMBRRES"), true, true);
    // Without the right nothing is opened. The object stays alive until the method ends and so
    // spans the form and its save.
    if (!right) return Outcome::Nothing;
    MakeReservationRequest r;
    r.bookingId = bookingId;
    r.customerType = row.customerType;
    r.custId = row.custId;
    r.venueId = venueId_;
    r.mealPeriodId = mealPeriodId_;
    r.calendarDate = date_;
    // Booked again in the form's own transaction, with its save.
    bool booked = false;
    r.alsoOnSave = [bookingId, &booked] {
        booked = Guarded(QStringLiteral("UPDATE P_Reservation SET handle_status='SET',&s1 WHERE booking_id=? "
                                        "AND handle_status IN ('NOSHOW','SET')"),
                         {bookingId}, "ReReserve") == Step::Ok;
        return booked;
    };
    if (!hooks().ShowMakeReservation(r)) return Outcome::Nothing;
    // The form can close with success without having run the callback; then there is no new status
    // to announce.
    if (booked) rules::ResvStatusChanged(bookingId);
    return Outcome::Done;
}

Outcome GreetingLogic::NewWalkin()
{
    // A table without a booking preselects itself; taken before the pad is shown.
    const RowSnapshot row = Selected();
    IUserInteraction::NumPadRequest pad;
    pad.displayPrompt = Text(3941);
    // A party of up to 999, as the walk-in screen's own covers pad takes it.
    constexpr int kMostCovers = 999;
    // Three digits match the largest party of 999; the two must be changed together.
    pad.maxLength = 3;
    QString typed;
    if (!ui().NumPadEntry(pad, typed)) return Outcome::Nothing;
    bool isNumber = false;
    const double covers = typed.trimmed().toDouble(&isNumber);
    // Refuses text that is not a number, 0, 2.5 and anything above 999. The range is written as a
    // negated condition so that a value that is not a number, for which comparisons are false, is
    // refused too.
    if (!isNumber || !(covers >= 1 && covers <= kMostCovers) || covers != std::floor(covers)) return Outcome::Nothing;
    WalkinRequest r;
    // A table with a party, a check or a bill is not preselected; the form then opens without a
    // table taken from the list.
    if (row.valid && row.kind == RowKind::Table && !row.hasRecord) r.tableId = row.tableId;
    r.covers = static_cast<int>(covers);
    r.venueId = venueId_;
    r.mealPeriodId = mealPeriodId_;
    r.actionMode = 0;
    r.customerType = rules::kCustWalkIn;
    return hooks().ShowWalkin(r) ? Outcome::Done : Outcome::Nothing;
}

Outcome GreetingLogic::WaitingList()
{
    hooks().ShowWaitingList(venueId_, mealPeriodId_, date_);
    return Outcome::Done;
}

Outcome GreetingLogic::PrintTableTicket()
{
    const long bookingId = SelectedBookingId();
    if (bookingId > 0) rules::PrintResvTableTicket(bookingId);
    // The result is the same whether or not a ticket was printed, so a caller cannot learn from it
    // that printing took place.
    return Outcome::Nothing;
}

Outcome GreetingLogic::ViewFloorPlan()
{
    // The right to change table states is tried first and opens the plan with the fifth argument
    // true; the right to view opens it with false. With neither, nothing is shown, yet the result
    // is still Done.
    if (CommonRoutines::MenuAuthOk(QStringLiteral("CHGTABSTAT"), false, false))
        SysFunction::ShowTableStatus(date_, venueId_, mealPeriodId_, 0, true, true);
    else if (CommonRoutines::FunctionAuthOK(QStringLiteral("VTABLESTAT"), true, true))
        SysFunction::ShowTableStatus(date_, venueId_, mealPeriodId_, 0, false, true);
    return Outcome::Done;
}

// ---- the sweep ---------------------------------------------------------------------------------

bool GreetingLogic::Sweep()
{
    auto* conn = g().gConn.get();
    // A closed connection ends the sweep quietly, without a report, as this runs again and again
    // from a timer.
    if (!conn || !conn->IsOpen()) return false;
    try {
        // A sweep that would wait for another workstation's write skips its turn.
        Transaction tx(*conn, kDontWait);
        // Another workstation is writing. The sweep gives up this turn instead of holding up the
        // screen, and a later one can do the work.
        if (!tx.Active()) return false;
        rules::SetNoShowReservation();
        // The no-show changes are kept together by this commit; an error thrown before it goes to
        // the handler below and the sweep reports false.
        tx.Commit();
        return true;
    } catch (const DbError& e) {
        bas_common::ReportDbError(kModule, QStringLiteral("TimerRefresh"), e.code(), e.message(), e.sql());
        return false;
    }
}

} // namespace qv::hoststand
