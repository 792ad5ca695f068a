// The waiting-ticket dialog and the walk-in screen on the offscreen platform, driven through
// their buttons from the waiting list and the host stand, with a screenshot of each per
// language in <build>/screenshots/.
#include "WaitingFormsFixture.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/ui/ListGrid.h"
#include "floorplan/FloorPlanHooks.h"
#include "hoststand/ui/frmGreeting.h"
#include "support/UiTestSupport.h"
#include "waitinglist/ui/RegisterScreens.h"
#include "waitinglist/ui/frmWaitingList.h"
#include "waitinglist/ui/frmWaitingRequest.h"
#include "waitinglist/ui/frmWalkin.h"

#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QValidator>

using namespace waitingtest;
using qvtest::Caption;
using qvtest::Click;
using Script = qvtest::DialogScript;

namespace {

// Adds to the waiting-list fixture the registered screens and small helpers for fields, requests
// and counts. Tests reach the walk-in screen through the host stand's hooks or its own button, as
// the callers in the program do.
class WalkinForms : public WaitingFormTest {
protected:
    void SetUp() override
    {
        WaitingFormTest::SetUp();
        // No test here opens a screen by its code, so a local registry that is gone after SetUp is
        // enough.
        qv::ScreenRegistry registry;
        waitinglist_ui::RegisterScreens(registry);
    }
    void TearDown() override
    {
        // Puts back empty hooks, so a table chooser installed by one test is not called in the
        // next. The base class is torn down last, in the reverse order of SetUp.
        qv::floorplan::hooks() = qv::floorplan::FloorPlanHooks();
        WaitingFormTest::TearDown();
    }
    // Gives null for a name the form does not have. The tests use the result directly, so the name
    // must match the field exactly.
    static QLineEdit* Edit(QWidget& f, const char* name) { return f.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // A table of 0 means that none is preselected, which decides whether the walk-in can be saved
    // at once.
    static qv::hoststand::WalkinRequest NewWalkin(long table, int covers)
    {
        qv::hoststand::WalkinRequest r;
        r.venueId = kMain;
        r.mealPeriodId = kLunch;
        r.covers = covers;
        r.tableId = table;
        return r;
    }
    long Count(const char* sql) { return static_cast<long>(Val(sql).toInt()); }
    // Opens the request dialog of ticket 3 from the waiting list.
    static void EditTicket3(frmWaitingList& f)
    {
        // Ticket 3 waits in the first queue, whose controls end in _0, so no tab has to be changed
        // first. The function is static and takes just the form, so it can serve as a script step
        // by its name.
        auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
        qvui::SelectGridRow(tickets, RowOf(tickets, 3));
        Click(f, QStringLiteral("cmdSpecialRequest"));
    }
};

// Each language issues one more ticket, and the earlier ones stay in the table, so the expected
// queue number rises with each pass.
TEST_F(WalkinForms, ANewTicketIsIssuedFromTheWaitingListThroughTheDialog)
{
    qv::g().gShowCustLastname = true;
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        // The waiting list stays open below the request dialog and appears twice in the script.
        // Matching the active dialog keeps its second step from running too early.
        Script script(Script::Match::ActiveModal);
        script.On<frmWaitingList>([](frmWaitingList& f) { Click(f, QStringLiteral("cmdNewTicket")); })
            .On<frmWaitingRequest>([&](frmWaitingRequest& d) {
                Click(d, QStringLiteral("cmdNumPad_6")); // 1
                Click(d, QStringLiteral("cmdNumPad_7")); // 2: 12 is in no queue
                // This key clears the entry: the 4 typed next gives 4 and not 124.
                Click(d, QStringLiteral("cmdNumPad_11"));
                Click(d, QStringLiteral("cmdNumPad_3")); // 4
                EXPECT_EQ(Caption(d, QStringLiteral("lblNumDisplay")), QStringLiteral("4"));
                // With a free table proposed for the party, the estimate shows a dash instead of a
                // time.
                EXPECT_EQ(Caption(d, QStringLiteral("lblEstimateWait")), QStringLiteral("-"));
                EXPECT_GT(d.Properties().waitTableId, 0); // a free table of the queue is proposed
                Edit(d, "txtCustName")->setText(QStringLiteral("Kim"));
                Edit(d, "medContactNumber")->setText(QStringLiteral("9123"));
                // An empty answer stands for Cancel. It is queued before the click because the pad
                // asks for it during the click. The number already in the field must survive.
                user.numPadAnswers.push_back(QString()); // the phone pad is cancelled
                Click(d, QStringLiteral("cmdKeyBoard_3"));
                EXPECT_EQ(Edit(d, "medContactNumber")->text(), QStringLiteral("9123"));
                // The phone pad has no decimal point; the box refuses one typed.
                ASSERT_FALSE(user.numPadAsked.empty());
                EXPECT_FALSE(user.numPadAsked.back().allowDecimal);
                QLineEdit* phone = Edit(d, "medContactNumber");
                // validate() takes its text and cursor position by reference and may change them,
                // so both have to be variables. The test accepts either kind of refusal for the
                // point, while the plus sign, space and hyphen of the second number must be fully
                // acceptable.
                QString typed = QStringLiteral("91.23");
                int at = 0;
                EXPECT_NE(phone->validator()->validate(typed, at), QValidator::Acceptable);
                typed = QStringLiteral("+852 9123-4567");
                EXPECT_EQ(phone->validator()->validate(typed, at), QValidator::Acceptable);
                Shot(d, "frmWaitingRequest", lang);
                Click(d, QStringLiteral("cmdOk"));
            })
            .On<frmWaitingList>([](frmWaitingList& f) { Click(f, QStringLiteral("cmdClose")); });
        frmWaitingList f;
        f.SetServiceItemId(kLunch);
        f.SetCalendarDate(now.date());
        f.exec();
        // The queue for 4 covers already holds 201 and 202, so the three passes issue 203, 204 and
        // 205.
        EXPECT_EQ(Val("SELECT Cust_Name FROM P_WaitingList WHERE QueueSequence=?", {203 + lang}).toString(),
                  QStringLiteral("Kim"));
        EXPECT_EQ(Val("SELECT Contact_Phone1 FROM P_WaitingList WHERE QueueSequence=?", {203 + lang}).toString(),
                  QStringLiteral("9123"));
    }
    Language(0);
}

TEST_F(WalkinForms, TheDialogsCloseBoxIsCancelAndZeroCoversStayOpen)
{
    // Counted before the form opens, so that a ticket left behind by either the refused OK or the
    // closing would show as a difference.
    const long before = Count("SELECT COUNT(*) FROM P_WaitingList");
    Script script(Script::Match::ActiveModal);
    script.On<frmWaitingList>([](frmWaitingList& f) { Click(f, QStringLiteral("cmdNewTicket")); })
        .On<frmWaitingRequest>([&](frmWaitingRequest& d) {
            Click(d, QStringLiteral("cmdNumPad_10")); // 0
            Click(d, QStringLiteral("cmdOk"));
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(Shown(3674));
            // close() sends the same close event as the window's own close box. The dialog was
            // still open after the refusal, so this is what ends it.
            d.close();
        })
        .On<frmWaitingList>([](frmWaitingList& f) { Click(f, QStringLiteral("cmdClose")); });
    frmWaitingList f;
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_WaitingList"), before);
}

TEST_F(WalkinForms, EditingATicketWritesTheDialogsChanges)
{
    Script script(Script::Match::ActiveModal);
    script
        .On<frmWaitingList>(EditTicket3)
        .On<frmWaitingRequest>([](frmWaitingRequest& d) {
            // The fields are checked before anything is typed, to show that the dialog opened on
            // ticket 3 and not as a blank new ticket.
            EXPECT_EQ(Edit(d, "txtCustName")->text(), QStringLiteral("Guest 3"));
            EXPECT_EQ(Caption(d, QStringLiteral("lblNumDisplay")), QStringLiteral("2"));
            Edit(d, "txtCustName")->setText(QStringLiteral("Lin"));
            Click(d, QStringLiteral("cmdOk"));
        })
        .On<frmWaitingList>([](frmWaitingList& f) { Click(f, QStringLiteral("cmdClose")); });
    frmWaitingList f;
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
    EXPECT_EQ(Val("SELECT Cust_Name FROM P_WaitingList WHERE id=3").toString(), QStringLiteral("Lin"));
    // The name was the only field changed, and the stored customer type must be 1 after the write.
    EXPECT_EQ(Val("SELECT ReserveCustomerType FROM P_WaitingList WHERE id=3").toInt(), 1);
}

// An edit whose write fails on a ticket still waiting says the write failed, never that the
// ticket was seated or deleted elsewhere.
TEST_F(WalkinForms, AFailedEditIsNotToldAsATicketTakenElsewhere)
{
    // The trigger fires only when the new name is Lin, so other updates of the table still work.
    // ABORT undoes the statement and returns the given text as its error. A temporary trigger
    // belongs to this one connection and disappears with it.
    Exec("CREATE TEMP TRIGGER fail_edit BEFORE UPDATE ON P_WaitingList WHEN NEW.Cust_Name = 'Lin' "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    Script script(Script::Match::ActiveModal);
    script
        .On<frmWaitingList>(EditTicket3)
        .On<frmWaitingRequest>([](frmWaitingRequest& d) {
            Edit(d, "txtCustName")->setText(QStringLiteral("Lin"));
            Click(d, QStringLiteral("cmdOk"));
        })
        .On<frmWaitingList>([](frmWaitingList& f) { Click(f, QStringLiteral("cmdClose")); });
    // Cleared just before the form opens, so that the two message checks below see only what the
    // failed edit told the host.
    user.shown.clear();
    frmWaitingList f;
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
    EXPECT_EQ(Val("SELECT Cust_Name FROM P_WaitingList WHERE id=3").toString(), QStringLiteral("Guest 3"));
    EXPECT_FALSE(user.shown.empty());
    // Text 4800 is the one for a ticket taken elsewhere. Ticket 3 still waits under its old name,
    // so telling it would mislead the host.
    EXPECT_FALSE(Shown(4800));
}

TEST_F(WalkinForms, TheHostStandsWalkInButtonOpensTheWalkInScreen)
{
    qv::g().gShowCustLastname = true;
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        // The number of covers is asked on the pad when the button is pressed. One answer is
        // queued for each pass, and it has to be there before the host stand opens.
        user.numPadAnswers.push_back(QStringLiteral("3"));
        Script script(Script::Match::ActiveModal);
        script.On<frmGreeting>([](frmGreeting& g) { Click(g, QStringLiteral("cmdNewWalkin")); })
            .On<frmWalkin>([&](frmWalkin& w) {
                EXPECT_EQ(Caption(w, QStringLiteral("cmdCovers")), QStringLiteral("3"));
                // The party comes from the host stand without a table, so Save stays hidden until
                // there is one. The next test preselects a table and finds the button visible.
                EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isVisible());
                Shot(w, "frmWalkin", lang);
                // On a 1024x768 terminal the details scroll and Cancel stays in view.
                const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(w);
                EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(QStringLiteral(", ")));
                Shot(w, "frmWalkin-1024x768", lang);
                Click(w, QStringLiteral("cmdCancel"));
            })
            .On<frmGreeting>([](frmGreeting& g) { g.close(); });
        frmGreeting g;
        g.exec();
    }
    Language(0);
    // All three passes ended in Cancel, so none of them may have left a booking.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), 0);
}

