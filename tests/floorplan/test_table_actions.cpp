// The table actions on the fixture restaurant with scripted dialogs: what each writes, what it
// refuses and says, which rights it asks, how it meets another workstation's change, and the
// redraws it asks of the screen.
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/ScriptedDialogs.h"
#include "floorplan/TableActions.h"
#include "floorplan/TableLayoutLogic.h"
#include "orders/OrderProcOptionLogic.h"
#include "rules/TableStatus.h"

#include <algorithm>
#include <utility>

using namespace qv::floorplan;
using namespace floorplantest;

namespace {

class Screen : public ITableLayoutScreen {
public:
    void RefreshLayout() override { ++refreshes; }
    void ReQueryRefreshLayout() override { ++requeries; }
    bool BlockTable(bool block) override
    {
        blocks.push_back(block);
        return onBlock ? onBlock(block) : true;
    }
    // What the real screen does: the table actions block, and say whether they wrote.
    std::function<bool(bool)> onBlock;
    int refreshes = 0, requeries = 0;
    std::vector<bool> blocks;
};

class TableActionsTest : public FloorPlanTest {
protected:
    void SetUp() override
    {
        FloorPlanTest::SetUp();
        dialogs.Install(user);
        AddOrderMenu(3, kDinner);
        qv::g().gPeriodEnd = QDateTime(today.addDays(1), QTime(2, 0));
    }
    // The screen in a mode, loaded, with the table selected.
    TableLayoutLogic& Open(long mode = kModeDineIn, long tableId = 0)
    {
        logic = std::make_unique<TableLayoutLogic>(Request(mode));
        logic->Request().IsWalkin = true;
        logic->Request().ReservationTime = now;
        Load(*logic);
        actions = std::make_unique<TableActions>(*logic, &screen);
        if (tableId) Select(*logic, tableId);
        return *logic;
    }
    // After an action the screen reads what it asked for.
    void Redraw(const ActionResult& r)
    {
        if (r.redraw & kLoadFloorPlan) logic->LoadFloorPlan();
        if (r.redraw & kReadTables) logic->ReQueryTables();
        if (r.redraw & (kRefreshLayout | kLoadFloorPlan)) logic->RefreshModel();
        if (r.redraw & kReselect) logic->SelectTable(logic->CurrentTableIndex(), false);
    }
    qv::Value Col(const char* table, const char* column, long id, const char* key = "id")
    {
        return One(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)),
            {id});
    }
    // A right the user lacks: the user is no super user, and no other login is given.
    void WithoutRights() { qv::g().gIsSuperUser = false; }

    ScriptedDialogs dialogs;
    Screen screen;
    std::unique_ptr<TableLayoutLogic> logic;
    std::unique_ptr<TableActions> actions;
};

// Until their subsystems install them, the dialogs say so and answer cancelled.
TEST_F(TableActionsTest, ADialogNotYetInstalledSaysSoAndIsCancelled)
{
    hooks() = FloorPlanHooks();
    const auto& h = hooks();
    const TableDialogRequest table;
    const bool cancelled[] = {
        h.OrderItems(OrderItemsRequest()).cancelled,
        h.OrderProcOption(OrderProcOptionRequest()).cancelled,
        h.Bill(1).cancelled,
        h.RequestCheck(RequestCheckRequest()).cancelled,
        h.ManageOrder(1).cancelled,
        h.ChangeTable(table).cancelled,
        h.ViewTableInfo(table).cancelled,
        h.SelectFlag(SelectFlagRequest()).cancelled,
        h.ListTables(table).cancelled && h.ListTables(table).TableId == 0,
        h.SelectTable(table).cancelled,
        h.SelectResvRecord(SelectResvRecordRequest()).cancelled,
        h.BlockTimeCriteria(BlockTimeCriteriaRequest()).cancelled,
        h.ChangeResvTable(table).cancelled,
        h.ListWaitingList(WaitingListRequest()).cancelled,
    };
    for (bool c : cancelled) EXPECT_TRUE(c);
    EXPECT_EQ(user.shown.size(), 15u);
    EXPECT_TRUE(Shown(9701));
    // An action behind one writes nothing: the flag of an arrived party stays.
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    Open(kModeChangeStatus, 2);
    EXPECT_EQ(actions->MarkFlag().redraw, kRedrawNone);
    EXPECT_EQ(Col("P_Reservation", "MarkFlag", 1, "booking_id").toInt(), 0);
}

// ---- table-service buttons ----

TEST_F(TableActionsTest, ButtonsWithoutATableSayTheyNeedOne)
{
    Open();
    for (int i = 0; i <= 6; ++i) {
        user.shown.clear();
        EXPECT_EQ(actions->TsFunction(i).redraw, kRedrawNone) << i;
        EXPECT_TRUE(Shown(3054)) << i;
    }
    EXPECT_TRUE(dialogs.options.empty());
}

TEST_F(TableActionsTest, ARefusedRightStopsTheButton)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    Open(kModeDineIn, 2);
    WithoutRights();
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM P_Check"));
    for (int i : {1, 2, 3, 4, 5, 6}) {
        user.shown.clear();
        EXPECT_EQ(actions->TsFunction(i).redraw, kRedrawNone) << i;
        EXPECT_FALSE(user.shown.empty()) << i; // the refusal was said
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), before);
    EXPECT_TRUE(dialogs.orderItems.empty());
    EXPECT_TRUE(dialogs.tableInfos.empty());
    EXPECT_EQ(Col("P_TableReserved", "ReserveStatus", 1, "booking_id").toString(), QStringLiteral("ARRIVED"));
}

TEST_F(TableActionsTest, TheTableOptionsGetTheTableAndTheScreen)
{
    DatedRow(2, today, 0, 1);
    Open(kModeDineIn, 2);
    const ActionResult r = actions->TsFunction(0);
    ASSERT_EQ(dialogs.options.size(), 1u);
    EXPECT_EQ(dialogs.options[0].TableId, 2);
    EXPECT_TRUE(dialogs.options[0].IsBlockDate);
    EXPECT_EQ(dialogs.options[0].TableStatus, kStateAvailable);
    EXPECT_EQ(dialogs.options[0].screen, &screen);
    EXPECT_EQ(r.redraw, kRefreshGrid | kReselect);
}

// ---- open check ----

TEST_F(TableActionsTest, OpeningAWalkInsCheckCreatesItAndShowsTheOrderScreen)
{
    qv::g().gAllowOpenTableNoRes = true;
    Open(kModeDineIn, 1);
    user.tableInfoAnswers.push_back({true, 3, 75});
    const ActionResult r = actions->TsFunction(5);
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    const OrderItemsRequest& o = dialogs.orderItems[0];
    EXPECT_EQ(o.MenuId, 3);
    EXPECT_EQ(o.mode, 2);
    EXPECT_EQ(o.TableId, 1);
    EXPECT_EQ(o.ServiceItemId, kDinner);
    ASSERT_GT(o.CheckId, 0);
    EXPECT_EQ(Col("P_Check", "NumberOfGuest", o.CheckId).toInt(), 3);
    EXPECT_EQ(Col("P_Check", "ExpectedDuration", o.CheckId).toInt(), 75);
    EXPECT_EQ(Col("P_Tables", "TableStatus", 1).toString(), QStringLiteral("ORDERED"));
    EXPECT_EQ(user.tableInfoAsked, std::vector<long>{kDinner});
    EXPECT_EQ(r.redraw, kRefreshLayout | kRefreshGrid | kReselect | kRefreshList);
}

