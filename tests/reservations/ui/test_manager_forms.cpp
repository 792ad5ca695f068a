// The reservation manager and its smaller screens on the offscreen platform, each driven through
// its buttons on the fixture restaurant, with a screenshot per language.
#include "ReservationsFixture.h"
#include "core/Registry.h"
#include "core/Screens.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuHooks.h"
#include "reservations/ui/RegisterScreens.h"
#include "reservations/ui/frmDispColBkMgt.h"
#include "reservations/ui/frmManageReserve.h"
#include "reservations/ui/frmOptionShowFieldResv.h"
#include "reservations/ui/frmReservationInfo.h"
#include "reservations/ui/frmSetExpDuration.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace qv::reservations;
using namespace restest;
using qvtest::Caption;
using qvtest::Click;

namespace {

// Opens the manager screens, presses their buttons and checks what that leaves in the database,
// the saved settings and the global state. SetUp stores one live booking with a table and one
// cancelled booking for the tests to work on. Where a test loops over the languages and changes
// data, it does so in the first pass; the later passes leave by cancel or exit, so the checks
// after the loop see what the first pass stored. Language runs before a form is built, and the
// same index picks the name used for its screenshot.
const char* const kLangs[] = {"en", "zh-Hant", "zh-Hans"};

class ManagerForms : public ReservationsTest {
protected:
    void SetUp() override
    {
        ReservationsTest::SetUp();
        qv::g().gCurrentPeriodId = kDinner;
        qv::g().gInternetEnable = true;
        Row r;
        r.id = 1, r.type = 0, r.cust = kMember, r.date = QStringLiteral("2024-05-15"), r.tables = QStringLiteral("T1");
        AddBooking(r);
        AddTableRow(1, 1);
        // A fresh Row drops the first booking's customer, type and table, which would otherwise
        // carry over to the cancelled one.
        r = Row{};
        r.id = 2, r.date = QStringLiteral("2024-05-15"), r.time = QStringLiteral("18:00"), r.status = QStringLiteral("CANCEL");
        AddBooking(r);
        Exec(QStringLiteral("UPDATE P_Reservation SET special_instruction='Window', MarkFlag=2 WHERE booking_id=1"));
    }
    // LoadLangCaptions takes no language of its own, so the global index has to be set before it
    // is called.
    void Language(int lang)
    {
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    // Pending events are handled before the grab so that the picture shows the finished layout.
    // lang must be 0 to 2, the range of kLangs. A failed assertion ends this helper, not the test
    // that called it.
    void Screenshot(QWidget& w, const char* form, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QApplication::processEvents();
        const QString path =
            folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLangs[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }
};

TEST_F(ManagerForms, ManagerListsConfirmsAndRemoves)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        frmManageReserve f;
        f.show();
        // The cancelled booking is listed as well, which makes two rows.
        ASSERT_EQ(f.Grid()->model()->rowCount(), 2);
        f.SelectBooking(1, 0);
        ASSERT_NE(f.Current(), nullptr);
        EXPECT_EQ(f.Current()->bookingId, 1);
        if (lang == 0) {
            // The same button changes its job: here it carries caption 3443, and with the delete
            // toggle on and the cancelled booking selected it carries 4317 and sets handle_status
            // back to SET.
            EXPECT_EQ(Caption(f, QStringLiteral("cmdFunction_2")), qvui::Text(3443));
            Click(f, QStringLiteral("cmdResAction_2"));
            // Compared with 0 and not with 1, because a true value may also be stored as -1.
            EXPECT_NE(Field("P_Reservation", "isConfirmed", 1).toInt(), 0);
            // The selection stays on the booking after the refresh.
            EXPECT_EQ(f.Current()->bookingId, 1);
            Click(f, QStringLiteral("cmdToggleDelete"));
            f.SelectBooking(2, 0);
            EXPECT_EQ(Caption(f, QStringLiteral("cmdFunction_2")), qvui::Text(4317));
            Click(f, QStringLiteral("cmdFunction_2")); // restores without a question
            EXPECT_EQ(Field("P_Reservation", "handle_status", 2).toString(), QStringLiteral("SET"));
            Click(f, QStringLiteral("cmdMoreCriteria"));
            EXPECT_EQ(Caption(f, QStringLiteral("cmdMoreCriteria")), qvui::Text(4287));
            Click(f, QStringLiteral("cmdAllCols"));
            EXPECT_EQ(Caption(f, QStringLiteral("cmdAllCols")), qvui::Text(191));
        }
        Screenshot(f, "frmManageReserve", lang);
        Click(f, QStringLiteral("cmdExit"));
        EXPECT_FALSE(f.isVisible());
    }
    // The mode and the cancelled-box outlive the screen.
    EXPECT_EQ(qv::registry::GetSetting(qv::g().gExeName, QStringLiteral("frmManageReserve"), QStringLiteral("DeleteMode")),
              QStringLiteral("1"));
}

TEST_F(ManagerForms, ManagerAutoSyncFromTheTimer)
{
    qv::g().gResvAutoSyncInterval = 30;
    int synced = 0;
    // Counts the uploads and reports success, since the counter is already 1 when it is compared.
    hooks().InetUploadResv.Install([&](long) { return ++synced > 0; });
    hooks().InetDownloadResv.Install([](long) { return true; });
    frmManageReserve f(nullptr);
    // The schedule is replaced by one that reads the fixture's clock, before the box is ticked, so
    // that the next sync time is worked out from a clock the test can move.
    f.Schedule() = AutoSyncSchedule([this] { return now; });
    f.show();
    Click(f, QStringLiteral("ckAutoSync"));
    EXPECT_EQ(Caption(f, QStringLiteral("ckAutoSync")), qvui::Text(4308));
    EXPECT_FALSE(Caption(f, QStringLiteral("lblNextSyncTime")).isEmpty());
    // An interval of 30 is reached by moving the clock 30 * 60 = 1800 seconds. The timer's handler
    // is then called directly, so the test does not wait for real time to pass.
    SetNow(now.addSecs(30 * 60));
    f.Tmr30s_Timer();
    // Exactly one upload in all: ticking the box and the due timer together must not sync twice.
    EXPECT_EQ(synced, 1);
    EXPECT_EQ(Caption(f, QStringLiteral("lblSyncStatus")), qvui::Text(4423));
    Click(f, QStringLiteral("cmdExit"));
}

TEST_F(ManagerForms, MenuCodesOpenTheirScreens)
{
    qv::ScreenRegistry registry;
    // Besides filling the registry passed in, this installs handlers in the global menu and
    // reservation hooks, which are cleared again at the end of the test.
    reservations_ui::RegisterScreens(registry);
    EXPECT_TRUE(registry.Has(QStringLiteral("SETDEFDUR")));
    EXPECT_TRUE(menu::hooks().ShowManageReserve.Installed());
    EXPECT_TRUE(menu::hooks().ShowReservationInfo.Installed());
    EXPECT_TRUE(hooks().FuncViewCheckInfo.Installed());
    // Both of the manager's codes open it through the main menu's dispatcher.
    for (const char* code : {"MGTMBRRES", "INETRESMGT"}) {
        SCOPED_TRACE(code);
        bool opened = false;
        qvtest::DialogScript script;
        // The script is set up before the handler runs and presses exit as soon as the manager
        // opens, which lets the handler return.
        script.On<frmManageReserve>([&opened](frmManageReserve& f) {
            opened = true;
            Click(f, QStringLiteral("cmdExit"));
        });
        const QString menuCode = QString::fromLatin1(code);
        // The handler is a plain function pointer, so a code without one must end the test before
        // the call below.
        ASSERT_NE(MenuDispatch::HandlerOf(menuCode), nullptr);
        MenuDispatch::HandlerOf(menuCode)(menuCode);
        EXPECT_TRUE(opened);
    }
    // Default-made hook sets replace the installed ones, so that later tests do not open these
    // screens.
    menu::hooks() = menu::MenuHooks();
    hooks() = ReservationsHooks();
}

TEST_F(ManagerForms, ColumnChooserWritesTheTicks)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        frmDispColBkMgt f;
        // The form id is given before show() and is the formid under which the ticks are stored.
        f.SetFormId(2);
        f.show();
        ASSERT_EQ(f.Boxes().size(), 18u);
        EXPECT_EQ(f.Boxes()[1]->text(), qvui::Text(240));
        if (lang == 0) f.Boxes()[1]->setChecked(false);
        Screenshot(f, "frmDispColBkMgt", lang);
        Click(f, lang == 0 ? QStringLiteral("cmdOk") : QStringLiteral("cmdCancel"));
        EXPECT_EQ(f.CancelForm(), lang != 0);
    }
    // Box 1 stands for membership_no. The first pass unticks it and presses OK, and the cancelled
    // passes leave the 0 alone.
    EXPECT_EQ(One(QStringLiteral("SELECT disp_yn FROM bk_disp_cols WHERE formid=2 AND column_name='membership_no'")).toInt(), 0);
}

