// The waiting list, its queue editor and the duration picker on the offscreen platform,
// driven through their buttons, with a screenshot of each per language in <build>/screenshots/.
#include "WaitingFormsFixture.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"
#include "hoststand/ui/frmTicketInfo.h"
#include "menu/MenuHooks.h"
#include "reservations/ui/frmSelectDuration.h"
#include "support/TileCaption.h"
#include "support/UiTestSupport.h"
#include "tables/ui/frmSelectFlag.h"
#include "waitinglist/ui/RegisterScreens.h"
#include "waitinglist/ui/frmWaitingList.h"
#include "waitinglist/ui/frmWaitingQueue.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <functional>

using namespace waitingtest;
using qvtest::Caption;
using qvtest::Click;
using Script = qvtest::DialogScript;

namespace {

using WaitingForms = WaitingFormTest;

// The form is first opened once per language for its picture, then once more to seat a party. In
// that second run the screen's captions are checked inside the script and the stored rows only
// after exec() has returned.
TEST_F(WaitingForms, TheWaitingListSeatsATicketThroughItsButtons)
{
    qv::g().gWaitListSelectMultiTables = true;
    Seat(900, kT2, QTime(12, 0), 45);
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        // The script is set up before exec(), which returns only once the form is closed. Its step
        // is what closes the form, so without it the test would hang here.
        Script script;
        script.On<frmWaitingList>([&](frmWaitingList& f) {
            auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
            ASSERT_NE(tabs, nullptr);
            // The first queue's caption carries its range of covers, here 1 to 2, and reads the
            // same in each of the three languages.
            EXPECT_EQ(tabs->tabText(0), QStringLiteral("Small  (1-2)"));
            // The picture is taken on the second tab, index 1, where ticket 4 waits.
            tabs->setCurrentIndex(1);
            Shot(f, "frmWaitingList", lang);
            f.close();
        });
        frmWaitingList f;
        f.SetServiceItemId(kLunch);
        f.SetCalendarDate(now.date());
        f.exec();
    }
    // The loop ends in language 2, so the first language is put back for the rest of the test.
    Language(0);

    // Ticket 4 (4 covers) at tables 1 and 5, ticked through Select.
    Script script;
    script.On<frmWaitingList>([&](frmWaitingList& f) {
        auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_1"));
        auto* freeTables = f.findChild<QTableWidget*>(QStringLiteral("lvAvailTables_1"));
        f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        ASSERT_NE(tickets, nullptr);
        ASSERT_NE(freeTables, nullptr);
        // Two tickets wait in this queue, so exactly one row must be left after the assignment
        // below.
        ASSERT_EQ(tickets->rowCount(), 2);
        qvui::SelectGridRow(tickets, RowOf(tickets, 4));
        // Each table is looked up by its id in column 11 rather than by a fixed row number,
        // because the rows may stand in another order once a table has been ticked.
        for (long table : {long{kT1}, long{kT5}}) {
            qvui::SelectGridRow(freeTables, RowOf(freeTables, table, 11));
            Click(f, QStringLiteral("cmdSelect_1"));
        }
        // This is the total for the ticked tables, not the size of the party, which is 4.
        EXPECT_EQ(Caption(f, QStringLiteral("lblCoversSelected_1")), QStringLiteral("8"));
        // The caption gives the ticket's queue number, 201, and the tables' names, not the ids.
        // Ticket 4 in the database is therefore number 201 on the screen.
        EXPECT_EQ(Caption(f, QStringLiteral("lbpAssignTable_1")), QStringLiteral("201<- 1,5"));
        Click(f, QStringLiteral("cmdAssignTable_1"));
        EXPECT_EQ(tickets->rowCount(), 1);
        Click(f, QStringLiteral("cmdClose"));
    });
    frmWaitingList f;
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
    // A seated ticket is stored as -1 and a waiting one as 0, so a test for 1 would fail.
    EXPECT_EQ(Val("SELECT isAssigned FROM P_WaitingList WHERE id=4").toInt(), -1);
    // Each table of the party has its own reserved row. The ids 1 and 8 are the tables the screen
    // calls 1 and 5.
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id IN (1,8) AND ReserveStatus='ARRIVED'").toInt(), 2);
    EXPECT_TRUE(Shown(3475));
}

