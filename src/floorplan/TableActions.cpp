#include "floorplan/TableActions.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "floorplan/Chooser.h"
#include "floorplan/TableReaders.h"
#include "menu/CommonRoutines.h"
#include "rules/Bookings.h"
#include "rules/Checks.h"
#include "rules/OrderMenus.h"
#include "rules/RulesHooks.h"
#include "rules/Settlement.h"
#include "rules/TableStatus.h"

namespace qv::floorplan {

namespace {

const QString kModule = QStringLiteral("frmTableLayout");
using CommonRoutines::AuthorisedAction;

QString Day(const QDate& d) { return ToDbDateTime(QDateTime(d, QTime(0, 0))); }

void Say(long textId, int style) { ui().ShowMsg(bas_common::GetLangText(textId), style, QString(), 0); }

constexpr unsigned kRedrawAction = kRefreshLayout | kRefreshGrid | kReselect;

// The open check of the table found on the plan: the lowest id among the checks dated up to the
// shown date on a table that is ordered, bill-requested or billed; 0 for none.
long OpenCheckOnPlan(long tableId, const QDate& shownDate)
{
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT CheckId FROM qryCheckFloorTables WHERE checkstatus='O' AND "
                                                 "TableStatus IN ('ORDERED','REQCHECK','BILLED') AND CheckDate < ? AND "
                                                 "Table_id=? ORDER BY CheckId"),
                                  {Day(shownDate.addDays(1)), tableId}, kModule, QStringLiteral("OpenCheck"));
    return rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
}

bool OpenCheckOnTable(long tableId, const QString& proc)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck a JOIN P_Check b ON a.CheckId=b.id "
                                               "WHERE a.table_id=? AND b.CheckStatus='O'"),
                                {tableId}, kModule, proc);
}

bool OpenCheckOfBooking(long bookingId, long tableId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck a JOIN P_Check b ON a.CheckId=b.id "
                                               "WHERE a.booking_id=? AND a.table_id=? AND b.CheckStatus='O'"),
                                {bookingId, tableId}, kModule, QStringLiteral("ClearTable"));
}

// An open check on the table that is not the departing party's: a walk-in or another party sharing it.
bool OtherOpenCheckOnTable(long bookingId, long tableId)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck a JOIN P_Check b ON a.CheckId=b.id "
                                               "WHERE a.table_id=? AND b.CheckStatus='O' AND COALESCE(a.booking_id,0)<>?"),
                                {tableId, bookingId}, kModule, QStringLiteral("ClearTable"));
}

// The end of the current meal period, the date up to which a table's parties are its own.
QDate PeriodEndDate()
{
    const QDateTime& end = g().gPeriodEnd;
    return end.isValid() ? end.date() : bas_common::GetAccountDate();
}

// A party at the table in the current meal period other than the departing one; without a
// departing party (an id below 1), any party at it.
bool OtherPartyAtTable(long bookingId, long tableId, const QString& proc)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_TableReserved WHERE table_id=? AND ReserveStatus IN "
                                               "('BILLED','ORDERED','ARRIVED','SEATED') AND ArrivalTime < ? AND "
                                               "booking_id<>?"),
                                {tableId, Day(PeriodEndDate().addDays(1)), bookingId}, kModule, proc);
}

// A party arrived or seated at the table without a check yet, as the plan shows one. A party
// that ordered shows through its check; its row may outlive the check when the table was not
// cleared before the period closed, and the plan then shows the table free.
bool PartySeatedAtTable(long tableId)
{
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_TableReserved t JOIN P_Reservation r ON r.booking_id = t.booking_id "
                       "WHERE t.table_id=? AND t.ReserveStatus IN ('ARRIVED','SEATED') AND t.ArrivalTime < ? "
                       "AND COALESCE(r.handle_status,'') NOT IN ('CANCEL','DELETED')"),
        {tableId, Day(PeriodEndDate().addDays(1))}, kModule, QStringLiteral("OpenCheck"));
}

} // namespace

BlockWindow BlockWindowOf(const QDate& shownDate, const QDateTime& periodStart, const QTime& from, const QTime& to)
{
    const QTime start = periodStart.time();
    BlockWindow w;
    w.start = QDateTime(from < start ? shownDate.addDays(1) : shownDate, from);
    w.end = QDateTime(to < start ? shownDate.addDays(1) : shownDate, to);
    return w;
}