TEST_F(TableActionsTest, AWalkInsCheckOpenedElsewhereMeanwhileIsUsed)
{
    qv::g().gAllowOpenTableNoRes = true;
    Open(kModeDineIn, 1);
    // While the covers are asked, another workstation opens the table's check.
    user.tableInfoAnswers.push_back({true, 2, 60});
    qv::rules::hooks().AskOpenTableInfo.Install([this](long mp, int& covers, int& duration) {
        AddCheck(40, 1, QStringLiteral("O"), now);
        SetTableStatus(1, "ORDERED");
        return user.AskOpenTableInfo(mp, covers, duration);
    });
    actions->OpenCheck();
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    EXPECT_EQ(dialogs.orderItems[0].CheckId, 40);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 1);
}

// Without table sharing, a party seated at a free table at another workstation while the covers
// are asked is not given a walk-in's check beside it; with sharing the walk-in may sit with it. A
// party's row left ordered from before the period closed, with the table shown free, stops nothing.
TEST_F(TableActionsTest, AWalkInsCheckIsNotOpenedBesideAPartySeatedMeanwhile)
{
    qv::g().gAllowOpenTableNoRes = true;
    const struct Case {
        const char* what;
        bool sharing;
        const char* before;    // the status of a party's row of yesterday; none when null
        const char* meanwhile; // the status of a party seated while the covers are asked
        bool refused;
    } cases[] = {
        {"seated meanwhile", false, nullptr, "SEATED", true},
        {"arrived meanwhile", false, nullptr, "ARRIVED", true},
        {"seated meanwhile with sharing", true, nullptr, "SEATED", false},
        {"an ordered row of yesterday", false, "ORDERED", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::g().gAllowTableSharing = c.sharing;
        if (c.before)
            AddBooking(2, 1, kDinner, today.addDays(-1), QTime(19, 0), QString::fromLatin1(c.before), 2, now.addDays(-1));
        Open(kModeDineIn, 1);
        ASSERT_EQ(logic->Tables()[0].DisplayState, kStateAvailable);
        user.shown.clear();
        dialogs.orderItems.clear();
        user.tableInfoAnswers.push_back({true, 2, 60});
        qv::rules::hooks().AskOpenTableInfo.Install([this, &c](long mp, int& covers, int& duration) {
            if (c.meanwhile)
                AddBooking(1, 1, kDinner, today, QTime(19, 0), QString::fromLatin1(c.meanwhile), 4, now.addSecs(-60));
            return user.AskOpenTableInfo(mp, covers, duration);
        });
        const ActionResult r = actions->OpenCheck();
        if (c.refused) {
            EXPECT_TRUE(r.redraw & kReadTables);
            EXPECT_TRUE(Shown(90402));
            EXPECT_TRUE(dialogs.orderItems.empty());
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 0);
            EXPECT_TRUE(Col("P_Tables", "TableStatus", 1).isNull());
        } else {
            EXPECT_FALSE(Shown(90402));
            ASSERT_EQ(dialogs.orderItems.size(), 1u);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 1);
        }
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
        SetTableStatus(1, nullptr);
    }
}

// Without table sharing, a party the plan shows arrived is seated at another workstation before
// its check is opened: it is not given a walk-in's check apart from its booking; read again, the
// plan shows it seated and its check is made from its booking.
TEST_F(TableActionsTest, APartySeatedElsewhereSinceThePlanWasReadGetsItsBookingsCheck)
{
    qv::g().gAllowOpenTableNoRes = true;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 4, now.addSecs(-600));
    Open(kModeDineIn, 2);
    ASSERT_EQ(logic->Tables()[1].DisplayState, kStateArrived);
    Exec("UPDATE P_TableReserved SET ReserveStatus='SEATED' WHERE booking_id=1");
    SetTableStatus(2, "SEATED");
    user.tableInfoAnswers.push_back({true, 2, 60});
    const ActionResult r = actions->OpenCheck();
    EXPECT_TRUE(Shown(90402));
    EXPECT_TRUE(dialogs.orderItems.empty());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 0);
    Redraw(r);
    ASSERT_EQ(logic->Tables()[1].DisplayState, kStateSeated);
    actions->OpenCheck();
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    EXPECT_EQ(Col("P_ResTableCheck", "booking_id", dialogs.orderItems[0].CheckId, "CheckId").toInt(), 1);
}

TEST_F(TableActionsTest, OpeningACheckIsRefusedOrStoppedWithNothingWritten)
{
    struct Case {
        const char* what;
        bool menu, allow, confirm;
        int confirmAnswer;
        bool covers;
        long text; // said; 0 none
    } cases[] = {
        {"no order menu", false, true, false, 0, true, 3051},
        {"a table without booking may not be opened", true, false, false, 0, true, 3052},
        {"the opening is not confirmed", true, true, true, qv::vbNo, true, 3053},
        {"the covers are cancelled", true, true, false, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM P_OrderMenu");
        if (c.menu) AddOrderMenu(3, 0);
        auto& s = qv::g();
        s.gAllowOpenTableNoRes = c.allow;
        s.gConfirmOpenTableNoRes = c.confirm;
        user.shown.clear();
        if (c.confirmAnswer) user.Answer(c.confirmAnswer);
        if (c.covers) user.tableInfoAnswers.push_back({true, 2, 60});
        Open(kModeDineIn, 1);
        EXPECT_EQ(actions->OpenCheck().redraw, kRedrawNone);
        if (c.text) {
            EXPECT_TRUE(Shown(c.text));
        }
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 0);
        EXPECT_TRUE(dialogs.orderItems.empty());
        user.tableInfoAnswers.clear();
    }
}

TEST_F(TableActionsTest, AnArrivedPartysCheckIsMadeFromItsBooking)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 4, now.addSecs(-600));
    Open(kModeDineIn, 2);
    actions->TsFunction(5);
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    const long check = dialogs.orderItems[0].CheckId;
    ASSERT_GT(check, 0);
    EXPECT_EQ(Col("P_Check", "NumberOfGuest", check).toInt(), 4);
    EXPECT_EQ(Col("P_ResTableCheck", "booking_id", check, "CheckId").toInt(), 1);
    EXPECT_EQ(Col("P_TableReserved", "ReserveStatus", 1, "booking_id").toString(), QStringLiteral("ORDERED"));
    EXPECT_TRUE(user.tableInfoAsked.empty());
}

// The user answers a question while another workstation works: the answer is given after the
// other workstation's change.
class AnsweringMeanwhile : public qvtest::ScriptedInteraction {
public:
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
    {
        if (meanwhile) std::exchange(meanwhile, nullptr)();
        return ScriptedInteraction::ShowMsg(message, style, title, timeoutSec);
    }
    std::function<void()> meanwhile;
};

// An arrived party's check is opened outside the meal period's hours; while the user confirms,
// the party leaves or is moved to another table at another workstation: no check is opened for
// it on the table it left.
TEST_F(TableActionsTest, AnArrivedPartyThatLeftWhileTheHoursWereAskedGetsNoCheck)
{
    const char* elsewhere[] = {
        "UPDATE P_TableReserved SET table_id=3 WHERE booking_id=1",
        "DELETE FROM P_TableReserved WHERE booking_id=1",
    };
    for (const char* change : elsewhere) {
        SCOPED_TRACE(change);
        AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 4, now.addSecs(-600));
        Open(kModeDineIn, 2);
        ASSERT_EQ(logic->Tables()[1].DisplayState, kStateArrived);
        AnsweringMeanwhile asker;
        asker.meanwhile = [change] { Exec(change); };
        asker.Answer(qv::vbYes);
        qv::SetUserInteraction(&asker);
        qv::g().gCurrentTime = QDateTime(today, QTime(17, 0)); // before dinner: the hours are asked
        const ActionResult r = actions->OpenCheck();
        qv::SetUserInteraction(&user);
        qv::g().gCurrentTime = now;
        ASSERT_FALSE(asker.shown.empty());
        EXPECT_TRUE(r.redraw & kReadTables);
        EXPECT_TRUE(dialogs.orderItems.empty());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 0);
        EXPECT_TRUE(Col("P_Tables", "TableStatus", 2).isNull());
        const QString said = bas_common::GetLangText(90402);
        EXPECT_TRUE(std::any_of(asker.shown.begin(), asker.shown.end(), [&](const auto& m) { return m.message == said; }));
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
    }
}

