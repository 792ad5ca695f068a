// One workstation of the rush, on its own connection as the program would be: a server at the
// order screen pressing items, changing quantities and giving discounts on the checks of its
// tables, opening tables, splitting, combining and moving checks, and a cashier settling any
// open check and voiding the payments of one closed tonight. Each touch runs through the logic
// the screens call; the screen's opening before the touch is not timed, the touch is, from the
// press to the screen's state after it.
#include "Rush.h"

#include "checkops/CombineCheckLogic.h"
#include "checkops/SplitCheckLogic.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Schema.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/CashRegisterBinding.h"
#include "orders/OrderItemsLogic.h"
#include "payment/CashierLogic.h"
#include "payment/MenuPadLogic.h"
#include "payment/PaymentWrites.h"
#include "payment/RevertPaymentLogic.h"
#include "rules/Checks.h"
#include "rules/RulesHooks.h"
#include "rules/Totals.h"
#include "tables/ChangeTableLogic.h"

#include <QFileInfo>
#include <QThread>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace rush {

// The names stand in the order of Kind, so a kind added to the enum needs its name at the same
// position here; a missing one would leave a null pointer in the array. A number outside the range
// gives "?" instead of reading past the array.
const char* KindName(int kind)
{
    static const char* names[kKindCount] = {"table opened", "item press", "quantity change", "item discount", "split",
                                            "combine",      "table move", "settlement",      "payment void"};
    return kind >= 0 && kind < kKindCount ? names[kind] : "?";
}

// Each word is free of spaces because a touch line is split at spaces into four fields, and the
// coordinator finds the outcome by comparing the third field with these same words.
const char* OutcomeName(Outcome o)
{
    switch (o) {
    case Outcome::Done: return "done";
    case Outcome::Refused: return "refused";
    case Outcome::GaveUp: return "gaveup";
    case Outcome::Failed: return "failed";
    }
    return "?";
}

namespace {

using Clock = std::chrono::steady_clock;
using qv::Currency;

// Nobody at the screen: every box is answered with its default and remembered, so a touch
// knows whether it was refused and whether the database stayed locked.
class Unattended : public qv::IUserInteraction {
public:
    // Counts each box, then looks for SQLite's two lock messages in its text, the only sign this
    // class has that a write gave up. A yes/no box is answered No, any other OK.
    int ShowMsg(const QString& message, int style, const QString&, int) override
    {
        ++shown;
        if (message.contains(QLatin1String("database is locked")) || message.contains(QLatin1String("database table is locked")))
            locked = true;
        // The button set sits in the low three bits of the style; the mask drops the icon and
        // other flags above them, which would make the comparison fail.
        const int buttons = style & 7;
        return buttons == qv::vbYesNo ? qv::vbNo : qv::vbOK;
    }
    void EndProgram(int code) override { std::exit(code); }
    // Answers as if nothing was picked and leaves the caller's id as it was.
    bool PickSelection(const QString&, const QString&, long&) override { return false; }
    // Timed calls this before each touch, so boxes shown while a touch was being prepared do not
    // count against it.
    void Reset()
    {
        shown = 0;
        locked = false;
    }
    // Boxes since the last Reset. Settle also raises it by hand for refusals that its logic
    // returns as a result instead of showing.
    int shown = 0;
    bool locked = false;
};

// A table with the venue of its floor plan; a table move has to give the venue of both its source
// and its target.
struct Table {
    long id = 0;
    long venue = 0;
};

// Open has to succeed before Run, since it fills the tables, items, period and register session
// that the touches draw from. At most one order screen is kept at a time, and the touches that
// split, combine or move checks drop it first.
class Workstation {
public:
    // Each workstation draws its own repeatable sequence: with seed 1 workstation 0 starts from
    // 7919 and workstation 3 from 7922, while seed 2 begins at 15838. The sequence repeats with
    // the seed, but what it acts on still depends on what the other processes have written by
    // then.
    explicit Workstation(const WorkerOptions& o) : o_(o), random_(o.seed * 7919 + static_cast<uint64_t>(o.workstation)) {}
    bool Open();
    void Run();

private:
    // ---- what the touches act on (read untimed, as the screen showed it) ----
    long One(const QString& sql, const qv::Params& p = {});
    std::vector<long> Ids(const QString& sql, const qv::Params& p = {});
    std::vector<std::pair<long, long>> MyOpenChecks(); // check, table
    std::vector<Table> MyFreeTables();
    // Gives 0 for an empty list, which the callers take as nothing to act on.
    long Pick(const std::vector<long>& v) { return v.empty() ? 0 : v[Below(v.size())]; }
    // Uniform over 0 to n-1. Zero is caught first because n - 1 would wrap round to the largest
    // size_t.
    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    // The pointer belongs to screen_ and ends when another check is asked for or the screen is
    // reset; it is null when the check did not load.
    qv::orders::OrderItemsLogic* Screen(long checkId, long tableId);
    bool SelectItemLine(qv::orders::OrderItemsLogic& screen, long checkId);