bool TableActions::PartyNewSincePlanRead(long bookingId, long tableId) const
{
    // Shown at the table as a party there, not as a booking still to come.
    const bool ordered = PlanReadsOrderedParties();
    auto atTable = [ordered](const QString& status) {
        return status.compare(QLatin1String("ARRIVED"), Qt::CaseInsensitive) == 0 ||
               status.compare(QLatin1String("SEATED"), Qt::CaseInsensitive) == 0 ||
               (ordered && status.compare(QLatin1String("ORDERED"), Qt::CaseInsensitive) == 0);
    };
    for (const ReservedRow& row : logic_.Model().reservedRows)
        if (row.bookingId == bookingId && row.tableId == tableId && atTable(row.reserveStatus)) return false;
    // Only a party the plan's refresh would read now: one it could not show (cancelled, or
    // arrived after the shown day) is no sign of a change.
    QDateTime start, end;
    GetShownDayWindow(logic_.ShownDate(), logic_.Window(), start, end);
    if (!(start < g().gCurrentTime)) return false;
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM qryReservedTables WHERE booking_id=? AND table_id=? AND "
                       "ReserveStatus IN ('ARRIVED','SEATED',?) AND ArrivalTime <= ? AND "
                       "handle_status NOT IN ('CANCEL','DELETED')"),
        {bookingId, tableId, ordered ? QStringLiteral("ORDERED") : QStringLiteral("SEATED"), ToDbDateTime(end)}, kModule,
        QStringLiteral("ClearTable"));
}

const TableStateRecord* TableActions::Selected() const
{
    const int i = logic_.CurrentTableIndex();
    if (i < 0 || i >= logic_.Model().TableCount()) return nullptr;
    return &logic_.Tables()[static_cast<size_t>(i)];
}

TableDialogRequest TableActions::TableRequest(long tableId) const
{
    TableDialogRequest r;
    r.TableId = tableId;
    r.VenueID = logic_.Request().VenueID;
    r.ServiceItemId = logic_.Request().ServiceItemId;
    r.CalendarDate = logic_.ShownDate();
    return r;
}

// ---- table-service buttons ----

ActionResult TableActions::TsFunction(int index)
{
    const TableStateRecord* t = Selected();
    if (!t) {
        Say(3054, vbExclamation);
        return {};
    }
    auto withRight = [&](const char* code, auto action) -> ActionResult {
        AuthorisedAction right(AuthorisedAction::Kind::Function, QString::fromLatin1(code), true, true);
        if (!right) return {};
        return action();
    };
    switch (index) {
    case 0: {
        OrderProcOptionRequest r;
        r.TableId = t->TableId;
        r.IsBlockDate = t->DatedBlock;
        r.TableStatus = t->DisplayState;
        r.screen = screen_;
        hooks().OrderProcOption(r);
        return {kRefreshGrid | kReselect};
    }
    case 1: return withRight("TABLEINFO", [&] { return ShowTableInfo(logic_.CurrentTableIndex()); });
    case 2: return withRight("CHGTABLE", [&] { return ChangeTable(); });
    case 3: return withRight("CLEARTABLE", [&] { return ClearTable(); });
    case 4: return withRight("MGTORDER", [&] { return MAnageOrder(); });
    case 5: return withRight("OPENCHECK", [&] { return OpenCheck(); });
    case 6:
        if (g().gShowSettleCheckLayout) {
            AuthorisedAction right(AuthorisedAction::Kind::Menu, QStringLiteral("CASHIER"), true, true);
            if (!right) return {};
            return ShowBillForTable();
        }
        return withRight("REQCHECK", [&] { return ToggleRequestCheck(); });
    default: return {};
    }
}

