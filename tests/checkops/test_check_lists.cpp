// The check lists (management, summary, finder, open-check picker), the check-operations menu
// and the header view they read.
#include "checkops/CheckOps.h"
#include "checkops/CheckOpsFixture.h"
#include "checkops/CheckProcOptionsLogic.h"
#include "checkops/ManageCheckLogic.h"
#include "rules/RulesHooks.h"

using namespace checkopstest;
using qv::Currency;
using namespace qv::checkops;

namespace {

class CheckLists : public CheckOpsTest {
protected:
    void SetUp() override
    {
        CheckOpsTest::SetUp();
        // A register with one session; check 33 paid there, check 34 closed and paid, 35 void.
        Exec("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName) VALUES (2,'Front'),(3,'Bar')");
        Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId) VALUES (7,2),(8,3)");
        Exec("UPDATE P_Payment SET CashRegHistId=7 WHERE id=1");
        AddCheck({.id = 34, .table = 6, .status = "C", .created = "2026-03-03 19:00:00"});
        AddCheck({.id = 35, .table = 7, .status = "V", .created = "2026-03-04 09:00:00"});
        Exec("INSERT INTO P_Payment (id, CheckID, Amount, PaymentStatus, CashRegHistId) VALUES "
             "(2,34,20,'C',7),(3,35,4,'V',7),(4,34,1,'V',7),(5,34,3,'C',8)");
        Exec("UPDATE P_Check SET CheckDate='2026-03-04 00:00:00', CheckType='D'");
        Exec("UPDATE P_Check SET CheckDate='2026-03-03 00:00:00' WHERE id=34");
    }
    static std::vector<long> Ids(const std::vector<CheckListRow>& rows)
    {
        std::vector<long> ids;
        for (const auto& r : rows) ids.push_back(r.id);
        return ids;
    }
};

TEST_F(CheckLists, TheHeaderViewHasOneRowPerLinkAndOneForACheckWithout)
{
    Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (60, 5, 32)");
    Exec("INSERT INTO P_Check (id, CheckSerial) VALUES (40, '1040')");
    EXPECT_EQ(Rows("qryCheckHdr", "ID=32"), 2);
    EXPECT_EQ(Rows("qryCheckHdr", "ID=40 AND table_id IS NULL AND TableName IS NULL"), 1);
    EXPECT_EQ(One("SELECT VenueId FROM qryCheckHdr WHERE ID=31").toInt(), kGarden);
}