    // ---- the touches ----
    void Touch();
    void OpenTable();
    void Press();
    void Quantity();
    void Discount();
    void Split();
    void Combine();
    void MoveTable();
    void Settle();
    void VoidPayment();

    // Times one touch and prints it. `done` says whether the touch did what it was asked;
    // otherwise the boxes it showed tell a refusal from a lock that did not come free.
    template <typename F>
    void Timed(Kind kind, F&& touch);
    void Report(Kind kind, Outcome outcome, Clock::duration took);

    WorkerOptions o_;
    std::mt19937_64 random_;
    // Open hands its address to the program's global state, so it has to outlive every touch;
    // RunWorker takes the address back before the workstation is destroyed.
    Unattended user_;
    std::vector<Table> tables_;
    std::vector<QString> codes_; // food codes of items sold without questions or limits
    std::vector<qv::payment::PadEntry> discounts_;
    long period_ = 2;
    // The newest unclosed session of this workstation's register; VoidPayment takes back only
    // payments made under it.
    long session_ = 0;
    QDate today_;
    // The check that screen_ was loaded for, 0 while there is none. The two are set and cleared
    // together, otherwise Screen could hand out a screen of another check.
    long screenCheck_ = 0;
    std::unique_ptr<qv::orders::OrderItemsLogic> screen_;
};

// The first column of the first row, or 0 when the query gives no row, so callers can treat a
// missing id and a count of zero alike.
long Workstation::One(const QString& sql, const qv::Params& p)
{
    const qv::Recordset rs = qv::g().gConn->Query(sql, p);
    return rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
}

std::vector<long> Workstation::Ids(const QString& sql, const qv::Params& p)
{
    std::vector<long> out;
    const qv::Recordset rs = qv::g().gConn->Query(sql, p);
    for (const auto& r : rs.Rows()) out.push_back(static_cast<long>(r[0].toInt()));
    return out;
}

// Sets up the global state the screens' logic works on: the box handler first, then the
// connections, then the login, and last the data to choose from. The queries further down need the
// main connection and the meal period. Most failures leave their reason on stderr, which the
// coordinator prints when this process ends without saying READY.
bool Workstation::Open()
{
    auto& s = qv::g();
    qv::SetUserInteraction(&user_);
    s.gDbPath = o_.database;
    s.gAppPath = QFileInfo(o_.database).absolutePath() + u'/';
    s.gDbFolder = s.gAppPath;
    try {
        s.gConn = qv::OpenDatabase(o_.database);
        // The language and system databases are built in memory for each process, so the main file
        // is the only database the workstations share and wait for.
        s.gLangConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*s.gLangConn, QStringLiteral(QV_DB_SOURCE_DIR));
        s.gSysConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        qv::schema::BuildSysDatabase(*s.gSysConn, QStringLiteral(QV_DB_SOURCE_DIR), static_cast<int>(s.gSystemType));
    } catch (const qv::DbError& e) {
        std::fprintf(stderr, "workstation %d: %s\n", o_.workstation, qPrintable(e.message()));
        return false;
    }
    if (!bas_common::InitApp()) return false;
    s.gLoginEmployeeId = o_.employeeId;
    s.gIsSuperUser = true;
    s.gSessionId = o_.sessionId;
    s.gCurrentTime = QDateTime::currentDateTime();
    today_ = QDate::currentDate();
    qv::rules::hooks().UpdateCashRegHistory.Install([](long h) { return CommonRoutines::UpdateCashRegHistory(h); });
    // The meal period of tonight's checks, and a register signed in tonight.
    period_ = One(QStringLiteral("SELECT service_item_id FROM P_Check WHERE CheckStatus='O' GROUP BY service_item_id"
                                 " ORDER BY COUNT(*) DESC LIMIT 1"));
    // One gives 0 when no check is open; the meal period then falls back to 2.
    if (period_ == 0) period_ = 2;
    s.gCurrentPeriodId = period_;
    const std::vector<long> registers =
        Ids(QStringLiteral("SELECT CashRegisterId FROM P_CashRegHistory WHERE CashOutDate IS NULL ORDER BY CashRegisterId"));
    if (registers.empty()) {
        std::fprintf(stderr, "workstation %d: no register is signed in\n", o_.workstation);
        return false;
    }
    // Registers are dealt out in turn: with three signed in, workstation 4 gets index 1. The
    // query's ORDER BY gives each process the same list, and with more workstations than registers
    // several share one.
    s.gCashRegisterId = registers[static_cast<size_t>(o_.workstation) % registers.size()];
    session_ = One(QStringLiteral("SELECT MAX(id) FROM P_CashRegHistory WHERE CashRegisterId=? AND CashOutDate IS NULL"),
                   {s.gCashRegisterId});
    // This workstation's tables: every n-th of the floor plans of the meal period.
    const qv::Recordset tables = s.gConn->Query(
        QStringLiteral("SELECT DISTINCT f.Table_Id, p.VenueId FROM P_FloorTables f JOIN P_FloorPlan p ON p.Id=f.FloorPlanId"
                       " JOIN P_MealPeriodFloorPlan m ON m.FloorPlanId=p.Id JOIN P_Tables t ON t.id=f.Table_Id"
                       " WHERE m.service_item_id=? AND t.rec_status='A' AND f.Table_Id % ? = ? ORDER BY f.Table_Id"),
        {period_, o_.workstations, o_.workstation});
    // The remainder of the table id divides the tables without overlap: of 16 workstations, number
    // 3 gets tables 3, 19, 35 and so on. A table that stands in plans of two venues comes once for
    // each venue.
    for (const auto& r : tables.Rows()) tables_.push_back({static_cast<long>(r[0].toInt()), static_cast<long>(r[1].toInt())});
    const qv::Recordset codes = s.gConn->Query(QStringLiteral(
        "SELECT FoodCode FROM P_FoodItem WHERE FoodCode IS NOT NULL AND rec_status='A' AND ItemType IN ('F','B')"
        " AND COALESCE(RestrictedQtyMax,0)<=0 AND IsAskQuantity=0 AND COALESCE(ShowPriceMode,'')<>'M' AND isPending=0"
        " AND defaultprice>0 ORDER BY id"));
    for (const auto& r : codes.Rows()) codes_.push_back(r[0].toString());
    // Entries with a negative method are left out. An empty list does not stop the workstation,
    // unlike missing tables or items, because Discount then makes an entry of its own.
    for (const auto& d : qv::payment::ReadDiscounts(1))
        if (d.method >= 0) discounts_.push_back(d);
    if (tables_.empty() || codes_.empty()) {
        std::fprintf(stderr, "workstation %d: no tables or no items to sell\n", o_.workstation);
        return false;
    }
    return true;
}