ActionResult TableActions::OpenCheck()
{
    const TableStateRecord* t = Selected();
    if (!t) {
        Say(3054, vbExclamation);
        return {};
    }
    const auto& s = g();
    const long tableId = t->TableId;
    const long state = t->DisplayState;
    const long mealPeriod = logic_.Request().ServiceItemId;
    // The order menu of the day first: without one no check is written that nobody could order on.
    QString menus;
    long menuId = rules::GetMenuId(mealPeriod, menus);
    if (menuId < 1) menuId = rules::GetMenuId(-1, menus);
    if (menuId < 1) {
        Say(3051, vbExclamation);
        return {};
    }
    const QDate shown = logic_.ShownDate();
    long checkId = OpenCheckOnPlan(tableId, shown);
    bool failed = false;
    bool taken = false;
    if (checkId == 0) {
        long bookingId = 0;
        int16_t count = 0;
        switch (state) {
        case kStateArrived: bookingId = TableBookingid(tableId, PeriodEndDate(), {QStringLiteral("ARRIVED")}, count); break;
        case kStateOrdered: bookingId = TableBookingid(tableId, PeriodEndDate(), {QStringLiteral("ORDERED")}, count); break;
        case kStateSeated: bookingId = TableBookingid(tableId, PeriodEndDate(), {QStringLiteral("SEATED")}, count); break;
        case kStateAvailable: break;
        default: return {};
        }
        QDateTime now = s.gCurrentTime;
        if (bookingId <= 0) {
            if (!s.gAllowOpenTableNoRes) {
                Say(3052, vbExclamation);
                return {};
            }
            if (s.gConfirmOpenTableNoRes &&
                ui().ShowMsg(bas_common::GetLangText(3053), vbYesNo | vbQuestion, QString(), 0) != vbYes)
                return {};
            if (!modMealPeriod::ValidServiceTime(mealPeriod, now, s.gCurrentTime.date())) return {};
            int covers = 0;
            int duration = 0;
            if (!rules::hooks().AskOpenTableInfo(mealPeriod, covers, duration)) return {};
            rules::CheckRecord check;
            check.TableId = tableId;
            check.MealPeriodId = mealPeriod;
            check.Guests = static_cast<float>(covers);
            check.ExpectedDuration = duration;
            // While the covers were asked another workstation may have opened the table's check:
            // that check is used, never a second one beside it. Without sharing, a party seated
            // there meanwhile keeps the free table's walk-in from being given a check beside it;
            // so does the party the plan showed arrived and that was seated since: its check is
            // made from its booking once the plan shows it seated.
            failed = !bas_common::RunInTransaction(kModule, QStringLiteral("OpenCheck"), [&] {
                checkId = OpenCheckOnPlan(tableId, shown);
                if (checkId > 0) return true;
                if ((state == kStateAvailable || state == kStateArrived) && !s.gAllowTableSharing &&
                    PartySeatedAtTable(tableId)) {
                    taken = true;
                    return false;
                }
                long id = 0;
                if (!rules::CrNewCheck(check, id, false)) return false;
                checkId = id;
                return true;
            });
        } else if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck WHERE booking_id=? AND table_id=?"),
                                        {bookingId, tableId}, kModule, QStringLiteral("OpenCheck"))) {
            // The booking already has its check on the table, though not an open one found above.
            checkId = 0;
        } else {
            if (!modMealPeriod::ValidServiceTime(mealPeriod, now, s.gCurrentTime.date())) return {};
            failed = !bas_common::RunInTransaction(kModule, QStringLiteral("OpenCheck"), [&] {
                checkId = OpenCheckOnPlan(tableId, shown);
                if (checkId > 0) return true;
                // The party may have left or been moved to another table while the service hours
                // were asked: its check would be opened on a table it no longer sits at.
                if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_TableReserved WHERE booking_id=? AND table_id=? "
                                                         "AND ReserveStatus IN ('ARRIVED','SEATED','ORDERED')"),
                                          {bookingId, tableId}, kModule, QStringLiteral("OpenCheck"))) {
                    taken = true;
                    return false;
                }
                long id = 0;
                if (!rules::CrNewCheckByRes(bookingId, id, tableId)) return false;
                checkId = id;
                return true;
            });
        }
    }
    if (taken) Say(90402, vbExclamation);
    if (failed) return {kReadTables | kRedrawAction};
    OrderItemsRequest r;
    r.MenuId = menuId;
    r.mode = 2;
    r.TableId = tableId;
    r.CheckId = checkId;
    r.ServiceItemId = mealPeriod;
    hooks().OrderItems(r);
    return {kRedrawAction | kRefreshList};
}

ActionResult TableActions::ShowBillForTable()
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    hooks().Bill(t->TableId);
    return {kRedrawAction};
}

ActionResult TableActions::ToggleRequestCheck() { return HandleRequestCheck(!logic_.Flip().cancelRequest); }