TEST_F(CheckLists, ManagementCriteriaSelectTheRightChecks)
{
    struct Case {
        const char* name;
        CheckCriteria c;
        std::vector<long> ids;
    };
    auto crit = [](auto f) {
        CheckCriteria c;
        c.employeeId = qvtest::kServer;
        c.toDate = QDate(2026, 3, 4);
        f(c);
        return c;
    };
    const Case cases[] = {
        {"default: own open checks", crit([](CheckCriteria&) {}), {33, 32, 31}},
        {"closed and void", crit([](CheckCriteria& c) { c.showOpen = false, c.showClosed = c.showVoid = true; }), {35, 34}},
        {"nothing ticked", crit([](CheckCriteria& c) { c.showOpen = false; }), {}},
        {"from the 4th",
         crit([](CheckCriteria& c) {
             c.showClosed = c.showVoid = true;
             c.fromDate = QDate(2026, 3, 4);
         }),
         {35, 33, 32, 31}},
        {"up to the 3rd, the whole day",
         crit([](CheckCriteria& c) {
             c.showClosed = true;
             c.toDate = QDate(2026, 3, 3);
         }),
         {34}},
        {"register 3",
         crit([](CheckCriteria& c) {
             c.showClosed = c.showVoid = true;
             c.cashRegisterId = 3;
         }),
         {34}},
        {"session 7",
         crit([](CheckCriteria& c) {
             c.showClosed = c.showVoid = true;
             c.cashRegHistoryId = 7;
         }),
         {35, 34, 33}},
        {"another server", crit([](CheckCriteria& c) { c.employeeId = qvtest::kManager; }), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManageCheckLogic l;
        l.Load();
        l.criteria = c.c;
        l.RefreshList();
        EXPECT_EQ(Ids(l.Rows()), c.ids);
    }
}

TEST_F(CheckLists, ManagementRowsCarryTheirFormattedValues)
{
    ManageCheckLogic l;
    l.Load();
    ASSERT_FALSE(l.Rows().empty());
    const CheckListRow& r = l.Rows().back(); // check 31
    EXPECT_EQ(r.id, 31);
    EXPECT_EQ(r.dateText, "2026/03/04");
    EXPECT_EQ(r.total, Total(31));
    EXPECT_EQ(r.statusText, T(3342));
    EXPECT_EQ(r.employee, "Sam Server");
    // Lines grouped by parent (an instruction, linked by SubParentId only, heads its own group),
    // check-level lines last; payments with their register, void ones marked.
    std::vector<QString> types;
    for (const auto& line : ManageLines(31)) types.push_back(line.type);
    EXPECT_EQ(types, (std::vector<QString>{"B", "F", "D", "I", "C", "B", "P", "A", "S", "Z"}));
    const auto pays = CheckPayments(34);
    ASSERT_EQ(pays.size(), 3u);
    EXPECT_EQ(pays[0].method, T(3210));
    EXPECT_EQ(pays[0].registerName, "Front");
    EXPECT_TRUE(pays[1].voided);
}

TEST_F(CheckLists, AMonthOfClosedChecksHoldsItsFirstAndLastDaysWhole)
{
    // Closed checks on both sides of each bound of March; 46 on the last day as well.
    AddCheck({.id = 41, .table = 1, .status = "C", .created = "2026-02-28 23:59:59"});
    AddCheck({.id = 42, .table = 1, .status = "C", .created = "2026-03-01 00:00:00"});
    AddCheck({.id = 43, .table = 1, .status = "C", .created = "2026-03-31 23:59:59"});
    AddCheck({.id = 44, .table = 1, .status = "C", .created = "2026-04-01 00:00:00"});
    AddCheck({.id = 46, .table = 1, .status = "C", .created = "2026-03-31 10:15:00"});
    ManageCheckLogic l;
    l.Load();
    l.criteria = CheckCriteria();
    l.criteria.allServers = true;
    l.criteria.showOpen = false;
    l.criteria.showClosed = true;
    l.criteria.fromDate = QDate(2026, 3, 1);
    l.criteria.toDate = QDate(2026, 3, 31);
    ASSERT_TRUE(l.RefreshList());
    EXPECT_EQ(Ids(l.Rows()), (std::vector<long>{46, 43, 42, 34}));

    // The date texts are made once per value: a format with the time still shows each check's.
    const QString saved = qv::g().gDateFormat;
    for (const QString& format : {QStringLiteral("yyyy/mm/dd"), QStringLiteral("dd/mm/yyyy hh:nn")}) {
        SCOPED_TRACE(format.toStdString());
        qv::g().gDateFormat = format;
        ASSERT_TRUE(l.RefreshList());
        ASSERT_EQ(l.Rows().size(), 4u);
        const bool withTime = format.contains(u'h');
        EXPECT_EQ(l.Rows()[0].dateText, withTime ? "31/03/2026 10:15" : "2026/03/31");
        EXPECT_EQ(l.Rows()[1].dateText, withTime ? "31/03/2026 23:59" : "2026/03/31");
        EXPECT_EQ(l.Rows()[2].dateText, withTime ? "01/03/2026 00:00" : "2026/03/01");
        EXPECT_EQ(l.Rows()[0].totalText, l.Rows()[1].totalText);
    }
    qv::g().gDateFormat = saved;
}

TEST_F(CheckLists, TheCallerSetsTheFirstFiltersOfTheGeneralScreen)
{
    // Closed check 34 is another server's: the quick-service screen's preset lists it alone.
    Exec("UPDATE P_Check SET ServerId=? WHERE id=34", {qvtest::kManager});
    ManageCheckRequest closedOfAll;
    closedOfAll.ShowOpenCheck = false;
    closedOfAll.ShowClosedCheck = true;
    closedOfAll.ShowAllServers = true;
    closedOfAll.OpenCheckEnabled = false;
    struct Case {
        const char* name;
        ManageCheckRequest request;
        bool super;
        std::vector<long> ids;
    };
    const Case cases[] = {
        {"the general screen's own start", ManageCheckRequest(), true, {33, 32, 31}},
        {"closed checks of every server", closedOfAll, true, {34}},
        // The box is not enabled without the right: the caller's tick does not hold either.
        {"every server without the right", closedOfAll, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::g().gIsSuperUser = c.super;
        qv::g().gLoginGroupId = c.super ? qvtest::gSuper : qvtest::gServers;
        ManageCheckLogic l;
        l.request = c.request;
        l.Load();
        EXPECT_EQ(Ids(l.Rows()), c.ids);
    }
    EXPECT_EQ(user.loginsAsked, 0);
}

TEST_F(CheckLists, TheSessionSummaryCountsAndTipsExcludeVoidPayments)
{
    ManageCheckLogic l;
    l.request.ShowCRStatusOnly = true;
    l.request.CashRegisterId = 2;
    l.request.CashRegHistoryId = 7;
    l.Load();
    EXPECT_EQ(Ids(l.Rows()), (std::vector<long>{34}));
    CRSummary s = l.Summary();
    EXPECT_EQ(s.closedCount, 1);
    EXPECT_EQ(s.closedAmount, Currency::fromDouble(11.25));
    // 5 + 20 taken; the void 4 and 1 are not payments.
    EXPECT_EQ(s.payments, Currency::fromUnits(25));
    EXPECT_EQ(s.tips, Currency::fromDouble(13.75));
    l.criteria.showVoid = true;
    l.RefreshList();
    EXPECT_EQ(l.Summary().voidedCount, 1);
    // Figures start afresh at each reload: no voided check left, no voided figure.
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=35");
    l.RefreshList();
    EXPECT_EQ(l.Summary().voidedCount, 0);
    EXPECT_EQ(l.Summary().closedCount, 2);
}

TEST_F(CheckLists, VoidAndRevertFollowTheStoredStatus)
{
    std::vector<std::pair<long, bool>> voided;
    ManageCheckLogic l;
    l.Load();
    CheckListRow shown = l.Rows().back(); // check 31, shown open
    // Settled elsewhere since: the void question is asked without the kitchen offer.
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=31");
    user.Answer(qv::vbNo);
    EXPECT_FALSE(l.VoidOrRevert(shown));
    EXPECT_TRUE(Shown(3433));
    // Gone: said, nothing asked.
    user.shown.clear();
    shown.id = 99;
    EXPECT_FALSE(l.VoidOrRevert(shown));
    EXPECT_TRUE(Shown(kTextCheckGone));
    EXPECT_FALSE(Shown(3433));
    // Void when listed, revert asked.
    CheckListRow v;
    v.id = 35;
    v.serial = QStringLiteral("1035");
    v.status = QStringLiteral("O"); // listed before another workstation voided it
    user.Answer(qv::vbNo);
    l.VoidOrRevert(v);
    EXPECT_TRUE(Shown(3432));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=35").toString(), "V");
    // Yes: the revert is written and said.
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l.VoidOrRevert(v));
    EXPECT_TRUE(Shown(3431));
    EXPECT_NE(One("SELECT CheckStatus FROM P_Check WHERE id=35").toString(), "V");
    // Yes to the void of the check settled elsewhere: void, with the reason picked.
    Exec("INSERT OR IGNORE INTO p_VoidReason (id,VoidReason,rec_status) VALUES (94,'Wrong check','A')");
    shown.id = 31;
    user.Answer(qv::vbYes);
    user.pickAnswers = {94};
    EXPECT_TRUE(l.VoidOrRevert(shown));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=31").toString(), "V");
}

TEST_F(CheckLists, ChangeOfPaymentsOnlyForAClosedCheckAtItsAmountDue)
{
    // 50 of items, an extra of 0.5 and a surcharge of 1.5: ExtraTotal holds both, so it owes 52.
    Exec("UPDATE P_Check SET ItemSubTotal=50, DiscountTotal=0, SurchargeTotal=1.5, ExtraTotal=2 WHERE id=34");
    ManageCheckLogic l;
    l.Load();
    long opened = 0;
    Currency net;
    qv::checkops::hooks().ChangePayment.Install([&](long id, Currency amount) {
        opened = id;
        net = amount;
    });
    CheckListRow r;
    r.id = 31;
    r.total = Currency::fromDouble(12.5);
    EXPECT_FALSE(l.ChangePayment(r));
    EXPECT_TRUE(Shown(kTextNotClosed));
    r.id = 34;
    EXPECT_TRUE(l.ChangePayment(r));
    EXPECT_EQ(opened, 34);
    EXPECT_EQ(net, Currency::fromDouble(52));
}

TEST_F(CheckLists, TheFinderListsOneBusinessDayOfOneType)
{
    Exec("UPDATE P_Check SET CheckType='S', CashRegisterId=2 WHERE id=33");
    struct Case {
        const char* name;
        QString type;
        bool showCR;
        long reg;
        bool all, open, closed;
        std::vector<long> ids;
    };
    const Case cases[] = {
        {"dine-in, own open", QStringLiteral("D"), false, 0, false, true, false, {32, 31}},
        {"no type", QString(), false, 0, true, true, true, {}},
        {"quick service at the register", QStringLiteral("S"), true, 2, true, true, true, {33}},
        {"quick service at another register", QStringLiteral("S"), true, 3, true, true, true, {}},
        {"quick service without a register", QStringLiteral("S"), false, 2, true, true, true, {33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListCheckLogic l;
        l.CheckType = c.type;
        l.ShowCR = c.showCR;
        l.CashRegisterId = c.reg;
        l.ShowAllServers = c.all;
        l.ShowOpenedChecks = c.open;
        l.ShowClosedChecks = c.closed;
        l.Load();
        EXPECT_EQ(Ids(l.Rows()), c.ids);
    }
    // The day before, with the closed box: check 34.
    ListCheckLogic l;
    l.CheckType = QStringLiteral("D");
    l.ShowClosedChecks = true;
    l.Load();
    l.checkDate = l.checkDate.addDays(-1);
    l.RefreshList();
    EXPECT_EQ(Ids(l.Rows()), (std::vector<long>{34}));
}

TEST_F(CheckLists, TheFinderTestsTheRegisterRightSilentlyAndOnlyWhereOffered)
{
    qv::g().gIsSuperUser = false;
    qv::g().gLoginGroupId = qvtest::gServers;
    for (bool showCR : {false, true}) {
        ListCheckLogic l;
        l.CheckType = QStringLiteral("D");
        l.ShowCR = showCR;
        l.Load();
        EXPECT_FALSE(l.RegisterEnabled());
    }
    EXPECT_EQ(user.loginsAsked, 0);
    EXPECT_TRUE(user.shown.empty());
    Grant(qvtest::gServers, "VIEWALLRG");
    ListCheckLogic l;
    l.ShowCR = true;
    l.Load();
    EXPECT_TRUE(l.RegisterEnabled());
}

TEST_F(CheckLists, TheOpenCheckPickerLeavesOutTheExcludedCheck)
{
    ListCheck2Logic l;
    l.CheckType = QStringLiteral("D");
    l.ExcludeCheckId = 31;
    l.RefreshList();
    EXPECT_EQ(Ids(l.Rows()), (std::vector<long>{33, 32}));
    l.CheckType = QStringLiteral("S");
    l.RefreshList();
    EXPECT_TRUE(l.Rows().empty());
}

TEST_F(CheckLists, TheMenuTestsTheRightBeforeTheCheckAndReReadsIt)
{
    int splits = 0, moves = 0, manages = 0;
    auto& h = qv::checkops::hooks();
    h.ShowSplitCheck.Install([&](long) { ++splits; });
    h.ShowMoveCheck.Install([&](long) { ++moves; });
    h.ShowManageCheck.Install([&](const ManageCheckRequest& r) {
        EXPECT_FALSE(r.ShowCRStatusOnly);
        ++manages;
    });
    CheckProcOptionsLogic menu;
    // No right: refused before any check message.
    qv::g().gIsSuperUser = false;
    qv::g().gLoginGroupId = qvtest::gServers;
    user.ScriptLoginCancel();
    menu.Run(CheckProcOptionsLogic::Split);
    EXPECT_FALSE(Shown(3684));
    EXPECT_EQ(splits, 0);
    // Check management needs its right from this menu too.
    user.ScriptLoginCancel();
    menu.Run(CheckProcOptionsLogic::Manage);
    EXPECT_EQ(manages, 0);
    // Every server's checks need VIEWSERVER; refused, the box does not stay ticked.
    ListCheckLogic list;
    user.ScriptLoginCancel();
    EXPECT_FALSE(list.SetAllServers(true));
    EXPECT_FALSE(list.allServers);
    ManageCheckLogic manage;
    user.ScriptLoginCancel();
    EXPECT_FALSE(manage.SetAllServers(true));
    EXPECT_FALSE(manage.criteria.allServers);
    const int asked = user.loginsAsked;
    EXPECT_TRUE(manage.SetAllServers(false)); // taking the tick off needs no right
    EXPECT_EQ(user.loginsAsked, asked);
    qv::g().gIsSuperUser = true;
    qv::g().gLoginGroupId = qvtest::gSuper;
    struct Case {
        long check;
        int option;
        long text;
    };
    const Case refusals[] = {{0, CheckProcOptionsLogic::Split, 3684},          {99, CheckProcOptionsLogic::Split, 3684},
                             {0, CheckProcOptionsLogic::Void, 3670},           {99, CheckProcOptionsLogic::Move, 3647},
                             {34, CheckProcOptionsLogic::Split, kTextNotOpen}, {35, CheckProcOptionsLogic::Void, kTextNotOpen}};
    for (const Case& c : refusals) {
        user.shown.clear();
        menu.CheckId = c.check;
        EXPECT_FALSE(menu.Run(c.option));
        EXPECT_TRUE(Shown(c.text)) << c.check << " " << c.option;
    }
    EXPECT_EQ(splits + moves, 0);
    menu.CheckId = 31;
    menu.Run(CheckProcOptionsLogic::Split);
    menu.Run(CheckProcOptionsLogic::Move);
    menu.Run(CheckProcOptionsLogic::Manage);
    EXPECT_EQ(splits, 1);
    EXPECT_TRUE(list.SetAllServers(true));
    EXPECT_TRUE(list.allServers);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(manages, 1);
    user.Answer(qv::vbNo);
    menu.Run(CheckProcOptionsLogic::Void);
    EXPECT_TRUE(Shown(3671));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=31").toString(), "O");
    EXPECT_TRUE(menu.Run(CheckProcOptionsLogic::Exit));
}

// Billing opens the menu on a check it listed open: paid at another workstation since, the
// check is no longer the menu's to void, or the void would take back the payment taken there.
TEST_F(CheckLists, TheMenuVoidsOnlyACheckStillOpen)
{
    Exec("INSERT OR IGNORE INTO p_VoidReason (id,VoidReason,rec_status) VALUES (94,'Wrong check','A')");
    CheckProcOptionsLogic menu;
    // Still open: asked, and voided with the reason picked.
    menu.CheckId = 32;
    user.Answer(qv::vbYes);
    user.pickAnswers = {94};
    user.Answer(qv::vbNo); // no void tickets
    menu.Run(CheckProcOptionsLogic::Void);
    EXPECT_TRUE(Shown(3671));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=32").toString(), "V");
    // Listed open, settled at another workstation since: refused before the question.
    user.shown.clear();
    menu.CheckId = 34;
    user.Answer(qv::vbYes);
    user.pickAnswers = {94};
    EXPECT_FALSE(menu.Run(CheckProcOptionsLogic::Void));
    EXPECT_TRUE(Shown(kTextNotOpen));
    EXPECT_FALSE(Shown(3671));
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=34").toString(), "C");
    EXPECT_EQ(Rows("P_Payment", "CheckID=34 AND PaymentStatus='C'"), 2);
}

// The grids read their columns from these texts by number: every language must give the same
// columns, or the keys read back by column number would shift.
TEST_F(CheckLists, TheGridTextsGiveTheColumnsRead)
{
    const std::pair<long, int> grids[] = {{3434, 6}, {3429, 6}, {3430, 4}, {3853, 4}};
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        for (const auto& [text, columns] : grids) {
            const QStringList titles = T(text).split(u'|');
            EXPECT_EQ(titles.size(), columns) << text << " lang " << lang;
            EXPECT_TRUE(titles[0].isEmpty()) << text; // the key column has no title
        }
    }
    qv::g().gLangIndex = 0;
}

} // namespace