TEST_F(TableActionsTest, AnOpenCheckOnTheTableIsOpenedTheLowestFirst)
{
    AddCheck(12, 3, QStringLiteral("O"), now.addSecs(-3600));
    AddCheck(11, 3, QStringLiteral("O"), now.addSecs(-1800));
    AddCheck(10, 3, QStringLiteral("O"), QDateTime(today.addDays(1), QTime(9, 0))); // dated tomorrow
    SetTableStatus(3, "ORDERED");
    Open(kModeDineIn, 3);
    actions->OpenCheck();
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    EXPECT_EQ(dialogs.orderItems[0].CheckId, 11);
    // A booking already linked to the table without an open check: the order screen with none.
    AddBooking(5, 4, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-300));
    Exec("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (99, 5, 4, 77)");
    Open(kModeDineIn, 4);
    actions->OpenCheck();
    ASSERT_EQ(dialogs.orderItems.size(), 2u);
    EXPECT_EQ(dialogs.orderItems[1].CheckId, 0);
    // A bill-requested table without an open check: nothing at all.
    SetTableStatus(5, "REQCHECK");
    AddCheck(20, 5, QStringLiteral("C"), now.addSecs(-3600), now.addSecs(-60));
    Exec("UPDATE P_Tables SET TableStatus='BILLED' WHERE id=5");
    Open(kModeDineIn, 5);
    user.shown.clear();
    EXPECT_EQ(actions->OpenCheck().redraw, kRedrawNone);
    EXPECT_EQ(dialogs.orderItems.size(), 2u);
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(TableActionsTest, AFailedCheckWriteIsRolledBackAndThePlanRead)
{
    qv::g().gAllowOpenTableNoRes = true;
    Open(kModeDineIn, 1);
    Exec("CREATE TEMP TRIGGER fail_link BEFORE INSERT ON P_ResTableCheck BEGIN SELECT RAISE(ABORT, 'no'); END");
    user.tableInfoAnswers.push_back({true, 2, 60});
    const ActionResult r = actions->OpenCheck();
    EXPECT_TRUE(r.redraw & kReadTables);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 0);
    EXPECT_TRUE(Col("P_Tables", "TableStatus", 1).isNull());
    EXPECT_TRUE(dialogs.orderItems.empty());
}

// ---- bill, request, change, manage ----

TEST_F(TableActionsTest, TheBillOrTheCheckRequestByTheSetting)
{
    AddCheck(1, 3, QStringLiteral("O"), now.addSecs(-3600));
    SetTableStatus(3, "ORDERED");
    qv::g().gShowSettleCheckLayout = true;
    Open(kModeDineIn, 3);
    EXPECT_EQ(actions->TsFunction(6).redraw, kRefreshLayout | kRefreshGrid | kReselect);
    EXPECT_EQ(dialogs.bills, std::vector<long>{3});
    EXPECT_EQ(Col("P_Check", "RequestCheck", 1).toInt(), 0);
    // Without it: one open check is requested at once, and withdrawn on a requested table.
    qv::g().gShowSettleCheckLayout = false;
    const ActionResult r = actions->TsFunction(6);
    EXPECT_EQ(r.redraw, kRefreshLayout | kSetViewMode | kRefreshGrid | kReselect);
    EXPECT_NE(Col("P_Check", "RequestCheck", 1).toInt(), 0);
    EXPECT_EQ(Col("P_Tables", "TableStatus", 3).toString(), QStringLiteral("REQCHECK"));
    Redraw(r);
    EXPECT_TRUE(logic->Flip().cancelRequest);
    actions->TsFunction(6);
    EXPECT_EQ(Col("P_Check", "RequestCheck", 1).toInt(), 0);
    EXPECT_TRUE(dialogs.requestChecks.empty());
    // Two open checks: the dialog picks.
    AddCheck(2, 3, QStringLiteral("O"), now.addSecs(-600));
    actions->HandleRequestCheck(true);
    ASSERT_EQ(dialogs.requestChecks.size(), 1u);
    EXPECT_TRUE(dialogs.requestChecks[0].RequestCheck);
    EXPECT_EQ(dialogs.requestChecks[0].TableId, 3);
    // No open check: nothing changes, the screen is refreshed all the same.
    Open(kModeDineIn, 1);
    EXPECT_EQ(actions->HandleRequestCheck(true).redraw, kRefreshLayout | kSetViewMode | kRefreshGrid | kReselect);
    EXPECT_EQ(dialogs.requestChecks.size(), 1u);
}

TEST_F(TableActionsTest, ChangeTableNeedsACheckAndTheOrderTrackingAnOpenOne)
{
    Open(kModeDineIn, 2);
    EXPECT_EQ(actions->ChangeTable().redraw, kRedrawNone);
    EXPECT_TRUE(Shown(3851));
    EXPECT_EQ(actions->MAnageOrder().redraw, kRedrawNone);
    EXPECT_TRUE(Shown(3062));
    EXPECT_TRUE(dialogs.changeTables.empty());
    EXPECT_TRUE(dialogs.manageOrders.empty());
    // A closed check is enough to change the table; the dialog gets the table and the day.
    AddCheck(1, 2, QStringLiteral("C"), now.addSecs(-3600), now.addSecs(-60));
    EXPECT_EQ(actions->ChangeTable().redraw, kRefreshLayout | kRefreshGrid | kReselect);
    ASSERT_EQ(dialogs.changeTables.size(), 1u);
    EXPECT_EQ(dialogs.changeTables[0].TableId, 2);
    EXPECT_EQ(dialogs.changeTables[0].VenueID, kHall);
    EXPECT_EQ(dialogs.changeTables[0].ServiceItemId, kDinner);
    EXPECT_EQ(dialogs.changeTables[0].CalendarDate, today);
    AddCheck(2, 2, QStringLiteral("O"), now.addSecs(-600));
    EXPECT_EQ(actions->MAnageOrder().redraw, kRefreshLayout | kRefreshList | kReselect);
    EXPECT_EQ(dialogs.manageOrders, std::vector<long>{2});
}

// ---- clear table ----

TEST_F(TableActionsTest, ClearingASeatedPartyStampsItsDepartureAndFreesTheTable)
{
    qv::g().gSystemType = qv::enReservation;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-3600));
    SetTableStatus(2, "SEATED");
    Exec("UPDATE P_Tables SET isFull=-1 WHERE id=2");
    Open(kModeChangeStatus, 2);
    qv::g().gLoginEmployeeId = 8;
    const ActionResult r = actions->ResvFunction(3);
    EXPECT_EQ(r.redraw, kReadTables | kRefreshLayout | kRefreshGrid | kReselect);
    EXPECT_EQ(Col("P_Reservation", "Departure_time", 1, "booking_id").toString(), Db(now));
    EXPECT_EQ(Col("P_Reservation", "LastUpdatedBy", 1, "booking_id").toInt(), 8);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=1")), 0);
    EXPECT_TRUE(Col("P_Tables", "TableStatus", 2).isNull());
    EXPECT_EQ(Col("P_Tables", "isFull", 2).toInt(), 0);
}