// Uses the same remainder as the tables in Open. It is read afresh for each touch because any
// workstation's cashier may have settled one of these checks meanwhile.
std::vector<std::pair<long, long>> Workstation::MyOpenChecks()
{
    std::vector<std::pair<long, long>> out;
    const qv::Recordset rs = qv::g().gConn->Query(
        QStringLiteral("SELECT c.id, r.table_id FROM P_Check c JOIN P_ResTableCheck r ON r.CheckId=c.id"
                       " WHERE c.CheckStatus='O' AND c.CheckType='D' AND r.table_id % ? = ? AND c.service_item_id=?"
                       " ORDER BY c.id"),
        {o_.workstations, o_.workstation, period_});
    for (const auto& r : rs.Rows()) out.push_back({static_cast<long>(r[0].toInt()), static_cast<long>(r[1].toInt())});
    return out;
}

// Asks once for each table whether an open check stands on it, of whatever meal period or type.
// The touches call it before their timing starts, so these queries do not show in the figures.
std::vector<Table> Workstation::MyFreeTables()
{
    std::vector<Table> out;
    for (const Table& t : tables_)
        if (One(QStringLiteral("SELECT COUNT(*) FROM P_ResTableCheck r JOIN P_Check c ON c.id=r.CheckId"
                               " WHERE r.table_id=? AND c.CheckStatus='O'"),
                {t.id}) == 0)
            out.push_back(t);
    return out;
}