ActionResult TableActions::HandleRequestCheck(bool request)
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    const long tableId = t->TableId;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT DISTINCT a.CheckId FROM P_ResTableCheck a JOIN P_Check b "
                                                            "ON a.CheckId=b.id WHERE a.table_id=? AND b.CheckStatus='O' "
                                                            "ORDER BY a.CheckId"),
                                             {tableId}, kModule, QStringLiteral("HandleRequestCheck"));
    if (rs.RecordCount() == 1) {
        rules::RequestCheckProc(static_cast<long>(rs[0].toInt()), request);
    } else if (rs.RecordCount() >= 2) {
        RequestCheckRequest r;
        r.RequestCheck = request;
        r.TableId = tableId;
        hooks().RequestCheck(r);
    }
    return {kRefreshLayout | kSetViewMode | kRefreshGrid | kReselect};
}

ActionResult TableActions::ChangeTable()
{
    const TableStateRecord* t = Selected();
    if (!t) {
        Say(3054, vbExclamation);
        return {};
    }
    const long tableId = t->TableId;
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck WHERE table_id=?"), {tableId}, kModule,
                              QStringLiteral("ChangeTable"))) {
        Say(3851, vbExclamation);
        return {};
    }
    hooks().ChangeTable(TableRequest(tableId));
    return {kRedrawAction};
}

ActionResult TableActions::ClearTable()
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    const auto& s = g();
    const QString proc = QStringLiteral("ClearTable");
    const long tableId = t->TableId;
    if (t->DisplayState == kStateAvailable) {
        Say(3068, vbInformation);
        return {};
    }
    // A party that opened its check stands ORDERED until it pays; it departs like any other.
    const QStringList atTable{QStringLiteral("BILLED"), QStringLiteral("ORDERED"), QStringLiteral("ARRIVED"),
                              QStringLiteral("SEATED")};
    int16_t count = 0;
    long bookingId = TableBookingid(tableId, PeriodEndDate(), atTable, count);
    const bool dineIn = s.gSystemType == enDineIn;
    // A party whose check is still open has not paid: the table is not freed under it.
    auto checkStillOpen = [&] {
        return dineIn && (bookingId > 0 ? OpenCheckOfBooking(bookingId, tableId) : OpenCheckOnTable(tableId, proc));
    };
    if (bookingId <= 0 && checkStillOpen()) {
        Say(3061, vbInformation);
        return {};
    }
    if (bookingId > 0 && count >= 2) {
        SelectResvRecordRequest r;
        r.Action = 1;
        r.TableId = tableId;
        const SelectResvRecordResult chosen = hooks().SelectResvRecord(r);
        if (chosen.cancelled) return {};
        bookingId = chosen.BookingId;
    } else if (bookingId > 0 && PartyNewSincePlanRead(bookingId, tableId)) {
        // The host departs the party the plan showed; that one has left, and the party found in
        // its place sat down since the plan was read, unseen, and would be sent away.
        Say(90402, vbExclamation);
        return {kReadTables | kRedrawAction};
    }
    if (checkStillOpen()) {
        Say(3061, vbInformation);
        return {};
    }
    const long floorPlanId = logic_.CurrentFloorPlanId();
    enum { Written, CheckOpen, PartyGone, Failed } outcome = Failed;
    bas_common::RunInTransaction(kModule, proc, [&] {
        // What the screen showed may have changed while it was shown: a check opened, the party
        // already gone.
        if (checkStillOpen()) {
            outcome = CheckOpen;
            return false;
        }
        if (bookingId > 0 &&
            !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_TableReserved WHERE booking_id=? AND table_id=? AND "
                                                 "ReserveStatus IN ('BILLED','ORDERED','ARRIVED','SEATED')"),
                                  {bookingId, tableId}, kModule, proc)) {
            outcome = PartyGone;
            return false;
        }
        // With other parties still at it, or another check open on it, the table keeps its status:
        // freed, the next Open Check would not find that check and would write a second one. The
        // parties are counted again here: one may have left or sat down while the host chose.
        const bool othersStay =
            OtherPartyAtTable(bookingId, tableId, proc) || (bookingId > 0 && OtherOpenCheckOnTable(bookingId, tableId));
        if (!othersStay && !modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Tables SET isFull=0, TableStatus=NULL,&s1 WHERE id=?"),
                                                 {tableId}, kModule, proc)
                                .ok())
            return false;
        if (bookingId > 0) {
            if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Reservation SET Departure_time=?,&s1 WHERE booking_id=?"),
                                      {ToDbDateTime(s.gCurrentTime), bookingId}, kModule, proc)
                     .ok())
                return false;
            if (modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"),
                                       QStringLiteral("booking_id=? AND table_id=? AND ReserveStatus <> 'SET'"),
                                       {bookingId, tableId}) != 0)
                return false;
        }
        // The full mark goes with the departure: a table left marked full would keep turning
        // walk-ins away from the seats just freed.
        if (s.gAllowTableSharing && !rules::SetTableFull(floorPlanId, tableId, false, false)) return false;
        outcome = Written;
        return true;
    });
    if (outcome == CheckOpen) Say(3061, vbInformation);
    if (outcome == PartyGone) Say(90402, vbExclamation);
    return {kReadTables | kRedrawAction};
}

