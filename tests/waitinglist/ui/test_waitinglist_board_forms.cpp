// The guests' board, the listing the floor plan opens and the waiting list's venue, meal-period,
// table and paging commands on the offscreen platform, driven through their buttons, with a
// screenshot of each per language in <build>/screenshots/.
#include "WaitingFormsFixture.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Screens.h"
#include "core/ui/ListGrid.h"
#include "core/ui/PanelPickers.h"
#include "floorplan/FloorPlanHooks.h"
#include "hoststand/ui/frmSelectPeriod.h"
#include "menu/MenuHooks.h"
#include "support/UiTestSupport.h"
#include "waitinglist/ui/RegisterScreens.h"
#include "waitinglist/ui/frmListWaitingList.h"
#include "waitinglist/ui/frmWaitingList.h"
#include "waitinglist/ui/frmWaitingListBoard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace waitingtest;
using qvtest::Caption;
using qvtest::Click;
using Script = qvtest::DialogScript;

namespace {

// Drives the real board, listing and waiting-list windows over seeded tickets, finding child
// widgets by object name and comparing their text. The board is modeless, so a test holds it and
// inspects it directly. The listing and the waiting list block until closed, so their checks sit
// in script handlers registered beforehand, and each handler ends by clicking cmdClose. The tests
// share process-wide state: the language and table-sharing globals, the settings root and the
// ShowTableLayout hook.
class BoardForms : public WaitingFormTest {
protected:
    void SetUp() override
    {
        WaitingFormTest::SetUp();
        // The board stores its screen through these settings, so the root moves to the temporary
        // folder before a test opens a form. GoogleTest builds a new fixture per test, so each one
        // begins with an empty folder.
        qv::registry::SetRootForTests(settings.path());
        qv::g().gCompanyName = QStringLiteral("Harbour Grill");
    }
    void TearDown() override
    {
        // A board's own pop-ups are top-level windows too, and go with it.
        std::vector<QPointer<QWidget>> windows;
        // The list is copied before deleting because each deletion changes it. A window destroyed
        // together with its board leaves a null QPointer, which qobject_cast passes over, so a
        // later entry is never a dangling pointer.
        for (QWidget* w : QApplication::topLevelWidgets()) windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows)
            if (auto* b = qobject_cast<frmWaitingListBoard*>(w.data())) delete b;
        // Comes after the boards are gone, so whatever one saves while being destroyed still lands
        // in the temporary folder.
        qv::registry::SetRootForTests(QString());
        // An installed handler may capture a test's local variables by reference, so it must not
        // outlive the test.
        menu::hooks().ShowTableLayout.Remove();
        WaitingFormTest::TearDown();
    }
    static QString Text(QWidget& w, const QString& name)
    {
        auto* l = w.findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // As a member it outlives TearDown, and the folder is deleted with the fixture.
    QTemporaryDir settings;
};

TEST_F(BoardForms, TheMenuOpensTheBoardBesideTheProgramAndEscapeEndsIt)
{
    // Must come before Open, which finds the board by its key among the registered screens.
    waitinglist_ui::RegisterScreens(qv::screens());
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        qv::screens().Open(QStringLiteral("DSWAITLIST"));
        // The QPointer lets the test see the board's deletion after Escape; a plain pointer would
        // keep its old value.
        QPointer<frmWaitingListBoard> board = frmWaitingListBoard::ShowBoard(); // the same board, brought forward
        ASSERT_FALSE(board.isNull());
        int boards = 0;
        // Other top-level windows cast to null and add 0, so only boards are counted.
        for (QWidget* w : QApplication::topLevelWidgets()) boards += qobject_cast<frmWaitingListBoard*>(w) != nullptr;
        EXPECT_EQ(boards, 1);
        EXPECT_FALSE(board->isModal());
        EXPECT_TRUE(board->isFullScreen());
        EXPECT_EQ(board->windowTitle(), bas_common::GetLangText(3996));
        EXPECT_EQ(Text(*board, QStringLiteral("lblRestaurantName")), QStringLiteral("Harbour Grill"));
        EXPECT_EQ(Text(*board, QStringLiteral("lblMealPeriod")), QStringLiteral("Daily - Lunch"));
        EXPECT_EQ(Text(*board, QStringLiteral("lblQueueName_1")), QStringLiteral("Medium"));
        // Names carry the queue from 0, then the following place from 1. Queue 0 has three
        // tickets: 101 in the large label, 102 and 103 at places 1 and 2, and so an empty place 3.
        EXPECT_EQ(Text(*board, QStringLiteral("lblTicketNumber_0")), QStringLiteral("101"));
        EXPECT_EQ(Text(*board, QStringLiteral("lblNextTicketNumber_0_1")), QStringLiteral("102"));
        EXPECT_EQ(Text(*board, QStringLiteral("lblNextTicketNumber_0_2")), QStringLiteral("103"));
        EXPECT_EQ(Text(*board, QStringLiteral("lblNextTicketNumber_0_3")), QString());
        EXPECT_EQ(Text(*board, QStringLiteral("lblTicketNumber_2")), QStringLiteral("301"));
        // Three queues: eight following numbers a panel.
        EXPECT_TRUE(board->findChild<QLabel*>(QStringLiteral("lblNextTicketNumber_0_8"))->isVisible());
        EXPECT_FALSE(board->findChild<QLabel*>(QStringLiteral("lblNextTicketNumber_0_9"))->isVisible());
        // The type follows the window's height.
        board->setWindowState(Qt::WindowNoState);
        // The window has left full screen by now, so the given size can apply. The point size is
        // read at height 720 and again at 360, where it must be smaller.
        board->resize(1280, 720);
        // Lets the resize reach the board before the font is read.
        QApplication::processEvents();
        const int big = board->findChild<QLabel*>(QStringLiteral("lblTicketNumber_0"))->font().pointSize();
        Shot(*board, "frmWaitingListBoard", lang);
        board->resize(1280, 360);
        QApplication::processEvents();
        EXPECT_LT(board->findChild<QLabel*>(QStringLiteral("lblTicketNumber_0"))->font().pointSize(), big);
        QTest::keyClick(board, Qt::Key_Escape);
        // A deleteLater is normally carried out on return to the event loop, which does not happen
        // inside this test, so the pending deletion is delivered by hand before the pointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(board.isNull());
    }
    // The language is a global, so it goes back to the first one for whatever runs next.
    Language(0);
    // The screen it stood on is the one it opens on next time.
    EXPECT_EQ(qv::registry::GetSetting(qv::g().gExeName, QStringLiteral("frmWaitingListBoard"), QStringLiteral("Screen")),
              QGuiApplication::primaryScreen()->name());
}