// A settlement of 18.25 ms comes out as "T 7 done 18250". The flush is needed because stdout is a
// pipe here and would otherwise hold the lines back in its buffer.
void Workstation::Report(Kind kind, Outcome outcome, Clock::duration took)
{
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    std::printf("T %d %s %lld\n", static_cast<int>(kind), OutcomeName(outcome), static_cast<long long>(us));
    std::fflush(stdout);
}

// The boxes are cleared and the program's current time renewed before the clock starts, and the
// line is printed after it stops, so only the touch itself is measured. The steady clock keeps a
// change of the system time out of the result.
template <typename F>
void Workstation::Timed(Kind kind, F&& touch)
{
    user_.Reset();
    qv::g().gCurrentTime = QDateTime::currentDateTime();
    const auto start = Clock::now();
    const bool done = touch();
    const auto took = Clock::now() - start;
    Outcome outcome = Outcome::Done;
    // The lock is tested first, so a touch that met a locked database counts as given up even when
    // it returned true. After that a false result is a refusal if a box was shown and a failure if
    // none was.
    if (user_.locked)
        outcome = Outcome::GaveUp;
    else if (!done)
        outcome = user_.shown > 0 ? Outcome::Refused : Outcome::Failed;
    Report(kind, outcome, took);
}

// Returns the kept screen when it is already on this check, without loading it again. Its state
// can then be behind the file when another workstation has changed the check, as at a real order
// screen. Another check replaces the screen.
qv::orders::OrderItemsLogic* Workstation::Screen(long checkId, long tableId)
{
    if (screen_ && screenCheck_ == checkId) return screen_.get();
    screen_ = std::make_unique<qv::orders::OrderItemsLogic>();
    qv::orders::OrderScreenRequest r;
    r.mode = 2;
    r.checkId = checkId;
    r.tableId = tableId;
    r.serviceItemId = period_;
    screen_->SetRequest(r);
    screen_->Load();
    screenCheck_ = checkId;
    // A screen that did not load is dropped with its check number, so the next touch on this check
    // tries again instead of getting the empty screen.
    if (!screen_->Loaded()) {
        screen_.reset();
        screenCheck_ = 0;
    }
    return screen_.get();
}

