// The screens and hooks the program installs at start-up, and the menu functions it does not
// have yet.
#include "ProgramScreens.h"
#include "core/CoreHooks.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "checkops/CheckOpsHooks.h"
#include "customers/CustomersHooks.h"
#include "floorplan/FloorPlanHooks.h"
#include "hoststand/HoststandHooks.h"
#include "inventory/InventoryHooks.h"
#include "kitchen/KitchenHooks.h"
#include "menu/DataMaintenance.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuHooks.h"
#include "orders/DesignHooks.h"
#include "orders/FunctionHooks.h"
#include "orders/OrdersHooks.h"
#include "payment/PaymentHooks.h"
#include "printing/PrintingHooks.h"
#include "reffiles/RefFilesHooks.h"
#include "register/RegisterHooks.h"
#include "reportlib/clsReport.h"
#include "reservations/ReservationsHooks.h"
#include "rules/RulesHooks.h"
#include "staff/StaffHooks.h"
#include "support/TestSupport.h"
#include "tables/TablesHooks.h"
#include "waitinglist/WalkinHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QWidget>
#include <set>

namespace {

// Installs the program's screens and hooks before each test and checks that what the menu and the
// libraries ask for is there. Two tests only look: one compares the menu's command table with the
// screen registry, the other asks the libraries' hook tables. The other two call a hook as a
// screen would, and a timer watches for the window that must, or must not, open. The tests work on
// global state: the registry, the hook tables and qv::g(), with the fixture's user object
// answering prompts.
class ProgramScreens : public qvtest::QvTest {
protected:
    // The order matters: the user interaction set last is the one in force, so the test's own must
    // follow the registration. Otherwise a scripted answer such as the cancelled login below would
    // not be used.
    void SetUp() override
    {
        QvTest::SetUp();
        // Only the screen registry is passed, yet the libraries' hook tables are filled by this
        // call too; the tests below install nothing themselves.
        RegisterProgramScreens(qv::screens());
        // The forms' user interaction is installed with them; the test answers instead.
        qv::SetUserInteraction(&user);
    }
};

// Every code of the menu opens a screen: none answers "not available".
TEST_F(ProgramScreens, EveryFunctionHasItsScreen)
{
    std::set<QString> notAvailable;
    // Only commands handled by OpenRegisteredScreen need an entry in the registry. A command with
    // a handler of its own is passed over, so its absence there is no failure.
    for (const auto& c : MenuDispatch::Commands())
        if (c.handler == &MenuDispatch::OpenRegisteredScreen && !qv::screens().Has(QString::fromLatin1(c.code)))
            notAvailable.insert(QString::fromLatin1(c.code));
    // Comparing with an empty set, instead of asking whether the set is empty, makes a failure
    // print the missing codes, all in one run.
    EXPECT_EQ(notAvailable, std::set<QString>{});
}

// The dialogs the lower libraries open are the real forms in the program.
TEST_F(ProgramScreens, DialogsOfTheLowerLibrariesAreInstalled)
{
    // No hook is called in this test, so it proves that something is installed, not that the right
    // form opens. The checks are EXPECT and not ASSERT: one missing hook does not hide the ones
    // after it. A new hook that the program must fill needs its own line here.
    EXPECT_TRUE(menu::hooks().ShowDBLocation.Installed());
    EXPECT_TRUE(menu::hooks().PickVenue.Installed());
    EXPECT_TRUE(menu::hooks().ShowSystemSettings.Installed());
    EXPECT_TRUE(menu::hooks().ShowLockScreen.Installed());
    EXPECT_TRUE(menu::hooks().ShowTableLayout.Installed());
    EXPECT_TRUE(menu::hooks().SelectRegister.Installed());
    EXPECT_TRUE(menu::hooks().ShowCashIn.Installed());
    EXPECT_TRUE(menu::hooks().ShowCashOut.Installed());
    EXPECT_TRUE(menu::hooks().ShowPayOut.Installed());
    EXPECT_TRUE(menu::hooks().GetCloseDate.Installed());
    EXPECT_TRUE(menu::hooks().ShowInitialSetupChecklist.Installed());
    EXPECT_TRUE(menu::dataHooks().SelectDir.Installed());
    EXPECT_TRUE(menu::dataHooks().ShowBackupName.Installed());
    EXPECT_TRUE(menu::dataHooks().ShowRestore.Installed());
    EXPECT_TRUE(menu::dataHooks().PickPurge.Installed());
    EXPECT_TRUE(qv::coreHooks().RunDatabaseMigration.Installed());
    EXPECT_TRUE(qv::customers::hooks().DataImport.Installed());
    EXPECT_TRUE(menu::hooks().ShowStatusCR.Installed());
    EXPECT_TRUE(menu::hooks().ShowPreviewPrnList.Installed());
    EXPECT_TRUE(menu::hooks().OpenReportPicker.Installed());
    EXPECT_TRUE(menu::hooks().RunReport.Installed());
    EXPECT_TRUE(qv::rules::hooks().ChangeCashRegister.Installed());
    EXPECT_TRUE(qv::floorplan::hooks().ChooseTables.Installed());
    EXPECT_TRUE(qv::floorplan::hooks().LinkPeriodFloorPlan.Installed());
    EXPECT_TRUE(staff::hooks().PickLoginGroup.Installed());
    EXPECT_TRUE(qv::rules::hooks().UpdateCashRegHistory.Installed());
    EXPECT_TRUE(qv::rules::hooks().AskOpenTableInfo.Installed());
    EXPECT_TRUE(qv::coreHooks().PrinterNames.Installed());
    // The business rules' print-outs print.
    const auto& rules = qv::rules::hooks();
    EXPECT_TRUE(rules.PrintVoidTickets.Installed());
    EXPECT_TRUE(rules.PrintCheckInvoice.Installed());
    EXPECT_TRUE(rules.PrintReceipt.Installed());
    EXPECT_TRUE(rules.PrintWaitingTicket.Installed());
    EXPECT_TRUE(rules.PrintTableTicket.Installed());
    EXPECT_TRUE(qv::printing::hooks().ShowPreview.Installed());
    EXPECT_TRUE(menu::hooks().ShowOrderItems.Installed());
    EXPECT_TRUE(menu::hooks().ShowWaitingList.Installed());
    EXPECT_TRUE(menu::hooks().ShowMntRefFiles.Installed());
    EXPECT_TRUE(qv::hoststand::hooks().ShowWaitingList.Installed());
    EXPECT_TRUE(qv::floorplan::hooks().ListWaitingList.Installed());
    EXPECT_TRUE(qv::orders::hooks().ShowOrderScreen.Installed());
    EXPECT_TRUE(qv::orders::hooks().GetCashRegHistId.Installed());
    EXPECT_TRUE(menu::hooks().SelectPeriod.Installed());
    EXPECT_TRUE(menu::hooks().ShowDineInCheck.Installed());
    // A hook of the same name in menu::hooks() is a separate entry: each library has its own
    // table, and filling one leaves the other as it was. That is why names such as SelectPeriod,
    // GetCustInfo and ShowWaitingList are checked more than once.
    EXPECT_TRUE(qv::tables::hooks().SelectPeriod.Installed());
    EXPECT_TRUE(qv::hoststand::hooks().ShowMakeReservation.Installed());
    EXPECT_TRUE(qv::hoststand::hooks().SelectFlag.Installed());
    EXPECT_TRUE(qv::hoststand::hooks().SelectTable.Installed());
    // The customer dialogs the bookings, tables, order entry and waiting list call.
    EXPECT_TRUE(qv::reservations::hooks().SearchCust.Installed());
    EXPECT_TRUE(qv::reservations::hooks().ShowCustomerDetail.Installed());
    EXPECT_TRUE(qv::tables::hooks().ShowCustomerDetail.Installed());
    EXPECT_TRUE(qv::orders::functionHooks().GetCustInfo.Installed());
    EXPECT_TRUE(qv::orders::designHooks().GetCustInfo.Installed());
    EXPECT_TRUE(qv::waitinglist::walkinHooks().SelectTitle.Installed());
    // The table screen's dialogs whose owners are built.
    const auto& plan = qv::floorplan::hooks();
    EXPECT_TRUE(plan.OrderItems.Installed());
    EXPECT_TRUE(plan.ChangeTable.Installed());
    EXPECT_TRUE(plan.ViewTableInfo.Installed());
    EXPECT_TRUE(plan.SelectFlag.Installed());
    EXPECT_TRUE(plan.ListTables.Installed());
    EXPECT_TRUE(plan.SelectTable.Installed());
    EXPECT_TRUE(plan.SelectResvRecord.Installed());
    EXPECT_TRUE(plan.BlockTimeCriteria.Installed());
    EXPECT_TRUE(plan.ChangeResvTable.Installed());
    // The order screen's function bar and the check operations meet only in the program.
    EXPECT_TRUE(qv::orders::functionHooks().ListCheck.Installed());
    EXPECT_TRUE(qv::orders::functionHooks().ManageCheck.Installed());
    EXPECT_TRUE(qv::orders::functionHooks().Cashier.Installed());
    EXPECT_TRUE(menu::hooks().ListCheck.Installed());
    EXPECT_TRUE(menu::hooks().ShowManageCheck.Installed());
    EXPECT_TRUE(qv::payment::hooks().CheckProcOptions.Installed());
    EXPECT_TRUE(qv::cashreg::hooks().ListSessionChecks.Installed());
    // The reservation manager and the booking screens' dialogs.
    EXPECT_TRUE(menu::hooks().ShowManageReserve.Installed());
    EXPECT_TRUE(menu::hooks().ShowReservationInfo.Installed());
    EXPECT_TRUE(qv::reservations::hooks().FuncViewCheckInfo.Installed());
    EXPECT_TRUE(qv::reservations::hooks().DispColBkMgt.Installed());
    EXPECT_TRUE(qv::reservations::hooks().OptionShowFieldResv.Installed());
    EXPECT_TRUE(qv::reservations::hooks().ShowManageCheck.Installed());
    // The reservation manager's mail, internet sync and printed list.
    const auto& resv = qv::reservations::hooks();
    // The nine flags are read into the list before the loop starts, and a failed one does not stop
    // it, so the number of failures equals the number of missing hooks.
    for (bool installed : {resv.SendMail.Installed(), resv.InetSync.Installed(), resv.ListIBLog.Installed(),
                           resv.SetAutoSyncTime.Installed(), resv.OpenInetPortal.Installed(),
                           resv.GetSyncBatchNumber.Installed(), resv.InetUploadResv.Installed(),
                           resv.InetDownloadResv.Installed(), resv.PrintReserveList.Installed()})
        EXPECT_TRUE(installed);
    // The pads, pickers and check operations the order, payment and register screens open.
    EXPECT_TRUE(qv::orders::hooks().AmtPad.Installed());
    EXPECT_TRUE(qv::orders::hooks().MenuDiscount.Installed());
    EXPECT_TRUE(qv::orders::functionHooks().MenuSurcharge.Installed());
    EXPECT_TRUE(qv::orders::functionHooks().SelectHoldTime.Installed());
    EXPECT_TRUE(qv::orders::functionHooks().ShowBroadcastMessage.Installed());
    EXPECT_TRUE(qv::orders::designHooks().SelectCheck.Installed());
    EXPECT_TRUE(qv::orders::designHooks().MntFoodItem.Installed());
    EXPECT_TRUE(qv::cashreg::hooks().AmtPad.Installed());
    EXPECT_TRUE(qv::payment::hooks().AmountPad.Installed());
    const auto& ops = qv::checkops::hooks();
    for (bool installed : {ops.ShowSplitCheck.Installed(), ops.ShowMoveCheck.Installed(), ops.ShowCombineCheck.Installed(),
                           ops.ShowTransferCheck.Installed(), ops.PickOpenCheck.Installed(), ops.PickServer.Installed(),
                           ops.AmountPad.Installed(), ops.ChangePayment.Installed()})
        EXPECT_TRUE(installed);
    EXPECT_TRUE(qv::hoststand::hooks().ShowWalkin.Installed());
    EXPECT_TRUE(qv::kitchen::hooks().AskHoldTime.Installed());
    EXPECT_TRUE(plan.OrderProcOption.Installed());
    EXPECT_TRUE(plan.Bill.Installed());
    EXPECT_TRUE(plan.RequestCheck.Installed());
    EXPECT_TRUE(plan.ManageOrder.Installed());
    EXPECT_TRUE(qv::customers::hooks().MailCust.Installed());
    EXPECT_TRUE(reffiles::hooks().ShowMntFormula.Installed());
    EXPECT_TRUE(inventory::hooks().PrintPurchaseOrder.Installed());
    EXPECT_TRUE(qv::reportlib::hooks().ShowPicker.Installed());
}

// The reservation screen's button reaches check management past the main menu: a server
// without MGTCHECK is refused there as on the menu.
TEST_F(ProgramScreens, TheQuickServiceOrderScreenOpensCheckManagementOnClosedChecksOfEveryServer)
{
    OpenDatabases();
    // As super user the test gets past the check of rights. The next test clears this flag to meet
    // the refusal.
    qv::g().gIsSuperUser = true;
    qv::orders::ManageCheckRequest r;
    // Closed checks of all servers are asked for and open ones are switched off, with their box
    // disabled as well. The four flags come back below as the state of three check boxes.
    r.ShowAllServers = r.ShowClosedCheck = true;
    r.ShowOpenCheck = r.OpenCheckEnabled = false;
    // Each default is the opposite of what the test expects (open true against false, closed false
    // against true), so values that were not read from the window cannot pass.
    struct Boxes {
        bool seen = false, open = true, openEnabled = true, closed = false, all = false;
    } boxes;
    QTimer closer;
    // The hook below does not return while the window is open, so the window has to be read and
    // closed from inside its own event loop. The timer repeats, and a tick that comes before the
    // window is shown finds nothing and does no harm.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->objectName() != QLatin1String("frmManageCheck")) continue;
            // The boxes are found by object name and used at once, so a renamed box on the form
            // must be renamed here too.
            auto* open = w->findChild<QCheckBox*>(QStringLiteral("ckShowOpenCheck"));
            // The values follow the order of the fields in Boxes: seen, open, openEnabled, closed,
            // all. They are taken before the close, while the boxes still show what the request
            // set.
            boxes = {true, open->isChecked(), open->isEnabled(),
                     w->findChild<QCheckBox*>(QStringLiteral("ckShowClosedCheck"))->isChecked(),
                     w->findChild<QCheckBox*>(QStringLiteral("ckShowAllServers"))->isChecked()};
            w->close();
        }
    });
    closer.start(20);
    qv::orders::functionHooks().ManageCheck(r);
    // ASSERT ends the test here if the window never came; the checks below would otherwise only
    // compare the defaults.
    ASSERT_TRUE(boxes.seen);
    EXPECT_FALSE(boxes.open);
    EXPECT_FALSE(boxes.openEnabled);
    EXPECT_TRUE(boxes.closed);
    EXPECT_TRUE(boxes.all);
}