TEST_F(BoardForms, TheBoardFollowsTheTicketsAndItsMealPeriodChoice)
{
    // Set before the board opens, so its first layout is already the single shared panel.
    qv::g().gAllowTableSharing = true;
    frmWaitingListBoard* board = frmWaitingListBoard::ShowBoard();
    // One untitled panel with every party, ten following numbers in two rows.
    EXPECT_EQ(Text(*board, QStringLiteral("lblQueueName_0")), QString());
    EXPECT_FALSE(board->findChild<QFrame*>(QStringLiteral("fraQueue_1"))->isVisible());
    EXPECT_TRUE(board->findChild<QLabel*>(QStringLiteral("lblNextTicketNumber_0_10"))->isVisible());
    // 101 leads, so following place 5 is the sixth party: the line runs on past the small tickets
    // through to the last queue's 301.
    EXPECT_EQ(Text(*board, QStringLiteral("lblNextTicketNumber_0_5")), QStringLiteral("301"));
    // One ticket joins and the leading one is assigned. After RefreshQueue 99 leads in place of
    // 101, while 102 is still first to follow.
    AddTicket(20, 99, 2, QTime(12, 25));
    Exec("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=1");
    board->RefreshQueue();
    EXPECT_EQ(Text(*board, QStringLiteral("lblTicketNumber_0")), QStringLiteral("99"));
    EXPECT_EQ(Text(*board, QStringLiteral("lblNextTicketNumber_0_1")), QStringLiteral("102"));
    auto* periods = board->findChild<QComboBox*>(QStringLiteral("cboService"));
    ASSERT_EQ(periods->count(), 2);
    // Changing the index in code does not emit activated, which Qt sends only for a user's choice,
    // so the signal is raised by hand afterwards.
    periods->setCurrentIndex(0);
    Q_EMIT periods->activated(0); // dinner: nobody waits
    EXPECT_EQ(Text(*board, QStringLiteral("lblTicketNumber_0")), QString());
    EXPECT_EQ(Text(*board, QStringLiteral("lblMealPeriod")), QStringLiteral("Daily - Lunch")); // the period it opened with
    board->close();
}