TEST_F(TableActionsTest, ClearingASharedTableLetsTheChosenPartyDepart)
{
    qv::g().gSystemType = qv::enReservation;
    qv::g().gAllowTableSharing = true;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-3600));
    AddBooking(2, 2, kDinner, today, QTime(19, 15), QStringLiteral("ARRIVED"), 2, now.addSecs(-1800));
    SetTableStatus(2, "SEATED");
    Open(kModeChangeStatus, 2);
    // Cancelled: nothing, not even a redraw.
    EXPECT_EQ(actions->ClearTable().redraw, kRedrawNone);
    ASSERT_EQ(dialogs.resvRecords.size(), 1u);
    EXPECT_EQ(dialogs.resvRecords[0].Action, 1);
    EXPECT_EQ(dialogs.resvRecords[0].TableId, 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved")), 2);
    dialogs.resvAnswers.push_back(ScriptedDialogs::Booking(1));
    actions->ClearTable();
    EXPECT_FALSE(Col("P_Reservation", "Departure_time", 1, "booking_id").isNull());
    EXPECT_TRUE(Col("P_Reservation", "Departure_time", 2, "booking_id").isNull());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=2")), 1);
    EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), QStringLiteral("SEATED")); // the other party sits on
}

// The other party of a shared table leaves at another workstation while the host chooses who
// departs: the table is freed with the last party, not left seated with nobody at it.
TEST_F(TableActionsTest, ClearingTheLastPartyOfASharedTableFreesItThoughTheOtherLeftMeanwhile)
{
    qv::g().gSystemType = qv::enReservation;
    qv::g().gAllowTableSharing = true;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-3600));
    AddBooking(2, 2, kDinner, today, QTime(19, 15), QStringLiteral("ARRIVED"), 2, now.addSecs(-1800));
    SetTableStatus(2, "SEATED");
    Open(kModeChangeStatus, 2);
    dialogs.duringResvRecord = [] { Exec("DELETE FROM P_TableReserved WHERE booking_id=2"); };
    dialogs.resvAnswers.push_back(ScriptedDialogs::Booking(1));
    actions->ClearTable();
    ASSERT_EQ(dialogs.resvRecords.size(), 1u);
    EXPECT_FALSE(Col("P_Reservation", "Departure_time", 1, "booking_id").isNull());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=2")), 0);
    EXPECT_TRUE(Col("P_Tables", "TableStatus", 2).isNull());
    EXPECT_EQ(Col("P_Tables", "isFull", 2).toInt(), 0);
}

// The party the plan showed left at another workstation and another sat down at the table since
// the plan was read: Depart does not send the unseen party away. The party shown departs though
// it was seated elsewhere meanwhile.
TEST_F(TableActionsTest, DepartingDoesNotSendAwayAPartySeatedSinceThePlanWasRead)
{
    qv::g().gSystemType = qv::enReservation;
    const struct Case {
        const char* what;
        std::function<void()> elsewhere;
        long departs; // the booking that departs; 0 none
    } cases[] = {
        {"a new party seated",
         [this] {
             Exec("DELETE FROM P_TableReserved WHERE booking_id=1");
             AddBooking(2, 2, kDinner, today, QTime(19, 30), QStringLiteral("SEATED"), 2, QDateTime(today, QTime(19, 29)));
         },
         0},
        {"a party moved from another table",
         [] {
             Exec("DELETE FROM P_TableReserved WHERE booking_id=1");
             Exec("UPDATE P_TableReserved SET table_id=2 WHERE booking_id=2");
         },
         0},
        {"the table's next booking seated",
         [this] {
             Exec("DELETE FROM P_TableReserved WHERE booking_id=1");
             Exec("UPDATE P_TableReserved SET ReserveStatus='SEATED', ArrivalTime=? WHERE booking_id=3",
                  {Db(QDateTime(today, QTime(19, 29)))});
         },
         0},
        {"the party shown seated", [] { Exec("UPDATE P_TableReserved SET ReserveStatus='SEATED' WHERE booking_id=1"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-3600));
        if (&c == &cases[1]) AddBooking(2, 3, kDinner, today, QTime(19, 15), QStringLiteral("SEATED"), 2, now.addSecs(-600));
        if (&c == &cases[2]) AddBooking(3, 2, kDinner, today, QTime(20, 0), QStringLiteral("SET"));
        SetTableStatus(2, "SEATED");
        Open(kModeChangeStatus, 2);
        c.elsewhere();
        user.shown.clear();
        const ActionResult r = actions->ClearTable();
        EXPECT_TRUE(r.redraw & kReadTables);
        EXPECT_TRUE(dialogs.resvRecords.empty());
        EXPECT_EQ(Shown(90402), c.departs == 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE Departure_time IS NOT NULL AND "
                                       "booking_id=?"),
                        {c.departs}),
                  c.departs ? 1 : 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE Departure_time IS NOT NULL")),
                  c.departs ? 1 : 0);
        if (c.departs == 0) {
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=2 AND ReserveStatus='SEATED'")),
                      1);
            EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), QStringLiteral("SEATED"));
        }
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        SetTableStatus(2, nullptr);
    }
}

// Where tables are booked the plan shows a party that ordered at its table too: one that sat
// down and opened its check since the plan was read, after the party shown left, is not sent
// away unseen by Depart.
TEST_F(TableActionsTest, DepartingDoesNotSendAwayAPartyThatOrderedSinceThePlanWasRead)
{
    qv::g().gSystemType = qv::enReservation;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-3600));
    SetTableStatus(2, "SEATED");
    Open(kModeChangeStatus, 2);
    Exec("DELETE FROM P_TableReserved WHERE booking_id=1");
    AddBooking(2, 2, kDinner, today, QTime(19, 30), QStringLiteral("ORDERED"), 2, QDateTime(today, QTime(19, 29)));
    SetTableStatus(2, "ORDERED");
    user.shown.clear();
    const ActionResult r = actions->ClearTable();
    EXPECT_TRUE(r.redraw & kReadTables);
    EXPECT_TRUE(Shown(90402));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE Departure_time IS NOT NULL")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=2 AND table_id=2")), 1);
    EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), QStringLiteral("ORDERED"));
    // Once the plan shows that party, it departs.
    Redraw(r);
    user.shown.clear();
    actions->ClearTable();
    EXPECT_FALSE(Shown(90402));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE Departure_time IS NOT NULL AND booking_id=2")), 1);
}

TEST_F(TableActionsTest, ClearingIsRefusedWhileTheCheckIsOpen)
{
    // In the dine-in system type: a walk-in's open check, and a booked party's own, opened here.
    AddCheck(1, 3, QStringLiteral("O"), now.addSecs(-3600));
    SetTableStatus(3, "ORDERED");
    AddBooking(2, 4, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-3600));
    Open(kModeDineIn, 4);
    actions->OpenCheck();
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    ASSERT_EQ(Col("P_TableReserved", "ReserveStatus", 2, "booking_id").toString(), QStringLiteral("ORDERED"));
    Open(kModeDineIn);
    for (long table : {3L, 4L}) {
        SCOPED_TRACE(table);
        Select(*logic, table);
        user.shown.clear();
        EXPECT_EQ(actions->ClearTable().redraw, kRedrawNone);
        EXPECT_TRUE(Shown(3061));
        EXPECT_EQ(Col("P_Tables", "TableStatus", table).toString(), QStringLiteral("ORDERED"));
    }
    EXPECT_TRUE(Col("P_Reservation", "Departure_time", 2, "booking_id").isNull());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=2")), 1);
    // A free table is not cleared.
    Select(*logic, 1);
    actions->ClearTable();
    EXPECT_TRUE(Shown(3068));
    // Outside the dine-in system type a walk-in's table is cleared though its check is open.
    qv::g().gSystemType = qv::enReservation;
    Select(*logic, 3);
    actions->ClearTable();
    EXPECT_TRUE(Col("P_Tables", "TableStatus", 3).isNull());
}