TEST_F(ManagerForms, ExpectedDurationsStepAndSave)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        frmSetExpDuration f;
        f.show();
        ASSERT_EQ(f.Grid()->rowCount(), 3);
        if (lang == 0) {
            // The up key works on the current cell, so the duration cell is made current first.
            // One press adds 15, so 90 would become 105.
            f.Grid()->setCurrentCell(0, 2);
            const int before = f.Grid()->item(0, 2)->text().toInt();
            Click(f, QStringLiteral("UdDuration_Up"));
            EXPECT_EQ(f.Grid()->item(0, 2)->text().toInt(), before + 15);
        }
        Screenshot(f, "frmSetExpDuration", lang);
        {
            // The keys stay on a 1024x768 terminal.
            const QSize designed = f.size();
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
            EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QStringLiteral(", ")));
            f.resize(designed);
        }
        Click(f, lang == 0 ? QStringLiteral("cmdSave") : QStringLiteral("cmdCancel"));
    }
    // One row for two covers after a single save; the other two passes cancelled.
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodDuration"), QStringLiteral("Covers=2")), 1);
}

TEST_F(ManagerForms, OptionalFieldsDialog)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        frmOptionShowFieldResv f;
        f.show();
        EXPECT_EQ(f.ckShowField()[3]->text(), qvui::Text(4614));
        if (lang == 0) f.ckShowField()[1]->setChecked(true);
        Screenshot(f, "frmOptionShowFieldResv", lang);
        Click(f, lang == 0 ? QStringLiteral("cmdOk") : QStringLiteral("cmdCancel"));
    }
    // OK writes the second box to the global setting, and cancelling in the later passes does not
    // reset it.
    EXPECT_TRUE(qv::g().gResvShowRoomNo);
}