// Signs in a waiter whose group is given no rights, calls the reservation screen's hook and
// expects a refusal in three parts: no window, one offer to log in as someone else, and the
// message.
TEST_F(ProgramScreens, TheReservationScreenOpensCheckManagementOnlyWithTheRight)
{
    OpenDatabases();
    auto& s = qv::g();
    // The rows depend on each other: group 2 is not a super user group, employee 7 belongs to it,
    // and session 3 belongs to employee 7. No row grants the group a right, which is what the
    // refusal rests on.
    for (const char* sql : {"INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (2,'Waiters',2,0)",
                            "INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginId,LoginGroupID) VALUES "
                            "(7,'00007','Ada','7',2)",
                            "INSERT INTO P_Session (id,EmployeeID,SessStatus) VALUES (3,7,'A')"})
        s.gConn->Execute(QString::fromLatin1(sql));
    // These three must match the ids inserted above: employee 7, group 2, session 3.
    s.gLoginEmployeeId = 7;
    s.gLoginGroupId = 2;
    s.gSessionId = 3;
    s.gIsSuperUser = false;
    // Closes check management should it open, so a fault shows as a failure, not a wait.
    bool opened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == QLatin1String("frmManageCheck")) {
                // Noted before the close, because after it the window is no longer visible and
                // nothing else would tell that it had opened.
                opened = true;
                w->close();
            }
    });
    closer.start(20);
    // The answer has to be scripted before the call, since the login is asked for while the hook
    // is running.
    user.ScriptLoginCancel();
    qv::reservations::hooks().ShowManageCheck(0);
    EXPECT_FALSE(opened);
    // Exactly one: the missing right led to a login prompt, and cancelling it did not bring up a
    // second.
    EXPECT_EQ(user.loginsAsked, 1);
    bool told = false;
    // Every message shown is searched, so others before or after it do not matter. The text is
    // fetched by its number, which keeps the test independent of wording and language.
    for (const auto& m : user.shown) told = told || m.message == bas_common::GetLangText(3554);
    EXPECT_TRUE(told);
}

} // namespace