TEST_F(WalkinForms, AWalkInIsSeatedThroughTheChooser)
{
    // A function that answers at once takes the place of the floor plan, so no chooser window
    // opens. It also checks what the screen asks for.
    qv::floorplan::hooks().ChooseTables.Install([](const menu::TableLayoutRequest& r) {
        EXPECT_EQ(r.CoversRequired, 6);
        EXPECT_EQ(r.arrTablesIDSelected[0], 0); // the preselected table is not carried in
        qv::floorplan::ChooseTablesResult c;
        c.cancelled = false;
        // The result has five places, filled from the front and padded with 0. Tables 5 and 4 are
        // given in the order they were chosen.
        c.tableIds = {kT5, kT4, 0, 0, 0};
        c.tableNames = QStringLiteral("5, 4");
        c.venueId = kMain;
        return c;
    });
    bool saved = false;
    Script script(Script::Match::ActiveModal);
    script.On<frmWalkin>([&](frmWalkin& w) {
        EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isVisible());
        // This is the script's last click. The screen seats the party and closes itself once the
        // chooser has returned tables, without Save being pressed.
        Click(w, QStringLiteral("cmdSelectTable"));
    });
    saved = qv::hoststand::hooks().ShowWalkin(NewWalkin(kT1, 6));
    EXPECT_TRUE(saved);
    // The ids 7 and 8 are tables 4 and 5, and each has its own row. Table 1, preselected in the
    // request, must have none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE ReserveStatus='ARRIVED' AND table_id IN (7,8)"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=1"), 0);
    // One ticket is printed for the party, not one for each of its two tables.
    EXPECT_EQ(ticketsPrinted.size(), 1u);
}