ActionResult TableActions::MAnageOrder()
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    const long tableId = t->TableId;
    if (!OpenCheckOnTable(tableId, QStringLiteral("MAnageOrder"))) {
        Say(3062, vbInformation);
        return {};
    }
    hooks().ManageOrder(tableId);
    return {kRefreshLayout | kRefreshList | kReselect};
}

ActionResult TableActions::ShowTableInfo(int slot)
{
    if (slot < 0 || slot >= logic_.Model().TableCount()) return {};
    hooks().ViewTableInfo(TableRequest(logic_.Tables()[static_cast<size_t>(slot)].TableId));
    return {};
}

// ---- the buttons beside the plan ----

ActionResult TableActions::ViewInfo()
{
    AuthorisedAction right(AuthorisedAction::Kind::Function, QStringLiteral("TABLEINFO"), true, true);
    if (!right) return {};
    return ShowTableInfo(logic_.CurrentTableIndex());
}

ActionResult TableActions::TableDoubleClicked(int slot)
{
    if (g().gSystemType == enReservation || slot < 0) return {};
    // The information shows bookings and checks: the same right as its button.
    AuthorisedAction right(AuthorisedAction::Kind::Function, QStringLiteral("TABLEINFO"), true, true);
    if (!right) return {};
    return ShowTableInfo(slot);
}

ActionResult TableActions::SetFull()
{
    const TableStateRecord* t = Selected();
    if (!t) {
        Say(3054, vbExclamation);
        return {};
    }
    const long tableId = t->TableId;
    AuthorisedAction right(AuthorisedAction::Kind::Function, QStringLiteral("SETTABFULL"), true, true);
    if (!right) return {};
    const bool markNotFull = logic_.Flip().markNotFull;
    rules::SetTableFull(logic_.CurrentFloorPlanId(), tableId, !markNotFull, markNotFull);
    // The caption follows the stored mark, read again with the tables.
    return {kReadTables | kRedrawAction};
}

ActionResult TableActions::MarkFlag()
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    const long tableId = t->TableId;
    const float current = t->FlagNo;
    const QString proc = QStringLiteral("cmdSegFlagClick");
    const QString parties = QStringLiteral("SELECT booking_id FROM P_TableReserved WHERE table_id=? AND ReserveStatus IN "
                                           "('BILLED','ARRIVED','SEATED','ORDERED') AND ArrivalTime < ?");
    const Params partyParams{tableId, Day(PeriodEndDate().addDays(1))};
    if (!bas_common::RecFound(parties, partyParams, kModule, proc)) return {};
    SelectFlagRequest r;
    r.InitFlagType = 1;
    r.InitFlag = current;
    const SelectFlagResult chosen = hooks().SelectFlag(r);
    if (chosen.cancelled) return {};
    // The parties at the table when the flag is written, not those of before the dialog.
    Params p{static_cast<double>(chosen.SelectedFlag), g().gLoginEmployeeId};
    p.insert(p.end(), partyParams.begin(), partyParams.end());
    const QString date = chosen.SelectedFlag == 0 ? QStringLiteral("NULL") : modSQLConv::SQLNow();
    modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Reservation SET MarkFlag=?, FlagDate=") + date +
                             QStringLiteral(", FlagBy=?,&s1 WHERE booking_id IN (") + parties + u')',
                         p, kModule, proc);
    return {kRefreshLayout | kReselect};
}

ActionResult TableActions::ShowWaitingList()
{
    WaitingListRequest r;
    r.CalendarDate = logic_.ShownDate();
    r.ServiceItemId = logic_.Request().ServiceItemId;
    hooks().ListWaitingList(r);
    return {};
}

// ---- booking buttons ----