// Picks a line in the database first, then looks for the row with that id on the screen. Voided
// lines, lines under a parent and lines without a price are left out. False means that no line
// qualified or that the grid does not show the one picked.
bool Workstation::SelectItemLine(qv::orders::OrderItemsLogic& screen, long checkId)
{
    const long line = Pick(Ids(QStringLiteral("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('F','B')"
                                              " AND OrderItemStatus<>'V' AND ParentId IS NULL AND Price>0"),
                               {checkId}));
    if (line == 0) return false;
    // A kept screen may not yet hold the line just read from the database, so the grid is
    // refreshed before the search.
    screen.RefreshOrderedItems(false);
    const auto& rows = screen.Grid().Rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].LineId() == line) {
            screen.SelectRow(static_cast<int>(i));
            return true;
        }
    return false;
}

void Workstation::OpenTable()
{
    const std::vector<Table> free = MyFreeTables();
    // With no free table the touch ends before Timed, so it prints no line and is not counted.
    if (free.empty()) return;
    const Table t = free[Below(free.size())];
    Timed(kOpenTable, [&] {
        qv::rules::CheckRecord rec;
        rec.TableId = t.id;
        rec.MealPeriodId = period_;
        // Two to six guests, as Below(5) gives 0 to 4.
        rec.Guests = static_cast<float>(2 + Below(5));
        long checkId = 0;
        return qv::rules::CrNewCheck(rec, checkId, false);
    });
}

void Workstation::Press()
{
    const auto open = MyOpenChecks();
    // Keeps checks in play: below three open checks a press always becomes an opened table,
    // otherwise one in eight does. It is then reported as a table opened, not as a press.
    if (open.size() < 3 || Below(8) == 0) return OpenTable();
    const auto [check, table] = open[Below(open.size())];
    qv::orders::OrderItemsLogic* screen = Screen(check, table);
    if (!screen) return;
    const QString code = codes_[Below(codes_.size())];
    Timed(kPress, [&] { return screen->PutItemByCode(code); });
}

void Workstation::Quantity()
{
    const auto open = MyOpenChecks();
    if (open.empty()) return;
    const auto [check, table] = open[Below(open.size())];
    qv::orders::OrderItemsLogic* screen = Screen(check, table);
    if (!screen || !SelectItemLine(*screen, check)) return;
    // One change in three takes one off, the others add one.
    const double change = Below(3) == 0 ? -1 : 1;
    // The touch says nothing back: a refusal is told in a box.
    Timed(kQuantity, [&] {
        screen->ChangeItemQuantity(change);
        return user_.shown == 0;
    });
}

void Workstation::Discount()
{
    const auto open = MyOpenChecks();
    if (open.empty()) return;
    const auto [check, table] = open[Below(open.size())];
    qv::orders::OrderItemsLogic* screen = Screen(check, table);
    if (!screen || !SelectItemLine(*screen, check)) return;
    qv::orders::DiscountEntry entry;
    if (discounts_.empty()) {
        entry.DiscName = QStringLiteral("Rush 10%");
        entry.DiscMethod = 0;
        entry.DiscValue = qv::Value(10);
    } else {
        const auto& d = discounts_[Below(discounts_.size())];
        entry.DiscName = d.name;
        entry.DiscMethod = d.method;
        entry.DiscValue = d.value;
    }
    // Derived from the method and value chosen above, so it has to follow both branches.
    entry.DiscFormula = qv::orders::OrderItemsLogic::DiscFormulaFor(entry.DiscMethod, entry.DiscValue);
    Timed(kDiscount, [&] { return screen->SetItemDiscount(entry); });
}