// A long meal-period name fits the waiting list's period key on a small terminal, wrapped and
// drawn smaller rather than cut, as on the host stand; so does the venue's.
TEST_F(WaitingForms, ALongMealPeriodNameFitsItsButtonOnASmallScreen)
{
    // Both names are changed before a form is built. This update has no WHERE clause, so the
    // period's category is renamed whichever one it belongs to.
    Exec("UPDATE P_MealPeriodCategory SET category_name='Lounge'");
    Exec("UPDATE P_MealPeriodItem SET service_item='Late Night Bar and Terrace' WHERE Service_Item_Id=?", {kLunch});
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLangs[lang]);
        Language(lang);
        frmWaitingList f;
        f.SetServiceItemId(kLunch);
        f.SetCalendarDate(now.date());
        // The form is shown without exec(), so the checks run in line with no script, and the form
        // has to be closed by hand at the end of each pass.
        f.show();
        const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
        EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(u' '));
        // The caption must hold the category and the item in full. Whether that text is also drawn
        // in full is a separate question, answered by CaptionWhole below.
        EXPECT_EQ(Caption(f, QStringLiteral("cmdMealPeriod")), QStringLiteral("Lounge - Late Night Bar and Terrace"));
        for (const char* name : {"cmdMealPeriod", "cmdVenue"}) {
            auto* b = f.findChild<qvui::TileButton*>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_TRUE(qvtest::CaptionWhole(*b)) << name << ' ' << qPrintable(b->text());
        }
        Shot(f, "frmWaitingList-1024", lang);
        f.close();
    }
    Language(0);
}

// The script has three steps: choose a ticket and ask for a flag, answer the flag dialog, then
// return to the list and delete another ticket.
TEST_F(WaitingForms, FlagAndDeleteActOnTheCurrentTicket)
{
    // The answer is set before the form runs, because a question is asked in the middle of a click
    // and nobody is there to answer it.
    user.Answer(qv::vbYes);
    Script script;
    script
        .On<frmWaitingList>([&](frmWaitingList& f) {
            auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
            qvui::SelectGridRow(tickets, RowOf(tickets, 2));
            Click(f, QStringLiteral("cmdFlag"));
        })
        .On<frmSelectFlag>([](frmSelectFlag& d) {
            Click(d, QStringLiteral("optFlag_1"));
            Click(d, QStringLiteral("cmdOk"));
        })
        .On<frmWaitingList>([&](frmWaitingList& f) {
            auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
            // Column 0 holds the ticket id. Ticket 2 must still be the current row after the flag
            // dialog has closed, or the next button would act on another ticket.
            EXPECT_EQ(qvui::CellText(tickets, tickets->currentRow(), 0), QStringLiteral("2"));
            qvui::SelectGridRow(tickets, RowOf(tickets, 3));
            Click(f, QStringLiteral("cmdDeleteTicket"));
            // RowOf gives -1 when no row has the id, so the ticket has left the grid before the
            // form is closed.
            EXPECT_EQ(RowOf(tickets, 3), -1);
            Click(f, QStringLiteral("cmdClose"));
        });
    frmWaitingList f;
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
    // The check is only that some flag is stored, not which value the chosen option has.
    EXPECT_NE(Val("SELECT MarkFlag FROM P_WaitingList WHERE id=2").toDouble(), 0);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingList WHERE id=3").toInt(), 0);
}