// A party that opened its check stands ORDERED; once it has paid it departs and frees the table.
TEST_F(TableActionsTest, APartyThatOrderedAndPaidDeparts)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-3600));
    Open(kModeDineIn, 2);
    actions->OpenCheck();
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    const long check = dialogs.orderItems[0].CheckId;
    ASSERT_GT(check, 0);
    Exec("UPDATE P_Check SET CheckStatus='C', CloseCheckTime=? WHERE id=?", {Db(now), check});
    ASSERT_TRUE(qv::rules::SyncTableStatus(2));
    Open(kModeDineIn, 2);
    actions->ClearTable();
    EXPECT_EQ(Col("P_Reservation", "Departure_time", 1, "booking_id").toString(), Db(now));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=1")), 0);
    EXPECT_TRUE(Col("P_Tables", "TableStatus", 2).isNull());
    EXPECT_EQ(Col("P_Tables", "isFull", 2).toInt(), 0);
}

// A booked party departs from a table a walk-in shares: the walk-in's check keeps the table's
// status, so Open Check finds that check instead of writing a second one.
TEST_F(TableActionsTest, ASharedTableKeepsItsStatusWhileAnotherCheckIsOpen)
{
    qv::g().gAllowTableSharing = true;
    qv::g().gAllowOpenTableNoRes = true;
    AddCheck(40, 2, QStringLiteral("O"), now.addSecs(-1800));
    SetTableStatus(2, "ORDERED");
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-3600));
    Open(kModeDineIn, 2);
    actions->ClearTable();
    EXPECT_FALSE(Col("P_Reservation", "Departure_time", 1, "booking_id").isNull());
    EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), QStringLiteral("ORDERED"));
    Open(kModeDineIn, 2);
    user.tableInfoAnswers.push_back({true, 2, 60});
    actions->OpenCheck();
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    EXPECT_EQ(dialogs.orderItems[0].CheckId, 40);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Check")), 1);
}

TEST_F(TableActionsTest, AClearThatFailsHalfWayWritesNothing)
{
    qv::g().gSystemType = qv::enReservation;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-3600));
    SetTableStatus(2, "SEATED");
    Open(kModeChangeStatus, 2);
    // The departure's delete fails, or, with table sharing, the full mark recomputed last (the
    // table's second update).
    const char* failures[] = {
        "CREATE TEMP TRIGGER fail_step BEFORE DELETE ON P_TableReserved BEGIN SELECT RAISE(ABORT, 'no'); END",
        "CREATE TEMP TRIGGER fail_step BEFORE UPDATE OF isFull ON P_Tables WHEN OLD.TableStatus IS NULL "
        "BEGIN SELECT RAISE(ABORT, 'no'); END",
    };
    for (const char* failure : failures) {
        SCOPED_TRACE(failure);
        qv::g().gAllowTableSharing = failure == failures[1];
        Exec(failure);
        const ActionResult r = actions->ClearTable();
        Exec("DROP TRIGGER fail_step");
        EXPECT_TRUE(r.redraw & kReadTables);
        EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), QStringLiteral("SEATED"));
        EXPECT_TRUE(Col("P_Reservation", "Departure_time", 1, "booking_id").isNull());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved")), 1);
    }
}

// ---- full, flag, information, waiting list ----

TEST_F(TableActionsTest, TheFullMarkAndItsCaptionFollowTheStoredMark)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    qv::g().gAllowTableSharing = true;
    Open(kModeChangeStatus, 2);
    ASSERT_TRUE(logic->Flip().setFullEnabled);
    ASSERT_FALSE(logic->Flip().markNotFull);
    Redraw(actions->SetFull());
    EXPECT_NE(Col("P_Tables", "isFull", 2).toInt(), 0);
    EXPECT_TRUE(logic->Flip().markNotFull);
    Redraw(actions->SetFull());
    EXPECT_EQ(Col("P_Tables", "isFull", 2).toInt(), 0);
    EXPECT_FALSE(logic->Flip().markNotFull);
    // Without table sharing nothing is written, and the caption does not pretend otherwise.
    qv::g().gAllowTableSharing = false;
    Redraw(actions->SetFull());
    EXPECT_EQ(Col("P_Tables", "isFull", 2).toInt(), 0);
    EXPECT_FALSE(logic->Flip().markNotFull);
    // Refused right: nothing.
    qv::g().gAllowTableSharing = true;
    WithoutRights();
    EXPECT_EQ(actions->SetFull().redraw, kRedrawNone);
    EXPECT_EQ(Col("P_Tables", "isFull", 2).toInt(), 0);
}

TEST_F(TableActionsTest, AFlagMarksEveryPartyAtTheTable)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    AddBooking(2, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-900));
    AddBooking(3, 2, kDinner, today, QTime(21, 0), QStringLiteral("SET"), 2);
    Open(kModeChangeStatus, 2);
    // Cancelled: nothing.
    EXPECT_EQ(actions->MarkFlag().redraw, kRedrawNone);
    ASSERT_EQ(dialogs.flags.size(), 1u);
    EXPECT_EQ(dialogs.flags[0].InitFlagType, 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE MarkFlag<>0")), 0);
    dialogs.flagAnswers.push_back(ScriptedDialogs::Flag(5));
    EXPECT_EQ(actions->MarkFlag().redraw, kRefreshLayout | kReselect);
    for (long b : {1L, 2L}) {
        EXPECT_EQ(Col("P_Reservation", "MarkFlag", b, "booking_id").toInt(), 5) << b;
        EXPECT_EQ(Col("P_Reservation", "FlagBy", b, "booking_id").toInt(), 7) << b;
        EXPECT_FALSE(Col("P_Reservation", "FlagDate", b, "booking_id").isNull()) << b;
    }
    EXPECT_EQ(Col("P_Reservation", "MarkFlag", 3, "booking_id").toInt(), 0); // not at the table yet
    // Flag 0 clears the flag and its date.
    dialogs.flagAnswers.push_back(ScriptedDialogs::Flag(0));
    actions->MarkFlag();
    EXPECT_EQ(Col("P_Reservation", "MarkFlag", 1, "booking_id").toInt(), 0);
    EXPECT_TRUE(Col("P_Reservation", "FlagDate", 1, "booking_id").isNull());
    // A table without parties asks nothing.
    Select(*logic, 1);
    actions->MarkFlag();
    EXPECT_EQ(dialogs.flags.size(), 3u);
}

TEST_F(TableActionsTest, TableInformationAndTheWaitingList)
{
    Open(kModeDineIn, 3);
    actions->TsFunction(1);
    actions->ViewInfo();
    actions->TableDoubleClicked(logic->Model().FindTableSlot(5));
    ASSERT_EQ(dialogs.tableInfos.size(), 3u);
    EXPECT_EQ(dialogs.tableInfos[0].TableId, 3);
    EXPECT_EQ(dialogs.tableInfos[2].TableId, 5);
    EXPECT_EQ(dialogs.tableInfos[2].CalendarDate, today);
    // A double click asks the same right as the button; in the reservation system type it does nothing.
    WithoutRights();
    actions->TableDoubleClicked(0);
    qv::g().gIsSuperUser = true;
    qv::g().gSystemType = qv::enReservation;
    actions->TableDoubleClicked(0);
    EXPECT_EQ(dialogs.tableInfos.size(), 3u);
    actions->ShowWaitingList();
    ASSERT_EQ(dialogs.waitingLists.size(), 1u);
    EXPECT_EQ(dialogs.waitingLists[0].ServiceItemId, kDinner);
    EXPECT_EQ(dialogs.waitingLists[0].CalendarDate, today);
}

// ---- booking actions ----