ActionResult TableActions::ResvFunction(int index)
{
    switch (index) {
    case 3: {
        AuthorisedAction right(AuthorisedAction::Kind::Function, QStringLiteral("CLEARTABLE"), true, true);
        if (!right) return {};
        return ClearTable();
    }
    case 2: return SeatTable();
    case 0: {
        AuthorisedAction right(AuthorisedAction::Kind::Function, QStringLiteral("CHGTABLE"), true, true);
        if (!right) return {};
        return ChangeBookingTable();
    }
    case 1:
        if (!CheckTableAvailable(Selected(), logic_.Request().IsWalkin)) return {};
        return NewWalkinAtTable();
    default: return {};
    }
}

ActionResult TableActions::SeatTable()
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    const auto& s = g();
    const QString proc = QStringLiteral("SeatTable");
    const long tableId = t->TableId;
    long bookingId = 0;
    if (s.gAllowTableSharing && t->DisplayState == kStateSeated) {
        int16_t count = 0;
        const long latest = TableBookingid(tableId, PeriodEndDate(), {QStringLiteral("ARRIVED")}, count);
        if (latest >= 1 && count >= 1) {
            SelectResvRecordRequest r;
            r.Action = 0;
            r.TableId = tableId;
            const SelectResvRecordResult chosen = hooks().SelectResvRecord(r);
            if (chosen.cancelled) return {};
            bookingId = chosen.BookingId;
        }
    }
    // The plan showed an arrived party (or the host picked one): when it is no longer arrived at
    // the table, it left, moved or was seated elsewhere, and seating the table would mark it
    // seated with nobody at it.
    const bool partyShown = t->DisplayState == kStateArrived || bookingId > 0;
    bool changed = false;
    bas_common::RunInTransaction(kModule, proc, [&] {
        if (partyShown) {
            QString arrived = QStringLiteral("SELECT 1 FROM P_TableReserved WHERE table_id=? AND ReserveStatus='ARRIVED'");
            Params p{tableId};
            if (bookingId > 0) {
                arrived += QStringLiteral(" AND booking_id=?");
                p.emplace_back(bookingId);
            }
            if (!bas_common::RecFound(arrived, p, kModule, proc)) {
                changed = true;
                return false;
            }
        }
        // Seated only over a free, arrived or seated table: an order opened meanwhile stays.
        const auto table = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_Tables SET TableStatus='SEATED',&s1 WHERE id=? AND "
                                                               "COALESCE(TableStatus,'') IN ('','ARRIVED','SEATED')"),
                                                {tableId}, kModule, proc);
        if (!table.ok()) return false;
        if (table.rows == 0) {
            changed = true;
            return false;
        }
        QString sql = QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='SEATED',&s1 WHERE table_id=? AND "
                                     "ReserveStatus='ARRIVED'");
        Params p{tableId};
        if (bookingId > 0) {
            sql += QStringLiteral(" AND booking_id=?");
            p.emplace_back(bookingId);
        }
        return modDBRtn::SaveRecord(sql, p, kModule, proc).ok();
    });
    if (changed) Say(90402, vbExclamation);
    return {kReadTables | kRedrawAction};
}

ActionResult TableActions::NewWalkinAtTable()
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    const auto& s = g();
    const long tableId = t->TableId;
    if (t->DisplayState != kStateAvailable && !s.gAllowTableSharing) {
        Say(4032, vbExclamation);
        return {};
    }
    const long mealPeriod = logic_.Request().ServiceItemId;
    int covers = 0;
    int duration = 0;
    if (!rules::hooks().AskOpenTableInfo(mealPeriod, covers, duration)) return {};
    // The party sits down now: its window starts now, not when the screen was opened.
    const QDateTime now = s.gCurrentTime;
    Party party;
    party.walkin = logic_.Request().IsWalkin;
    party.mealPeriod = mealPeriod;
    party.calendarDate = now.date();
    party.start = now;
    party.end = now.addSecs(static_cast<qint64>(duration) * 60);
    const int slot = logic_.Model().FindTableSlot(tableId);
    if (slot < 0 || !ValidReservation(logic_.Tables()[static_cast<size_t>(slot)], party)) return {};
    rules::ReservationRecord rec;
    rec.calendarDate = now.date();
    rec.scheduleTime = vb::Format(now, QStringLiteral("AM/PM hh:mm"));
    rec.arrivalTime = now;
    rec.mealPeriod = mealPeriod;
    rec.duration = duration;
    rec.covers = covers;
    rec.venueId = logic_.Request().VenueID;
    rec.isBooking = false;
    rec.customerType = rules::kCustWalkIn;
    rec.tables[0] = tableId;
    rec.arrived = true;
    rec.smoke = false;
    const QString proc = QStringLiteral("NewWalkinAtTable");
    long bookingId = 0;
    bool taken = false;
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        // Without sharing the table must still be free when the party is written: another
        // workstation may have seated a party or opened a check at it since the plan was read.
        if (!s.gAllowTableSharing && (OtherPartyAtTable(0, tableId, proc) || OpenCheckOnTable(tableId, proc))) {
            taken = true;
            return false;
        }
        return rules::NewReservation(rec, bookingId, false, false, false) == rules::kBookingDone;
    });
    if (written) return {kLoadFloorPlan | kReselect};
    Say(taken ? 90402 : 3496, vbExclamation);
    return {kReadTables | kRedrawAction};
}