TEST_F(WalkinForms, AWalkInAtItsPreselectedTableIsSaved)
{
    Script script(Script::Match::ActiveModal);
    script.On<frmWalkin>([&](frmWalkin& w) {
        // A phone without a name is refused; with a name the party is seated.
        Edit(w, "medContactNumber_0")->setText(QStringLiteral("555"));
        // A refused save leaves the screen open, so the same step can go on to fill in the name
        // and press again.
        Click(w, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(4362));
        Edit(w, "txtCustName")->setText(QStringLiteral("Ho"));
        Click(w, QStringLiteral("cmdSave"));
    });
    EXPECT_TRUE(qv::hoststand::hooks().ShowWalkin(NewWalkin(kT1, 2)));
    // The guest's name is not kept in the booking itself. It is reached through nonmember_id, and
    // the table through the booking's id.
    EXPECT_EQ(Val("SELECT n.cust_name FROM P_Reservation r JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id "
                  "JOIN P_TableReserved t ON t.booking_id = r.booking_id WHERE t.table_id=1")
                  .toString(),
              QStringLiteral("Ho"));
}

// Both taps of a double tap wait in the queue; the second reaches the screen after the first
// has seated the party and closed it.
void DoubleTap(QPushButton* b)
{
    const QPointF c = QRectF(b->rect()).center();
    // Four events are queued: press, release, press, release. postEvent returns at once and takes
    // over the event, so all four wait before the first is handled. Sending them directly would
    // finish the first tap before the second existed. On release no button is held any more, hence
    // NoButton.
    for (int i = 0; i < 2; ++i) {
        QCoreApplication::postEvent(
            b, new QMouseEvent(QEvent::MouseButtonPress, c, b->mapToGlobal(c), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(
            b, new QMouseEvent(QEvent::MouseButtonRelease, c, b->mapToGlobal(c), Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
}

TEST_F(WalkinForms, ADoubleTapOnSaveSeatsTheWalkInOnce)
{
    // The two cases catch different results of a second save. Without sharing, the table is
    // already taken by the party itself and the host would be told so. With sharing, nothing
    // refuses a second party and it could be booked twice.
    const struct {
        bool sharing;
        long table;
    } cases[] = {{false, kT1}, {true, kT5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sharing ? "table sharing" : "no sharing");
        qv::g().gAllowTableSharing = c.sharing;
        user.shown.clear();
        // Counted anew for each case, because the booking of the first case is still there in the
        // second.
        const long bookings = Count("SELECT COUNT(*) FROM P_Reservation");
        Script script(Script::Match::ActiveModal);
        script.On<frmWalkin>([&](frmWalkin& w) { DoubleTap(w.findChild<QPushButton*>(QStringLiteral("cmdSave"))); });
        EXPECT_TRUE(qv::hoststand::hooks().ShowWalkin(NewWalkin(c.table, 2)));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), bookings + 1);
        EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=?", {c.table}).toInt(), 1);
        // The party was seated: nothing tells the host its table was taken.
        EXPECT_FALSE(Shown(4801));
    }
}

TEST_F(WalkinForms, AWalkInMovedToTheWaitingListOpensTheList)
{
    Script script(Script::Match::ActiveModal);
    script
        .On<frmWalkin>([](frmWalkin& w) {
            // The type is switched away and back, so the request ends on option 0. That option is
            // stored as 1, as the last check shows.
            Click(w, QStringLiteral("optCustomerType_1"));
            Click(w, QStringLiteral("optCustomerType_0"));
            Edit(w, "txtCustName")->setText(QStringLiteral("Kim"));
            Click(w, QStringLiteral("cmdAddWaitingList"));
        })
        .On<frmWaitingRequest>([](frmWaitingRequest& d) {
            EXPECT_EQ(Edit(d, "txtCustName")->text(), QStringLiteral("Kim"));
            EXPECT_EQ(Caption(d, QStringLiteral("lblNumDisplay")), QStringLiteral("2"));
            Click(d, QStringLiteral("cmdOk"));
        })
        .On<frmWaitingList>([](frmWaitingList& f) {
            auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
            // Three tickets were waiting in this queue and the new one makes four. The list opens
            // by itself after the request dialog is confirmed.
            EXPECT_EQ(tickets->rowCount(), 4);
            Click(f, QStringLiteral("cmdClose"));
        });
    // The call returns true although no table was given: a party moved to the waiting list counts
    // as dealt with. Its number is 104, following the three already issued.
    EXPECT_TRUE(qv::hoststand::hooks().ShowWalkin(NewWalkin(0, 2)));
    EXPECT_EQ(Val("SELECT Cust_Name FROM P_WaitingList WHERE QueueSequence=104").toString(), QStringLiteral("Kim"));
    EXPECT_EQ(Val("SELECT ReserveCustomerType FROM P_WaitingList WHERE QueueSequence=104").toInt(), 1);
}

} // namespace