TEST_F(TableActionsTest, SeatingTurnsArrivedPartiesSeated)
{
    qv::g().gSystemType = qv::enReservation;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    AddBooking(2, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-300));
    Open(kModeChangeStatus, 2);
    EXPECT_EQ(actions->ResvFunction(2).redraw, kReadTables | kRefreshLayout | kRefreshGrid | kReselect);
    EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), QStringLiteral("SEATED"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE ReserveStatus='SEATED'")), 2);
    EXPECT_TRUE(dialogs.resvRecords.empty());
    // A table without an arrived party is seated all the same.
    Select(*logic, 1);
    actions->SeatTable();
    EXPECT_EQ(Col("P_Tables", "TableStatus", 1).toString(), QStringLiteral("SEATED"));
}

TEST_F(TableActionsTest, OnASharedSeatedTableTheHostPicksWhoIsSeated)
{
    qv::g().gSystemType = qv::enReservation;
    qv::g().gAllowTableSharing = true;
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-900));
    AddBooking(2, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    AddBooking(3, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-300));
    SetTableStatus(2, "SEATED");
    Open(kModeChangeStatus, 2);
    ASSERT_EQ(logic->Tables()[1].DisplayState, kStateSeated);
    EXPECT_EQ(actions->SeatTable().redraw, kRedrawNone); // the pick is cancelled
    ASSERT_EQ(dialogs.resvRecords.size(), 1u);
    EXPECT_EQ(dialogs.resvRecords[0].Action, 0);
    dialogs.resvAnswers.push_back(ScriptedDialogs::Booking(2));
    actions->SeatTable();
    EXPECT_EQ(Col("P_TableReserved", "ReserveStatus", 2, "booking_id").toString(), QStringLiteral("SEATED"));
    EXPECT_EQ(Col("P_TableReserved", "ReserveStatus", 3, "booking_id").toString(), QStringLiteral("ARRIVED"));
}

TEST_F(TableActionsTest, SeatingATableOrderedElsewhereMeanwhileWritesNothing)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    Open(kModeChangeStatus, 2);
    SetTableStatus(2, "ORDERED"); // another workstation opened a check
    const ActionResult r = actions->SeatTable();
    EXPECT_TRUE(r.redraw & kReadTables);
    EXPECT_TRUE(Shown(90402));
    EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), QStringLiteral("ORDERED"));
    EXPECT_EQ(Col("P_TableReserved", "ReserveStatus", 1, "booking_id").toString(), QStringLiteral("ARRIVED"));
}

// An arrived party that left, moved to another table or was seated at another workstation since
// the plan was read (or while the host chose it) is not seated again: the table is not marked
// seated with nobody at it.
TEST_F(TableActionsTest, SeatingAPartyThatLeftOrMovedElsewhereWritesNothing)
{
    qv::g().gSystemType = qv::enReservation;
    const struct Case {
        const char* what;
        bool shared; // the table is shared and already seated: the host picks the arrived party
        std::function<void()> elsewhere;
    } cases[] = {
        {"departed", false,
         [] {
             Exec("DELETE FROM P_TableReserved WHERE booking_id=2");
             SetTableStatus(2, nullptr);
         }},
        {"moved to another table", false,
         [] {
             Exec("UPDATE P_TableReserved SET table_id=3 WHERE booking_id=2");
             SetTableStatus(2, nullptr);
         }},
        {"seated while the host chose", true,
         [] { Exec("UPDATE P_TableReserved SET ReserveStatus='SEATED' WHERE booking_id=2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::g().gAllowTableSharing = c.shared;
        if (c.shared) AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-900));
        AddBooking(2, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
        SetTableStatus(2, c.shared ? "SEATED" : "ARRIVED");
        Open(kModeChangeStatus, 2);
        user.shown.clear();
        if (c.shared) {
            ASSERT_EQ(logic->Tables()[1].DisplayState, kStateSeated);
            dialogs.resvAnswers.push_back(ScriptedDialogs::Booking(2));
            dialogs.duringResvRecord = c.elsewhere;
        } else {
            ASSERT_EQ(logic->Tables()[1].DisplayState, kStateArrived);
            c.elsewhere();
        }
        const qv::Value before = Col("P_Tables", "TableStatus", 2);
        const ActionResult r = actions->SeatTable();
        EXPECT_TRUE(r.redraw & kReadTables);
        EXPECT_TRUE(Shown(90402));
        EXPECT_EQ(Col("P_Tables", "TableStatus", 2).toString(), before.toString());
        EXPECT_EQ(Col("P_Tables", "TableStatus", 2).isNull(), before.isNull());
        dialogs.duringResvRecord = nullptr;
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        SetTableStatus(2, nullptr);
    }
}

TEST_F(TableActionsTest, AWalkInIsSeatedAtOnceWithItsOwnBooking)
{
    qv::g().gSystemType = qv::enReservation;
    Open(kModeChangeStatus, 1);
    user.tableInfoAnswers.push_back({true, 3, 45});
    const ActionResult r = actions->ResvFunction(1);
    EXPECT_EQ(r.redraw, kLoadFloorPlan | kReselect);
    const long booking = One(QStringLiteral("SELECT booking_id FROM P_TableReserved WHERE table_id=1")).toInt();
    ASSERT_GT(booking, 0);
    EXPECT_EQ(Col("P_Reservation", "reserveCustomerType", booking, "booking_id").toInt(), 2);
    EXPECT_EQ(Col("P_Reservation", "handle_status", booking, "booking_id").toString(), QStringLiteral("ARRIVED"));
    EXPECT_EQ(Col("P_Reservation", "ReservedCovers", booking, "booking_id").toInt(), 3);
    EXPECT_EQ(Col("P_Reservation", "duration", booking, "booking_id").toInt(), 45);
    EXPECT_EQ(Col("P_Reservation", "calendar_date", booking, "booking_id").toString(), Day(today));
    EXPECT_EQ(Col("P_TableReserved", "ReserveStatus", booking, "booking_id").toString(), QStringLiteral("ARRIVED"));
    // An occupied table, and a cancelled dialog, write nothing.
    Redraw(r);
    Select(*logic, 1);
    user.shown.clear();
    EXPECT_EQ(actions->NewWalkinAtTable().redraw, kRedrawNone);
    EXPECT_TRUE(Shown(4032));
    Select(*logic, 3);
    EXPECT_EQ(actions->NewWalkinAtTable().redraw, kRedrawNone);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation")), 1);
}

// Without table sharing, a party seated or a check opened at the table at another workstation
// since the plan was read keeps a walk-in from being seated beside it.
TEST_F(TableActionsTest, AWalkInIsNotSeatedAtATableTakenElsewhereMeanwhile)
{
    qv::g().gSystemType = qv::enReservation;
    const std::function<void()> takenElsewhere[] = {
        // The host lets the walk-in overlap the party's booking when asked, as for any booking.
        [this] {
            AddBooking(1, 1, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-60));
            user.Answer(qv::vbYes);
        },
        [this] { AddCheck(1, 1, QStringLiteral("O"), now.addSecs(-60)); },
    };
    for (const auto& take : takenElsewhere) {
        SCOPED_TRACE(&take - takenElsewhere);
        Open(kModeChangeStatus, 1);
        ASSERT_EQ(logic->Tables()[0].DisplayState, kStateAvailable);
        take();
        user.shown.clear();
        user.tableInfoAnswers.push_back({true, 3, 45});
        const ActionResult r = actions->ResvFunction(1);
        EXPECT_TRUE(r.redraw & kReadTables);
        EXPECT_TRUE(Shown(90402));
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation WHERE reserveCustomerType=2")), 0);
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=1 AND booking_id<>1")), 0);
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
    }
}

TEST_F(TableActionsTest, AWalkInsClashesAreMeasuredFromNow)
{
    // The screen was opened three hours ago; a booking at 20:00 lies within the walk-in's next
    // 90 minutes, though not within 90 minutes of the opening.
    AddBooking(1, 1, kDinner, today, QTime(20, 0), QStringLiteral("SET"));
    Open(kModeChangeStatus, 1);
    logic->Request().ReservationTime = now.addSecs(-3 * 3600);
    user.tableInfoAnswers.push_back({true, 2, 90});
    user.Answer(qv::vbNo);
    EXPECT_EQ(actions->NewWalkinAtTable().redraw, kRedrawNone);
    EXPECT_TRUE(Shown(3044));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Reservation")), 1);
}

TEST_F(TableActionsTest, MovingABookingsTable)
{
    Open(kModeChangeStatus);
    EXPECT_EQ(actions->ChangeBookingTable().redraw, kRedrawNone);
    EXPECT_TRUE(Shown(3054));
    Select(*logic, 2);
    EXPECT_EQ(actions->ResvFunction(0).redraw, kRedrawNone); // cancelled: nothing redrawn
    ASSERT_EQ(dialogs.changeResvTables.size(), 1u);
    EXPECT_EQ(dialogs.changeResvTables[0].TableId, 2);
    EXPECT_EQ(dialogs.changeResvTables[0].CalendarDate, today);
    dialogs.changeResvDone.push_back(true);
    EXPECT_EQ(actions->ResvFunction(0).redraw, kReadTables | kRefreshLayout | kRefreshGrid | kReselect);
    WithoutRights();
    actions->ResvFunction(0);
    EXPECT_EQ(dialogs.changeResvTables.size(), 2u);
}

// ---- dated blocks ----

TEST(BlockWindows, ATimeBeforeThePeriodsStartLiesOnTheNextDay)
{
    const QDate d(2026, 3, 12);
    const QDateTime start(d, QTime(18, 0));
    struct Case {
        QTime from, to;
        QDateTime start, end;
    } cases[] = {
        {QTime(19, 0), QTime(21, 0), QDateTime(d, QTime(19, 0)), QDateTime(d, QTime(21, 0))},
        {QTime(23, 0), QTime(1, 0), QDateTime(d, QTime(23, 0)), QDateTime(d.addDays(1), QTime(1, 0))},
        {QTime(0, 30), QTime(1, 30), QDateTime(d.addDays(1), QTime(0, 30)), QDateTime(d.addDays(1), QTime(1, 30))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.from.toString()));
        const BlockWindow w = BlockWindowOf(d, start, c.from, c.to);
        EXPECT_EQ(w.start, c.start);
        EXPECT_EQ(w.end, c.end);
    }
}