// One call can print two split touches: the making of the second check and the move of a line to
// it. Only checks with at least three item lines qualify, counted without voided lines and lines
// under a parent.
void Workstation::Split()
{
    std::vector<long> candidates;
    for (const auto& [check, table] : MyOpenChecks())
        if (One(QStringLiteral("SELECT COUNT(*) FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('F','B') AND ParentId IS NULL"
                               " AND OrderItemStatus<>'V'"),
                {check}) >= 3)
            candidates.push_back(check);
    const long check = Pick(candidates);
    if (check == 0) return;
    screen_.reset(); // the split screen replaces the order screen
    screenCheck_ = 0;
    qv::checkops::SplitCheckLogic split;
    split.CheckId = check;
    if (!split.Load()) return;
    Timed(kSplit, [&] { return split.NextCheck(false); });
    const qv::Recordset line = qv::g().gConn->Query(
        QStringLiteral("SELECT id, ItemType, Quantity FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('F','B') AND ParentId IS"
                       " NULL AND OrderItemStatus<>'V' ORDER BY id DESC LIMIT 1"),
        {check});
    // When the split gave no second check there is nowhere to move the line; the first touch has
    // already been reported by then.
    if (line.eof() || split.ToCheckId() == 0) return;
    qv::checkops::SplitCheckLogic::Row row;
    row.lineId = static_cast<long>(line[0].toInt());
    row.type = line[1].toString();
    row.quantity = line[2].toDouble();
    // Moves the line's whole quantity, not a part of it. WriteMove answers 0 when the move was
    // written.
    Timed(kSplit, [&] { return split.WriteMove(check, split.ToCheckId(), row, row.quantity) == 0; });
}

void Workstation::Combine()
{
    const auto open = MyOpenChecks();
    if (open.size() < 4) return;
    const size_t a = Below(open.size());
    // Draws a second position that differs from the first without drawing again: with five entries
    // and a = 2, b comes from 0 to 3, where 0 and 1 stay and 2 and 3 become 3 and 4.
    size_t b = Below(open.size() - 1);
    if (b >= a) ++b;
    screen_.reset();
    screenCheck_ = 0;
    qv::checkops::CombineCheckLogic combine;
    long created = 0;
    Timed(kCombine, [&] {
        return combine.Combine({open[a].first, open[b].first}, period_, created) ==
               qv::checkops::CombineCheckLogic::Result::Combined;
    });
}

// Finding the check, picking the target and making the move on the screen are not timed; only
// Confirm is. If one of those steps fails, the touch ends without a line.
void Workstation::MoveTable()
{
    const auto open = MyOpenChecks();
    const std::vector<Table> free = MyFreeTables();
    if (open.empty() || free.empty()) return;
    const auto [check, from] = open[Below(open.size())];
    const Table to = free[Below(free.size())];
    long fromVenue = 0;
    for (const Table& t : tables_)
        if (t.id == from) fromVenue = t.venue;
    screen_.reset();
    screenCheck_ = 0;
    qv::tables::ChangeTableLogic change;
    change.VenueID = fromVenue;
    change.ServiceItemId = period_;
    change.CalendarDate = today_;
    change.FromTableId = from;
    change.Load();
    int row = -1;
    // Move takes a row of the loaded source list, so the check's id is turned into its row here.
    // The row stays -1 when the list no longer holds the check.
    for (size_t i = 0; i < change.SourceRows().size(); ++i)
        if (change.SourceRows()[i].checkId == check) row = static_cast<int>(i);
    if (row < 0 || !change.PickTarget(to.id, to.venue) || !change.Move(row)) return;
    Timed(kTableMove, [&] { return change.Confirm() == qv::tables::ChangeTableLogic::SaveResult::Saved; });
}