// The host chose a ticket and a table; before Assign, a tick brings what another workstation did
// meanwhile: the ticket seated there, or the table taken. Nothing is seated then: not the party
// nor the table that moved up into the chosen row.
TEST_F(WaitingForms, AChoiceGoneElsewhereIsNotPassedToTheRowBelowIt)
{
    // Each case names the choice made on this screen and the change made behind its back. In the
    // first case one ticket ends up seated, by the other workstation. In the second none does.
    struct Case {
        const char* name;
        long ticket, table;
        int ticketsSeated; // by the other workstation
        std::function<void()> elsewhere;
    } cases[] = {
        {"the ticket seated elsewhere", 2, kT4, 1, [this] { Exec("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=2"); }},
        {"the table taken elsewhere", 1, kT2, 0, [this] { Seat(900, kT2, QTime(12, 20), 60); }},
    };
    // Bookings above this id were made by the cases and can be deleted between them. COALESCE
    // gives 0 for an empty table, so there every booking counts as new.
    const auto lastBooking = Val("SELECT COALESCE(MAX(booking_id),0) FROM P_Reservation").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of an earlier case would otherwise satisfy the check for text 3474 at the end
        // of this one.
        user.shown.clear();
        // Each case from the same room: every ticket waiting, no party seated by an earlier one.
        Exec("UPDATE P_WaitingList SET isAssigned=0");
        Exec("DELETE FROM P_TableReserved WHERE booking_id>?", {lastBooking});
        Exec("DELETE FROM P_Reservation WHERE booking_id>?", {lastBooking});
        // Table kT2 is left out because the second case has the other workstation seat a party
        // there, which would change the count. A party wrongly seated by this screen at another
        // table still shows up.
        const auto seatedBefore = Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id<>?", {kT2}).toInt();
        Script script;
        script.On<frmWaitingList>([&](frmWaitingList& f) {
            auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
            auto* freeTables = f.findChild<QTableWidget*>(QStringLiteral("lvAvailTables_0"));
            auto* timer = f.findChild<QTimer*>(QStringLiteral("Timer1"));
            ASSERT_NE(timer, nullptr);
            qvui::SelectGridRow(tickets, RowOf(tickets, c.ticket));
            qvui::SelectGridRow(freeTables, RowOf(freeTables, c.table, 11));
            // The order matters: the choice is made, the data changes, the timer refreshes the
            // lists, and only then is Assign pressed. With the change made earlier, the chosen row
            // would never be there to lose.
            c.elsewhere();
            // The timer's signal is raised through the meta-object, so the refresh runs at once
            // and the test need not wait for the interval.
            QMetaObject::invokeMethod(timer, "timeout");
            Click(f, QStringLiteral("cmdAssignTable_0"));
            Click(f, QStringLiteral("cmdClose"));
        });
        frmWaitingList f;
        f.SetServiceItemId(kLunch);
        f.SetCalendarDate(now.date());
        f.exec();
        EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingList WHERE isAssigned<>0").toInt(), c.ticketsSeated);
        EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id<>?", {kT2}).toInt(), seatedBefore);
        EXPECT_TRUE(Shown(3474));
    }
}

// A view the list reads is gone: the timer's failed reads are told once in three ticks, with
// no error box; a tick while the ticket's details are open refreshes the lists once they close.
TEST_F(WaitingForms, TicksTellAFailedReadOnceAndWaitForTheDialog)
{
    // SQLite keeps the text that created the view in sqlite_master. It is read before the view is
    // dropped, so that running it again restores the same view.
    const QString view = Val("SELECT sql FROM sqlite_master WHERE name='qryQueueTableStatus'").toString();
    ASSERT_FALSE(view.isEmpty());
    // The pointer is shared by the steps of the script and turns null if the form and its timer
    // are destroyed. A late tick then fails the test instead of touching freed memory.
    QPointer<QTimer> timer;
    auto tick = [&] {
        ASSERT_TRUE(timer);
        QMetaObject::invokeMethod(timer.data(), "timeout");
    };
    // Counts the messages equal to the given text in the current language, so it can tell one
    // telling from three, which Shown cannot.
    auto told = [&](long text) {
        int n = 0;
        for (const auto& m : user.shown) n += m.message == bas_common::GetLangText(text) ? 1 : 0;
        return n;
    };
    // The list stays open underneath the ticket's details. Matching on the active dialog keeps the
    // third step back until the details have closed and the list is on top again.
    Script script(Script::Match::ActiveModal);
    script
        .On<frmWaitingList>([&](frmWaitingList& f) {
            timer = f.findChild<QTimer*>(QStringLiteral("Timer1"));
            // The view is dropped only after the form has opened, so its first load succeeds and
            // just the timer's reads fail.
            Exec("DROP VIEW qryQueueTableStatus");
            user.shown.clear();
            for (int i = 0; i < 3; ++i) tick();
            EXPECT_EQ(told(4804), 1);
            EXPECT_EQ(user.shown.size(), 1u); // no error report beside it
            qv::g().gConn->Execute(view);
            auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
            qvui::SelectGridRow(tickets, RowOf(tickets, 2));
            Click(f, QStringLiteral("cmdTicketDtl"));
        })
        .On<frmTicketInfo>([&](frmTicketInfo& d) {
            // The row is deleted and the timer fired while the details are open. The next step
            // then finds ticket 3 gone without another tick, which shows that the refresh was put
            // off and not lost.
            Exec("DELETE FROM P_WaitingList WHERE id=3"); // another workstation
            tick();
            Click(d, QStringLiteral("cmdClose"));
        })
        .On<frmWaitingList>([&](frmWaitingList& f) {
            // A refresh that was put off may still wait in the event queue, so the queue is run
            // before the grid is read.
            QCoreApplication::processEvents();
            auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
            EXPECT_EQ(RowOf(tickets, 3), -1);
            // Ticket 1 must still be listed. An emptied grid would also lack ticket 3 and would
            // pass the check above.
            EXPECT_NE(RowOf(tickets, 1), -1);
            Click(f, QStringLiteral("cmdClose"));
        });
    frmWaitingList f;
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
}