TEST_F(BoardForms, WithoutMealPeriodsTheBoardSaysSoAndShowsNoPanels)
{
    // Emptied before the board opens. ShowBoard still returns a board, with its panel frame
    // hidden.
    Exec("DELETE FROM P_MealPeriodItem");
    frmWaitingListBoard* board = frmWaitingListBoard::ShowBoard();
    EXPECT_TRUE(Shown(4840));
    EXPECT_FALSE(board->findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
    board->close();
}

TEST_F(BoardForms, TheFloorPlanOpensTheListingOfItsDateAndMealPeriod)
{
    waitinglist_ui::RegisterScreens(qv::screens());
    // Ticket 3 is the third row, so its flag icon is expected at row 2. Assigning ticket 6 takes
    // it off the listing, which leaves five rows.
    Exec("UPDATE P_WaitingList SET MarkFlag=7 WHERE id=3");
    Exec("UPDATE P_WaitingList SET isAssigned=-1 WHERE id=6");
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        // Registered before the hook is called, because the call returns only after the listing
        // closes. A new script per language gives each opening its own handler.
        script.On<frmListWaitingList>([&](frmListWaitingList& f) {
            auto* grid = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitList"));
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->columnCount(), 9);
            ASSERT_EQ(grid->rowCount(), 5);
            EXPECT_EQ(qvui::CellText(grid, 0, 1), QStringLiteral("101"));
            EXPECT_EQ(qvui::CellText(grid, 4, 1), QStringLiteral("202"));
            EXPECT_EQ(qvui::CellText(grid, 1, 4), bas_common::GetLangText(341));
            EXPECT_FALSE(grid->item(2, 2)->icon().isNull()); // flag 7
            EXPECT_TRUE(grid->item(0, 2)->icon().isNull());
            EXPECT_TRUE(grid->isColumnHidden(0));
            EXPECT_EQ(Caption(f, QStringLiteral("lblPeriod")), QStringLiteral("Daily - Lunch"));
            EXPECT_EQ(Caption(f, QStringLiteral("lblDate")), QStringLiteral("2026/03/04"));
            Shot(f, "frmListWaitingList", lang);
            Click(f, QStringLiteral("cmdClose"));
        });
        // Leaving through cmdClose counts as a normal return, not as a cancelled request.
        const auto r = qv::floorplan::hooks().ListWaitingList({now.date(), kLunch});
        EXPECT_FALSE(r.cancelled);
    }
    Language(0);
}