ActionResult TableActions::ChangeBookingTable()
{
    const TableStateRecord* t = Selected();
    if (!t) {
        Say(3054, vbExclamation);
        return {};
    }
    if (hooks().ChangeResvTable(TableRequest(t->TableId)).cancelled) return {};
    return {kReadTables | kRedrawAction};
}

// ---- dated blocks ----

ActionResult TableActions::BlockTable(bool block)
{
    const TableStateRecord* t = Selected();
    if (!t) return {};
    const long tableId = t->TableId;
    AuthorisedAction right(AuthorisedAction::Kind::Function, QStringLiteral("LOCKTABLE"), true, true);
    if (!right) return {};
    if (!block) {
        ActionResult r{kRedrawAction};
        r.blockWritten = UpdateBlockDB(0, tableId, {}, {}, true);
        return r;
    }
    const PeriodWindow& w = logic_.Window();
    BlockTimeCriteriaRequest r;
    r.BlockFromTime = w.PeriodStart;
    r.BlockToTime = w.PeriodEnd;
    const BlockTimeCriteriaResult chosen = hooks().BlockTimeCriteria(r);
    ActionResult result{kRedrawAction};
    if (!chosen.cancelled) {
        if (chosen.BlockMode != 1) {
            result.blockWritten = UpdateBlockDB(1, tableId, {}, {}, false);
        } else {
            const BlockWindow bw =
                BlockWindowOf(logic_.ShownDate(), w.PeriodStart, chosen.BlockFromTime.time(), chosen.BlockToTime.time());
            result.blockWritten = UpdateBlockDB(1, tableId, bw.start, bw.end, true);
        }
    }
    return result;
}