// The list is opened through the menu's hook and the queue editor through its screen code, so this
// covers the registration as well as the forms. It has to run before either is used.
TEST_F(WaitingForms, TheMenuOpensTheWaitingListAndTheQueueEditor)
{
    waitinglist_ui::RegisterScreens(qv::screens());
    Script script;
    script.On<frmWaitingList>([](frmWaitingList& f) { Click(f, QStringLiteral("cmdClose")); });
    menu::hooks().ShowWaitingList(0, kLunch, now.date(), 0);

    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script s2;
        s2.On<frmWaitingQueue>([&](frmWaitingQueue& d) {
            Shot(d, "frmWaitingQueue", lang);
            // The rows stand apart, each at its touch height, and OK stands below the last.
            for (int k = 0; k < 3; ++k) {
                auto* row = d.findChild<QLineEdit*>(QStringLiteral("txtQueueName_%1").arg(k));
                EXPECT_GE(row->height(), qvui::kMinTouch) << k;
                // QRect::bottom() is the last pixel inside the field. A row at y 10 with height 44
                // has bottom 53, so the next must start at 55 or lower, leaving a gap. Rows are
                // compared in their parent's coordinates. The last row and the OK button are both
                // mapped to the dialog first, as they need not share a parent.
                if (k < 2)
                    EXPECT_LT(row->geometry().bottom() + 1,
                              d.findChild<QLineEdit*>(QStringLiteral("txtQueueName_%1").arg(k + 1))->y())
                        << k;
                else
                    EXPECT_LT(row->mapTo(&d, QPoint(0, row->height())).y(),
                              d.findChild<QPushButton*>(QStringLiteral("OKButton"))->mapTo(&d, QPoint(0, 0)).y());
            }
            d.findChild<QLineEdit*>(QStringLiteral("txtMaxCovers_0"))->setText(QStringLiteral("3"));
            Click(d, QStringLiteral("OKButton")); // 1-3 touches 3-4: refused, stays open
            EXPECT_TRUE(d.isVisible());
            // The range goes back to one that does not overlap, and the name is changed as well so
            // that the save leaves something to find in the database.
            d.findChild<QLineEdit*>(QStringLiteral("txtMaxCovers_0"))->setText(QStringLiteral("2"));
            d.findChild<QLineEdit*>(QStringLiteral("txtQueueName_0"))->setText(QStringLiteral("Two"));
            Click(d, QStringLiteral("OKButton"));
        });
        qv::screens().Open(QStringLiteral("MNTQUEUE"));
        EXPECT_TRUE(Shown(3652));
    }
    Language(0);
    EXPECT_EQ(Val("SELECT QueueName FROM P_WaitingQueue WHERE id=1").toString(), QStringLiteral("Two"));
}

// The three buttons checked follow steps of 15 minutes counted from index 0: button 3 is 4 x 15 =
// 60, button 4 is 5 x 15 = 75 and button 19 is 20 x 15 = 300, shown as 5h.
TEST_F(WaitingForms, TheDurationPickerReturnsTheButtonPressed)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmSelectDuration>([&](frmSelectDuration& d) {
            Shot(d, "frmSelectDuration", lang);
            EXPECT_EQ(Caption(d, QStringLiteral("cmdDuration_3")), QStringLiteral("60m"));
            EXPECT_EQ(Caption(d, QStringLiteral("cmdDuration_19")), QStringLiteral("5h"));
            Click(d, QStringLiteral("cmdDuration_4"));
        });
        frmSelectDuration d;
        d.exec();
        // The dialog is a local object that outlives exec(), so its result can still be read after
        // it has closed.
        EXPECT_FALSE(d.CancelForm());
        EXPECT_EQ(d.MinutesSelected(), 75);
        EXPECT_EQ(d.MinutesTextSelected(), QStringLiteral("1h15m"));
    }
    Language(0);
    Script script;
    script.On<frmSelectDuration>([](frmSelectDuration& d) { Click(d, QStringLiteral("cmdExit")); });
    frmSelectDuration d;
    d.exec();
    EXPECT_TRUE(d.CancelForm());
    // Leaving by Exit gives 0 minutes, and CancelForm tells that apart from a choice.
    EXPECT_EQ(d.MinutesSelected(), 0);
}

} // namespace