class BlockTest : public TableActionsTest {
protected:
    int Rows(long table = 2) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM P_BlockedServiceTableDate WHERE table_id=?"), {table});
    }
};

TEST_F(BlockTest, AWholeDayBlockIsWrittenOnce)
{
    Open(kModeChangeStatus, 2);
    // The dialog is offered the meal period's window.
    dialogs.blockAnswers.push_back(ScriptedDialogs::Block(0));
    EXPECT_EQ(actions->BlockTable(true).redraw, kRefreshLayout | kRefreshGrid | kReselect);
    ASSERT_EQ(dialogs.blockTimes.size(), 1u);
    EXPECT_EQ(dialogs.blockTimes[0].BlockFromTime, QDateTime(today, QTime(18, 0)));
    EXPECT_EQ(dialogs.blockTimes[0].BlockToTime, QDateTime(today.addDays(1), QTime(2, 0)));
    qv::Recordset rs = qv::g().gConn->Query(
        QStringLiteral("SELECT calendar_date, service_item_id, BlockFromTime, BlockToTime, Status, LastUpdatedBy FROM "
                       "P_BlockedServiceTableDate WHERE table_id=2"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[0].toString(), Day(today));
    EXPECT_TRUE(rs[1].isNull());
    EXPECT_EQ(rs[2].toString(), Db(QDateTime(today, QTime(0, 0))));
    EXPECT_EQ(rs[3].toString(), Db(QDateTime(today, QTime(23, 59))));
    EXPECT_EQ(rs[4].toInt(), 1);
    EXPECT_EQ(rs[5].toInt(), 7);
    // Blocked for the whole day already: a second one is not written.
    dialogs.blockAnswers.push_back(ScriptedDialogs::Block(0));
    actions->BlockTable(true);
    EXPECT_EQ(Rows(), 1);
    // One release takes it away.
    actions->BlockTable(false);
    EXPECT_EQ(Rows(), 0);
}

TEST_F(BlockTest, AWindowBlockIsRewrittenAndCrossesMidnight)
{
    Open(kModeChangeStatus, 2);
    dialogs.blockAnswers.push_back(ScriptedDialogs::Block(1, QDateTime(today, QTime(23, 0)), QDateTime(today, QTime(1, 0))));
    actions->BlockTable(true);
    EXPECT_EQ(Col("P_BlockedServiceTableDate", "BlockFromTime", 2, "table_id").toString(), Db(QDateTime(today, QTime(23, 0))));
    EXPECT_EQ(Col("P_BlockedServiceTableDate", "BlockToTime", 2, "table_id").toString(),
              Db(QDateTime(today.addDays(1), QTime(1, 0))));
    EXPECT_EQ(Col("P_BlockedServiceTableDate", "service_item_id", 2, "table_id").toInt(), kDinner);
    dialogs.blockAnswers.push_back(ScriptedDialogs::Block(1, QDateTime(today, QTime(19, 0)), QDateTime(today, QTime(21, 0))));
    actions->BlockTable(true);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Col("P_BlockedServiceTableDate", "BlockFromTime", 2, "table_id").toString(), Db(QDateTime(today, QTime(19, 0))));
    // Cancelled: nothing written, the plan redrawn.
    EXPECT_EQ(actions->BlockTable(true).redraw, kRefreshLayout | kRefreshGrid | kReselect);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(BlockTest, AReleaseDeletesTheFirstRowOfItsDayOrReleasesAStandingBlock)
{
    DatedRow(2, today.addDays(1), 0, 1); // another date
    DatedRow(2, today, kDinner, 1, QTime(19, 0), QTime(20, 0));
    DatedRow(2, today, 0, 1);                                  // a later row of the day
    DatedRow(2, today, kLunch, 1, QTime(12, 0), QTime(13, 0)); // another meal period
    const long first =
        One(QStringLiteral("SELECT MIN(id) FROM P_BlockedServiceTableDate WHERE calendar_date=?"), {Day(today)}).toInt();
    Open(kModeChangeStatus, 2);
    actions->BlockTable(false);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_BlockedServiceTableDate WHERE id=?"), {first}), 0);
    actions->BlockTable(false);
    EXPECT_EQ(Rows(), 2); // tomorrow's and lunch's stay
    // Only the plan's standing block left: a release row of the meal period for the date.
    BlockOnPlan(3);
    Select(*logic, 3);
    actions->BlockTable(false);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_BlockedServiceTableDate WHERE table_id=3 AND Status=0 AND "
                                   "service_item_id=? AND calendar_date=?"),
                    {kDinner, Day(today)}),
              1);
    ASSERT_EQ(logic->RefreshModel(), TableLayoutLogic::RefreshResult::Done);
    EXPECT_EQ(logic->Tables()[2].DisplayState, kStateAvailable);
}