TEST_F(BoardForms, TheWaitingListSwitchesVenueAndMealPeriodAndOpensTheFloorPlan)
{
    // The handler records each request instead of opening a floor plan, so the vector's size shows
    // that every click sent exactly one.
    std::vector<menu::TableLayoutRequest> plans;
    menu::hooks().ShowTableLayout.Install([&](const menu::TableLayoutRequest& r) { plans.push_back(r); });
    // Provides the single occupied table that the status grid is expected to list.
    Seat(900, kT2, QTime(12, 0), 45);
    Script script;
    script.On<frmWaitingList>([&](frmWaitingList& f) {
        auto* tickets = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
        auto* freeTables = f.findChild<QTableWidget*>(QStringLiteral("lvAvailTables_1"));
        auto* occupied = f.findChild<QTableWidget*>(QStringLiteral("fxgTableStatus_0"));
        auto* showVenue = f.findChild<QCheckBox*>(QStringLiteral("ckShowVenue"));
        // Paging through the three small tickets.
        qvui::SelectGridRow(tickets, 0);
        // Paging stops at the ends: from row 0 down to the last row, 2, one step up to 1, then
        // back to 0.
        Click(f, QStringLiteral("cmdNavTicketPgDn_0"));
        EXPECT_EQ(tickets->currentRow(), 2);
        Click(f, QStringLiteral("cmdNavTicketUp_0"));
        EXPECT_EQ(tickets->currentRow(), 1);
        Click(f, QStringLiteral("cmdNavTicketPgUp_0"));
        EXPECT_EQ(tickets->currentRow(), 0);

        // Table information of the occupied table the host touched, then of a free one.
        ASSERT_EQ(occupied->rowCount(), 1);
        // With one row the selection has nowhere further to go; the key marks this grid as the one
        // touched last, so cmdTableInfo asks about its table.
        Click(f, QStringLiteral("cmdStatusNavDn_0"));
        Click(f, QStringLiteral("cmdTableInfo"));
        ASSERT_EQ(plans.size(), 1u);
        EXPECT_EQ(plans[0].InitTableID, kT2);
        EXPECT_EQ(plans[0].VenueID, kMain);
        EXPECT_TRUE(plans[0].ShowEstimateWait);
        f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        // In this grid column 11 holds the table id and column 7 the venue id, hence the explicit
        // column for RowOf.
        qvui::SelectGridRow(freeTables, RowOf(freeTables, kTerraceT, 11));
        Click(f, QStringLiteral("cmdNavDn_1"));
        Click(f, QStringLiteral("cmdNavUp_1"));
        Click(f, QStringLiteral("cmdTableInfo"));
        ASSERT_EQ(plans.size(), 2u);
        // Down then up need not end on the starting row: from the last row, down stays and up
        // moves one back. The expected ids are therefore read from the current row, not taken from
        // kTerraceT.
        EXPECT_EQ(plans[1].InitTableID, qvui::CellText(freeTables, freeTables->currentRow(), 11).toLong());
        EXPECT_EQ(plans[1].VenueID, qvui::CellText(freeTables, freeTables->currentRow(), 7).toLong());
        Click(f, QStringLiteral("cmdViewLayout"));
        ASSERT_EQ(plans.size(), 3u);
        // The general layout command names no table or venue, even with a row selected.
        EXPECT_EQ(plans[2].InitTableID, 0);
        EXPECT_EQ(plans[2].VenueID, 0);

        // One venue: no venue names to show.
        Click(f, QStringLiteral("cmdVenue"));
        EXPECT_EQ(Caption(f, QStringLiteral("cmdVenue")), QStringLiteral("Terrace"));
        EXPECT_FALSE(showVenue->isEnabled());
        EXPECT_FALSE(showVenue->isChecked());
        ASSERT_EQ(freeTables->rowCount(), 1);
        EXPECT_EQ(qvui::CellText(freeTables, 0, 11), QString::number(kTerraceT));
        // All venues: the names come back.
        Click(f, QStringLiteral("cmdVenue"));
        EXPECT_EQ(Caption(f, QStringLiteral("cmdVenue")), bas_common::GetLangText(3854));
        EXPECT_TRUE(showVenue->isEnabled());
        EXPECT_TRUE(showVenue->isChecked());
        // Dinner: its tickets (none) and its name on the button.
        Click(f, QStringLiteral("cmdMealPeriod"));
        EXPECT_EQ(Caption(f, QStringLiteral("cmdMealPeriod")), QStringLiteral("Daily - Dinner"));
        EXPECT_EQ(tickets->rowCount(), 0);
        Click(f, QStringLiteral("cmdClose"));
    });
    // The two venue handlers answer in the order registered: the first cmdVenue click picks
    // Terrace, the second all venues.
    script.On<frmSelectVenue>([](frmSelectVenue& d) { Click(d, QStringLiteral("cmdVenue_2")); }); // Terrace
    script.On<frmSelectVenue>([](frmSelectVenue& d) { Click(d, QStringLiteral("cmdVenue_0")); }); // all venues
    script.On<frmSelectPeriod>([](frmSelectPeriod& d) { Click(d, QStringLiteral("cmdMealPeriod_1")); });
    frmWaitingList f;
    // Period and date are set before exec, so the form opens on them.
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
}