bool TableActions::UpdateBlockDB(int action, long tableId, const QDateTime& from, const QDateTime& to, bool withTimes)
{
    const QString proc = QStringLiteral("UpdateBlockDB");
    const QDate shown = logic_.ShownDate();
    const long mealPeriod = logic_.Request().ServiceItemId;
    const QString ofDay = QStringLiteral(" AND calendar_date >= ? AND calendar_date < ? AND table_id=?");
    auto ofDayParams = [&](Params p) {
        p.emplace_back(Day(shown));
        p.emplace_back(Day(shown.addDays(1)));
        p.emplace_back(tableId);
        return p;
    };
    auto minutes = [](const QDateTime& t) {
        return ToDbDateTime(QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())));
    };
    // A new row of the table on the shown date.
    auto insert = [&](const Value& mealPeriodValue, const Value& fromValue, const Value& toValue, int status) {
        const long id = modDBRtn::GetPk(QStringLiteral("P_BlockedServiceTableDate"));
        if (id < 1) return false;
        modDBRtn::Columns c;
        c.add("id", Value(id));
        c.add("calendar_date", Value(Day(shown)));
        c.add("service_item_id", mealPeriodValue);
        c.add("table_id", Value(tableId));
        c.add("BlockFromTime", fromValue);
        c.add("BlockToTime", toValue);
        c.add("Status", Value(status));
        return modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_BlockedServiceTableDate")), c.values, kModule, proc).ok();
    };
    return bas_common::RunInTransaction(kModule, proc, [&] {
        if (action != 0 && !withTimes) {
            // One whole-day block of a table a day: a second would need a second release.
            if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_BlockedServiceTableDate WHERE service_item_id IS NULL AND "
                                                    "Status=1") +
                                         ofDay,
                                     ofDayParams({}), kModule, proc))
                return true;
            return insert(Value::null(), Value(minutes(QDateTime(shown, QTime(0, 0)))),
                          Value(minutes(QDateTime(shown, QTime(23, 59)))), 1);
        }
        if (action != 0) {
            Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_BlockedServiceTableDate WHERE "
                                                                    "service_item_id=?") +
                                                         ofDay + QStringLiteral(" ORDER BY id"),
                                                     ofDayParams({mealPeriod}), kModule, proc);
            if (!rs.IsOpen()) return false;
            if (rs.eof()) return insert(Value(mealPeriod), Value(minutes(from)), Value(minutes(to)), action);
            // The meal period's row of the date is rewritten: a later window replaces an earlier
            // one, and a release of the meal period becomes a block.
            return modDBRtn::SaveRecord(QStringLiteral("UPDATE P_BlockedServiceTableDate SET Status=?, BlockFromTime=?, "
                                                       "BlockToTime=?,&s1 WHERE id=?"),
                                        {action, minutes(from), minutes(to), rs[0]}, kModule, proc)
                .ok();
        }
        // A block of the day goes before a release row: deleting the release first would bring
        // the plan's standing block back and leave the table more blocked than before.
        Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id FROM P_BlockedServiceTableDate WHERE "
                                                                "(service_item_id IS NULL OR service_item_id=?)") +
                                                     ofDay + QStringLiteral(" ORDER BY CASE WHEN Status=1 THEN 0 ELSE 1 END, id"),
                                                 ofDayParams({mealPeriod}), kModule, proc);
        if (!rs.IsOpen()) return false;
        if (!rs.eof())
            return modDBRtn::DeleteRecord(QStringLiteral("P_BlockedServiceTableDate"), QStringLiteral("id=?"), {rs[0]}) == 0;
        // Only the plan's standing block holds the table: released for this date.
        return insert(Value(mealPeriod), Value::null(), Value::null(), 0);
    });
}

// ---- finding a table ----

ActionResult TableActions::LocateTableByName(const QString& name)
{
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT q.Table_id, q.TableVenueid FROM qryTables q "
                       "JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId = q.FloorPlanid "
                       "JOIN P_Venue v ON v.id = q.venueid "
                       "WHERE m.service_item_id=? AND v.rec_status='A' AND q.tablename=? ORDER BY q.venueid, q.id"),
        {logic_.Request().ServiceItemId, name}, kModule, QStringLiteral("LocateTableByName"));
    if (!rs.IsOpen()) return {};
    if (rs.eof()) {
        ui().ShowMsg(bas_common::FillAmpMarks(bas_common::GetLangText(4057), {name}), vbExclamation, QString(), 0);
        return {};
    }
    return GoToTable(static_cast<long>(rs[0].toInt()), static_cast<long>(rs[1].toInt()));
}

ActionResult TableActions::LocateTableByNumber()
{
    IUserInteraction::NumPadRequest r;
    r.displayPrompt = bas_common::GetLangText(4077);
    r.allowZero = false;
    r.allowDecimal = false;
    r.allowEmpty = false;
    r.allowNegative = false;
    r.password = false;
    r.maxLength = 9;
    QString typed;
    if (!ui().NumPadEntry(r, typed)) return {};
    typed = typed.trimmed();
    // Only what the pad lets through: a whole number above 0.
    bool ok = false;
    const qlonglong n = typed.toLongLong(&ok);
    if (!ok || n <= 0 || typed.startsWith(u'+')) return {};
    return LocateTableByName(typed);
}

ActionResult TableActions::LocateTableFromList()
{
    const TablePickResult picked = hooks().ListTables(TableRequest(0));
    if (picked.TableId <= 0) return {};
    return GoToTable(picked.TableId, picked.VenueID);
}

ActionResult TableActions::LocateTableFromPanel()
{
    const TablePickResult picked = hooks().SelectTable(TableRequest(0));
    if (picked.TableId <= 0) return {};
    return GoToTable(picked.TableId, picked.VenueID);
}

ActionResult TableActions::GoToTable(long tableId, long venueId)
{
    if (tableId <= 0) return {};
    ActionResult r;
    r.goToTableId = tableId;
    if (venueId != logic_.Request().VenueID) {
        logic_.ChooseVenue(venueId);
        r.redraw = kLoadFloorPlan;
    }
    return r;
}

} // namespace qv::floorplan