// The checks are not limited to this workstation's tables, so two workstations can pick the same
// one and meet at the write.
void Workstation::Settle()
{
    // A cashier settles any open check of tonight that owes something.
    const long check = Pick(Ids(QStringLiteral("SELECT id FROM P_Check WHERE CheckStatus='O' AND CheckType='D'"
                                               " AND service_item_id=? AND ItemSubTotal>0"),
                                {period_}));
    if (check == 0) return;
    Currency due;
    // The due amount is read again because the check may have been paid or emptied since it was
    // picked; with nothing owed there is nothing to settle.
    if (!qv::rules::ReadAmountDue(check, due) || due <= Currency()) return;
    qv::payment::CashierLogic cashier(check, due, 0);
    if (!cashier.Load()) return;
    cashier.AddCash(qv::payment::RoundTender(due));
    Timed(kSettle, [&] {
        const auto result = cashier.UpdateDB(false);
        // The tender form tells each refusal (the check or the session changed meanwhile) in a
        // box of its own; only a failed write is a failure.
        if (result != qv::payment::SettleResult::Ok && result != qv::payment::SettleResult::Failed) ++user_.shown;
        return result == qv::payment::SettleResult::Ok;
    });
}

void Workstation::VoidPayment()
{
    // The payments of a check settled tonight on this register are taken back.
    const long check = Pick(Ids(QStringLiteral("SELECT DISTINCT p.CheckID FROM P_Payment p JOIN P_Check c ON c.id=p.CheckID"
                                               " WHERE p.CashRegHistId=? AND p.PaymentStatus<>'V' AND c.CheckStatus='C'"
                                               " ORDER BY p.id DESC LIMIT 20"),
                                {session_}));
    if (check == 0) return;
    // The full qualification is needed: inside this class the plain name would find the member
    // function itself.
    Timed(kPaymentVoid, [&] { return qv::payment::VoidPayment(check) == qv::payment::SettleResult::Ok; });
}

// The limits are cumulative, so each share is the distance to the one before: 40 presses, 15
// quantity changes, 7 discounts, 5 splits, 4 combines, 6 table moves, 18 settlements and 5 voids
// in 100. A touch that finds nothing to act on prints nothing, so the reported counts can lie
// below the planned ones.
void Workstation::Touch()
{
    // The mix of a busy evening: mostly presses, a settlement for every few of them.
    const int roll = static_cast<int>(Below(100));
    if (roll < 40) return Press();
    if (roll < 55) return Quantity();
    if (roll < 62) return Discount();
    if (roll < 67) return Split();
    if (roll < 71) return Combine();
    if (roll < 77) return MoveTable();
    if (roll < 95) return Settle();
    return VoidPayment();
}

// Exponential gaps make the touches arrive at random with the asked average: at rate 2 a gap is
// half a second on average. A touch begun before the end is carried through even when it finishes
// after it.
void Workstation::Run()
{
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o_.seconds));
    auto next = start;
    // The distribution needs a positive rate; the 1.0 only satisfies that when running flat out,
    // where no gap is ever drawn.
    std::exponential_distribution<double> gap(o_.rate > 0 ? o_.rate : 1.0);
    while (Clock::now() < end) {
        if (o_.rate > 0) {
            // Counted from the last planned time, not from now, so after a slow touch the overdue
            // ones follow at once and the average rate is kept.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(gap(random_)));
            if (next >= end) break;
            std::this_thread::sleep_until(next);
        }
        Touch();
    }
}

} // namespace

// Speaks with the coordinator over stdin and stdout: READY once everything is open, then a wait
// for one line, then the touches. It returns 2 when the workstation could not be opened or was
// never told to begin.
int RunWorker(const WorkerOptions& options)
{
    Workstation w(options);
    if (!w.Open()) return 2;
    std::printf("READY\n");
    // Without the flush READY would stay in the buffer of the pipe while this process waits for
    // its line, and the coordinator would wait until its time limit.
    std::fflush(stdout);
    // Every workstation starts at once, when the rush is told to begin.
    char go[16];
    // Blocks until a line comes; its text is not looked at. A null result means that stdin was
    // closed without one.
    if (!std::fgets(go, sizeof go, stdin)) return 2;
    w.Run();
    qv::g().gConn.reset();
    // The handler is a member of w, so the global pointer is cleared before w goes out of scope.
    qv::SetUserInteraction(nullptr);
    return 0;
}

} // namespace rush