TEST_F(BoardForms, AMealPeriodOutOfServiceCoversTheQueuesWithItsNotice)
{
    // The test date is 2026/03/04, so a lunch that takes effect on 2026-04-01 is not yet in
    // service.
    Exec("UPDATE P_MealPeriodItem SET effective_from='2026-04-01 00:00:00' WHERE Service_Item_Id=1");
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmWaitingList>([&](frmWaitingList& f) {
            auto* panel = f.findChild<QFrame*>(QStringLiteral("fraMessage"));
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->isVisible());
            // The start date is filled into the mark of the translated text, so the expected
            // notice follows the current language.
            EXPECT_EQ(Caption(f, QStringLiteral("lblInformation")),
                      bas_common::FillAmpMarks(bas_common::GetLangText(3998), {QStringLiteral("2026/04/01")}));
            EXPECT_FALSE(f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->isEnabled());
            EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdNewTicket"))->isEnabled());
            EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdVenue"))->isEnabled());
            Shot(f, "frmWaitingList-notice", lang);
            Click(f, QStringLiteral("cmdClose"));
        });
        // Built after Language, so each pass creates its captions in that language.
        frmWaitingList f;
        f.SetServiceItemId(kLunch);
        f.SetCalendarDate(now.date());
        f.exec();
    }
    Language(0);
}

// Behind the notice the ticket keys beside the queues are shut with them: a ticket of a meal
// period out of service is neither edited, flagged, shown nor deleted from under it. A period in
// service opens them again.
TEST_F(BoardForms, TheNoticeShutsTheTicketKeysBesideTheQueues)
{
    Exec("UPDATE P_MealPeriodItem SET effective_from='2026-04-01 00:00:00' WHERE Service_Item_Id=1");
    const int tickets = Val("SELECT COUNT(*) FROM P_WaitingList").toInt();
    // With no tickets the later count would match even if nothing had been protected.
    ASSERT_GT(tickets, 0);
    const QStringList keys{QStringLiteral("cmdSpecialRequest"), QStringLiteral("cmdFlag"), QStringLiteral("cmdTicketDtl"),
                           QStringLiteral("cmdDeleteTicket"), QStringLiteral("cmdTableInfo")};
    // A delete confirmation would be answered Yes, so an unchanged count means the key did
    // nothing, not that the question was declined.
    user.Answer(qv::vbYes);
    Script script;
    script.On<frmWaitingList>([&](frmWaitingList& f) {
        auto* grid = f.findChild<QTableWidget*>(QStringLiteral("fxgWaitingList_0"));
        ASSERT_GT(grid->rowCount(), 0);
        // A ticket is selected first, so the keys cannot be shut merely for want of one.
        qvui::SelectGridRow(grid, 0);
        for (const QString& key : keys) EXPECT_FALSE(f.findChild<QPushButton*>(key)->isEnabled()) << key.toStdString();
        Click(f, QStringLiteral("cmdDeleteTicket"));
        EXPECT_EQ(Val("SELECT COUNT(*) FROM P_WaitingList").toInt(), tickets);
        // The update touched only lunch, so dinner is in service and the same open form must
        // enable its keys again.
        f.ShowPeriodStatus(kDinner);
        for (const QString& key : keys) EXPECT_TRUE(f.findChild<QPushButton*>(key)->isEnabled()) << key.toStdString();
        Click(f, QStringLiteral("cmdClose"));
    });
    frmWaitingList f;
    f.SetServiceItemId(kLunch);
    f.SetCalendarDate(now.date());
    f.exec();
}

} // namespace