// A table the plan blocks, released for the day and then blocked for the whole day: Unblock lifts
// the day's block and keeps the release, so the table is free, not blocked by the plan again.
TEST_F(BlockTest, AReleaseLiftsTheDaysBlockBeforeAnEarlierRelease)
{
    BlockOnPlan(3);
    DatedRow(3, today, kDinner, 0);
    DatedRow(3, today, 0, 1);
    Open(kModeChangeStatus, 3);
    ASSERT_EQ(logic->Tables()[2].DisplayState, kStateAvailable);
    ASSERT_TRUE(logic->Tables()[2].ShowsBlockDate());
    ASSERT_TRUE(logic->Flip().unblock);
    EXPECT_TRUE(actions->BlockTable(false).blockWritten);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_BlockedServiceTableDate WHERE table_id=3 AND Status=1")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_BlockedServiceTableDate WHERE table_id=3 AND Status=0")), 1);
    ASSERT_EQ(logic->RefreshModel(), TableLayoutLogic::RefreshResult::Done);
    EXPECT_EQ(logic->Tables()[2].DisplayState, kStateAvailable);
    EXPECT_FALSE(logic->Tables()[2].DatedBlock);
}

TEST_F(BlockTest, TheLockRightGuardsEveryWayIn)
{
    Open(kModeChangeStatus, 2);
    WithoutRights();
    dialogs.blockAnswers.push_back(ScriptedDialogs::Block(0));
    EXPECT_EQ(actions->BlockTable(true).redraw, kRedrawNone);
    EXPECT_EQ(actions->BlockTable(false).redraw, kRedrawNone);
    EXPECT_TRUE(dialogs.blockTimes.empty());
    EXPECT_EQ(Rows(), 0);
    // Nothing happens without a table.
    qv::g().gIsSuperUser = true;
    Open(kModeChangeStatus);
    EXPECT_EQ(actions->BlockTable(true).redraw, kRedrawNone);
    EXPECT_TRUE(dialogs.blockTimes.empty());
}

TEST_F(BlockTest, AFailedBlockWriteLeavesNoRow)
{
    Open(kModeChangeStatus, 2);
    Exec("CREATE TEMP TRIGGER fail_block BEFORE INSERT ON P_BlockedServiceTableDate BEGIN SELECT RAISE(ABORT, 'no'); END");
    dialogs.blockAnswers.push_back(ScriptedDialogs::Block(0));
    EXPECT_EQ(actions->BlockTable(true).redraw, kRefreshLayout | kRefreshGrid | kReselect);
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(user.shown.empty()); // the failure was reported
}

// ---- finding a table ----

TEST_F(TableActionsTest, ATableIsFoundByNameOnAnyActiveVenuesPlan)
{
    Exec("INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId) VALUES (20,'Terrace',2)");
    Exec("INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (3,2,20)");
    AddTable(30, QStringLiteral("12"), 20, 500, 500, 4, kTerrace);
    Open(kModeDineIn);
    ActionResult r = actions->LocateTableByName(QStringLiteral("T3"));
    EXPECT_EQ(r.goToTableId, 3);
    EXPECT_EQ(r.redraw, kRedrawNone); // the shown venue: the plan is not reloaded
    // The number pad: 12 is looked up as a name, on the terrace.
    user.numPadAnswers.push_back(QStringLiteral("12"));
    r = actions->LocateTableByNumber();
    EXPECT_EQ(r.goToTableId, 30);
    EXPECT_EQ(r.redraw, kLoadFloorPlan);
    EXPECT_EQ(logic->Request().VenueID, kTerrace);
    ASSERT_EQ(user.numPadAsked.size(), 1u);
    const auto& pad = user.numPadAsked[0];
    EXPECT_FALSE(pad.allowZero || pad.allowDecimal || pad.allowNegative || pad.allowEmpty || pad.password);
    EXPECT_EQ(pad.displayPrompt, bas_common::GetLangText(4077));
    // What the pad refuses finds nothing; a name nobody has is said, with the name.
    for (const char* typed : {"0", "1.5", "-3", ""}) {
        user.numPadAnswers.push_back(QString::fromLatin1(typed));
        EXPECT_EQ(actions->LocateTableByNumber().goToTableId, 0) << typed;
    }
    user.shown.clear();
    EXPECT_EQ(actions->LocateTableByName(QStringLiteral("Z'9")).goToTableId, 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("Z'9")));
    // An inactive venue's tables are not found.
    Exec("UPDATE P_Venue SET rec_status='I' WHERE id=2");
    EXPECT_EQ(actions->LocateTableByName(QStringLiteral("12")).goToTableId, 0);
}

TEST_F(TableActionsTest, ATableIsFoundFromTheListOrThePanel)
{
    Open(kModeDineIn);
    dialogs.listAnswers.push_back(ScriptedDialogs::Pick(4, kHall));
    EXPECT_EQ(actions->LocateTableFromList().goToTableId, 4);
    ASSERT_EQ(dialogs.listTables.size(), 1u);
    EXPECT_EQ(dialogs.listTables[0].VenueID, kHall);
    EXPECT_EQ(dialogs.listTables[0].ServiceItemId, kDinner);
    // Closed without a table: nothing.
    EXPECT_EQ(actions->LocateTableFromPanel().goToTableId, 0);
    dialogs.panelAnswers.push_back(ScriptedDialogs::Pick(6, kHall));
    EXPECT_EQ(actions->LocateTableFromPanel().goToTableId, 6);
    EXPECT_EQ(dialogs.panels.size(), 2u);
}

} // namespace

// The table options dialog, driven as the floor plan opens it: a refused right, a cancelled
// block window or a failed write changes neither the table nor the dialog's captions.
TEST_F(BlockTest, TheTableOptionsChangeNothingThatWasRefusedOrCancelled)
{
    qv::g().gAllowTableSharing = true;
    Open(kModeChangeStatus, 2);
    screen.onBlock = [this](bool block) { return actions->BlockTable(block).blockWritten; };
    dialogs.duringOptions = [this](const OrderProcOptionRequest& r) {
        qv::orders::OrderProcOptionLogic options(
            r.TableId, r.TableStatus, r.IsBlockDate, [s = r.screen](bool b) { return s && s->BlockTable(b); },
            [s = r.screen] {
                if (s) s->ReQueryRefreshLayout();
            });
        options.Load();
        const QString lock = options.View().LockCaption;
        const QString full = options.View().FullCaption;
        ASSERT_EQ(lock, bas_common::GetLangText(3022));
        WithoutRights();
        options.LockClicked();               // LOCKTABLE refused
        EXPECT_FALSE(options.FullClicked()); // SETTABFULL refused
        EXPECT_EQ(options.View().LockCaption, lock);
        EXPECT_EQ(options.View().FullCaption, full);
        EXPECT_TRUE(dialogs.blockTimes.empty());
        // With the rights, a cancelled window blocks nothing either.
        qv::g().gIsSuperUser = true;
        options.LockClicked();
        EXPECT_EQ(dialogs.blockTimes.size(), 1u);
        EXPECT_EQ(options.View().LockCaption, lock);
        EXPECT_EQ(Rows(), 0);
        // A failed write neither.
        Exec("CREATE TEMP TRIGGER fail_block BEFORE INSERT ON P_BlockedServiceTableDate BEGIN SELECT RAISE(ABORT, 'no'); END");
        dialogs.blockAnswers.push_back(ScriptedDialogs::Block(0));
        options.LockClicked();
        EXPECT_EQ(options.View().LockCaption, lock);
        Exec("DROP TRIGGER fail_block");
        // A block written turns the button into a release.
        dialogs.blockAnswers.push_back(ScriptedDialogs::Block(0));
        options.LockClicked();
        EXPECT_EQ(options.View().LockCaption, bas_common::GetLangText(3023));
        EXPECT_EQ(Rows(), 1);
    };
    actions->TsFunction(0);
    ASSERT_EQ(dialogs.options.size(), 1u);
    EXPECT_EQ(Col("P_Tables", "isFull", 2).toInt(), 0);
}