TEST_F(ManagerForms, ReservationInfoStepsThroughChecks)
{
    Exec(QStringLiteral("INSERT INTO P_Check (id, CheckSerial, CheckType, CheckStatus) VALUES (100,'A100','D','C'),"
                        "(101,'A101','D','O')"));
    // The form finds its checks through these rows, which tie both to booking 1. Each check has
    // one line, so the grid tells which check is shown.
    Exec(QStringLiteral("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (1,1,1,100),(2,1,1,101)"));
    Exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemName, ItemType, Quantity, Price, Adjustment, "
                        "OrderItemStatus) VALUES (1,100,'Soup','F',2,20,0,'O'),(2,101,'Cake','F',1,7,0,'O')"));
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        frmReservationInfo f;
        f.SetBookingId(1);
        f.show();
        EXPECT_EQ(Caption(f, QStringLiteral("lblCheckNo")), QStringLiteral("A100"));
        // One row, although the booking has two lines in all: the grid holds the lines of the
        // shown check.
        EXPECT_EQ(f.Lines()->rowCount(), 1);
        EXPECT_TRUE(Caption(f, QStringLiteral("cmdNextCheck")).endsWith(QStringLiteral("1/2")));
        Screenshot(f, "frmReservationInfo", lang);
        {
            // The keys stay on a 1024x768 terminal.
            const QSize designed = f.size();
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
            EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QStringLiteral(", ")));
            f.resize(designed);
        }
        Click(f, QStringLiteral("cmdNextCheck"));
        EXPECT_EQ(Caption(f, QStringLiteral("lblCheckNo")), QStringLiteral("A101"));
        EXPECT_EQ(f.Lines()->item(0, 2)->text(), QStringLiteral("Cake"));
        Click(f, QStringLiteral("cmdExit"));
    }
}

} // namespace
