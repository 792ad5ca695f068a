// The host stand and its dialogs on the offscreen platform, driven through their buttons, with
// a screenshot of each per language in <build>/screenshots/.
#include "../HostStandFixture.h"
#include "core/ShownTimes.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/TouchUi.h"
#include "hoststand/ui/GreetingModel.h"
#include "hoststand/ui/RegisterScreens.h"
#include "hoststand/ui/frmBlockTimeCriteria.h"
#include "hoststand/ui/frmChangeResvTable.h"
#include "hoststand/ui/frmEnterTime.h"
#include "hoststand/ui/frmGreeting.h"
#include "hoststand/ui/frmSelectHoldTime.h"
#include "hoststand/ui/frmSelectPeriod.h"
#include "hoststand/ui/frmSelectResvRecord.h"
#include "hoststand/ui/frmTicketInfo.h"
#include "menu/MenuFunctions.h"
#include "reservations/ui/frmMakeReservation.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace hoststandtest;
using qvtest::Caption;
using qvtest::Click;
using Script = qvtest::DialogScript;

namespace {

// Indexed by the same number as gLangIndex, so the order here must match the program's language
// numbers. The tests loop from 0 to 2 over it, and a fourth language would need those bounds
// raised too.
const char* const kLangs[] = {"en", "zh-Hant", "zh-Hans"};

// Puts one day's bookings on top of the base fixture, one for each state the tests press buttons
// on, and adds helpers that find rows and buttons. Rows are looked up by booking id rather than by
// position, because sorting, refreshing and switching lists move them.
class HostStandForms : public HostStandTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the bookings below take their dates from its `now`.
        HostStandTest::SetUp();
        qv::g().gAutoNoShowMgt = true;
        // Seconds between the timer's refreshes. At 60 it stays out of the way of these short
        // tests; the timer test lowers it to 1.
        qv::g().gResListRefSec = 60;
        // The sweep of the opening leaves these as they are: 11 is not late yet, 13 not for long.
        AddBooking(Bk(11).At(QTime(12, 40)).Tables({kT1}).Confirmed(true));
        // The later booking at table kT1. Several tests select it because it is still to come and
        // has a customer and a flag to draw.
        AddBooking(Bk(12).At(QTime(13, 0)).Cust(1).Tables({kT1}).Flag(5));
        AddBooking(Bk(13).At(QTime(12, 20)).Tables({kT2}).Status("PAST"));
        AddBooking(Bk(14)
                       .At(QTime(12, 10))
                       .Cust(2)
                       .Tables({kT3})
                       .Status("ARRIVED")
                       .Handle("ARRIVED")
                       .Arrival(QDateTime(now.date(), QTime(12, 10))));
        // The one booking already handled as a no-show. The tests of the no-show list count on
        // exactly one row there, so a second NOSHOW booking added here would break them.
        AddBooking(Bk(15).At(QTime(11, 0)).Tables({}).Handle("NOSHOW"));
        AddCheck(501, kT10, QDateTime(now.date(), QTime(12, 5)));
        // The date is written out, while the rows above take theirs from `now`; moving the
        // fixture's day does not move this block.
        Exec("INSERT INTO P_BlockedServiceTableDate (id,calendar_date,service_item_id,table_id,Status) VALUES "
             "(1,'2026-03-04 00:00:00',NULL,5,1)");
    }
    void Language(int lang)
    {
        // LoadLangCaptions takes no language, so the index has to be set before the call. The
        // setting is program-wide, which is why the loops over the languages end with Language(0).
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    void Shot(QWidget& w, const char* form, int lang)
    {
        // The folder comes from the build as a string literal; mkpath also succeeds when the
        // folder is already there.
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        // For example form "frmGreeting" with lang 1 gives frmGreeting-zh-Hant.png. The same name
        // in the same language overwrites the earlier picture, so each state needs a form name of
        // its own.
        const QString path = folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLangs[lang]) + ".png";
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }
    // Returns the first row of the booking, or -1 when it is not listed. The result is good until
    // the next refresh or sort, so callers ask again rather than keep it.
    static int RowOf(frmGreeting& f, long booking)
    {
        const auto& rows = f.Logic().Rows();
        // The kind is compared as well as the id, since a record of another kind may carry the
        // same number.
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == qv::hoststand::RowKind::Booking && rows[i].recordId == booking) return static_cast<int>(i);
        return -1;
    }
    // Making the row current is what the buttons follow. A failed ASSERT leaves this helper but
    // not the test, which then goes on with the earlier selection.
    static void SelectBooking(frmGreeting& f, long booking)
    {
        const int row = RowOf(f, booking);
        ASSERT_GE(row, 0) << booking;
        f.Grid()->setCurrentIndex(f.Grid()->model()->index(row, 0));
    }
    // A name that is not found fails the test and also returns false. Without the EXPECT_NE, a
    // misspelled name would let an EXPECT_FALSE(Enabled(...)) pass unnoticed.
    static bool Enabled(QWidget& f, const char* name)
    {
        auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w && w->isEnabled();
    }
};

// The menu opens the host stand; it lists the day, its buttons follow the selected row and act,
// the no-show list comes and goes, and the box's choice is kept for the next opening.
TEST_F(HostStandForms, GreetingMainPath)
{
    // ShowGreeting at the end opens the form by way of the registered screens, so they have to be
    // in place first.
    hoststand_ui::RegisterScreens(qv::screens());
    Script script;
    // The steps are registered before the form exists and run against the one ShowGreeting opens.
    // They build on each other: a booking changed by one step stays changed for the next.
    script.On<frmGreeting>([&](frmGreeting& f) {
        auto* grid = f.Grid();
        EXPECT_GE(RowOf(f, 11), 0);
        EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Guest"));
        // While the box for all tables is off, a last row without a record must be hidden. If the
        // list ends in a record, there is nothing to hide and the check passes.
        EXPECT_TRUE(grid->isRowHidden(static_cast<int>(f.Logic().Rows().size()) - 1) || f.Logic().Rows().back().HasRecord());

        // A booked row: cancel and arrive, no removal.
        SelectBooking(f, 11);
        EXPECT_TRUE(Enabled(f, "cmdStatus_0"));
        EXPECT_TRUE(Enabled(f, "cmdStatus_2"));
        EXPECT_FALSE(Enabled(f, "cmdDelete"));
        EXPECT_TRUE(Enabled(f, "cmdSetFlag"));
        Click(f, QStringLiteral("cmdStatus_2"));
        EXPECT_EQ(Status(11, kT1), QStringLiteral("ARRIVED"));
        // Compared as a whole list, so a second ticket for the same arrival would fail as well.
        EXPECT_EQ(ticketsPrinted, (std::vector<long>{11}));
        // The refresh kept the booking selected; its arrival can be undone.
        EXPECT_EQ(f.Logic().Selected().recordId, 11);
        EXPECT_EQ(Caption(f, QStringLiteral("cmdStatus_2")), bas_common::GetLangText(3345));

        // A past booking can be kept.
        SelectBooking(f, 13);
        EXPECT_TRUE(Enabled(f, "cmdStatus_1"));
        EXPECT_FALSE(Enabled(f, "cmdStatus_0"));
        Click(f, QStringLiteral("cmdStatus_1"));
        // Booking 13 starts as PAST; keeping it changes the status of its table row to KEEP.
        EXPECT_EQ(Status(13, kT2), QStringLiteral("KEEP"));

        // A walk-in at its table can be removed.
        SelectBooking(f, 14);
        EXPECT_TRUE(Enabled(f, "cmdDelete"));
        EXPECT_FALSE(Enabled(f, "cmdStatus_2"));
        // The answer is queued before the click, because the question is asked and answered while
        // Click is still running.
        user.safeConfirmAnswers.push_back(true);
        Click(f, QStringLiteral("cmdDelete"));
        // The removal shows in the booking's handle: the record is still there to be read, marked
        // DELETED.
        EXPECT_EQ(Handle(14), QStringLiteral("DELETED"));

        // Navigation moves the selection over the shown rows.
        SelectBooking(f, 11);
        // Only leaving booking 11 and coming back to it are checked, so the test does not depend
        // on which row is next. Booking 11 does need a shown row after it.
        Click(f, QStringLiteral("cmdNav_1"));
        EXPECT_NE(f.Logic().Selected().recordId, 11);
        Click(f, QStringLiteral("cmdNav_0"));
        EXPECT_EQ(f.Logic().Selected().recordId, 11);

        // A header click sorts.
        grid->horizontalHeader()->sectionClicked(qv::hoststand::kColTime);
        // Emits the header's signal directly, so the test needs no mouse position and does not
        // depend on the column widths.
        EXPECT_TRUE(f.Logic().Sorted());
        // The sorted column carries its mark as a "v" at the end of the heading's text.
        EXPECT_TRUE(grid->model()->headerData(qv::hoststand::kColTime, Qt::Horizontal).toString().endsWith(u'v'));

        // Show all tables.
        f.findChild<QCheckBox*>(QStringLiteral("ckShowAllTables"))->setChecked(true);
        EXPECT_TRUE(f.Logic().ShowAllTables());

        // The no-show list and back.
        Click(f, QStringLiteral("cmdTimePastList"));
        EXPECT_TRUE(f.Logic().ListMode());
        EXPECT_TRUE(qvtest::Shows(f, QStringLiteral("fraPastReserve")));
        EXPECT_FALSE(qvtest::Shows(f, QStringLiteral("cmdVenue")));
        // Booking 15 is the one no-show. The ASSERT guards the selection of row 0 that follows.
        ASSERT_EQ(f.Logic().Rows().size(), 1u);
        f.Grid()->setCurrentIndex(f.Grid()->model()->index(0, 0));
        EXPECT_TRUE(Enabled(f, "cmdReReserve"));
        EXPECT_TRUE(Enabled(f, "cmdPastArrive"));
        Click(f, QStringLiteral("cmdBack"));
        EXPECT_FALSE(f.Logic().ListMode());

        // Yesterday: the day's actions are off.
        f.findChild<QDateEdit*>(QStringLiteral("dtpBookDate"))->setDate(now.date().addDays(-1));
        EXPECT_EQ(f.Logic().Date(), now.date().addDays(-1));
        EXPECT_FALSE(Enabled(f, "cmdNewWalkin"));
        EXPECT_FALSE(Enabled(f, "cmdWaitingList"));
        // One step forward leads from yesterday back to today, where the actions must come on
        // again.
        Click(f, QStringLiteral("cmdDateUp"));
        EXPECT_EQ(f.Logic().Date(), now.date());
        SelectBooking(f, 12);
        EXPECT_TRUE(Enabled(f, "cmdNewWalkin"));

        // Closing comes last: ShowGreeting returns when the form is closed, and the check after it
        // reads what was stored.
        Click(f, QStringLiteral("cmdClose"));
    });
    SysFunction::ShowGreeting();
    EXPECT_EQ(qv::registry::GetSetting(QStringLiteral("qvane134"), QStringLiteral("frmGreeting"), QStringLiteral("ShowAllTable")),
              QStringLiteral("1"));
}

// The venue and meal-period pickers change what is shown.
TEST_F(HostStandForms, GreetingVenueAndMealPeriod)
{
    frmGreeting f;
    f.show();
    Script script;
    script.On<frmSelectVenue>([&](frmSelectVenue& d) {
        // Entry n belongs to the button cmdVenue_n, so checking entry 1 makes sure the click below
        // picks Main.
        ASSERT_EQ(d.Entries()[1].name, QStringLiteral("Main"));
        Click(d, QStringLiteral("cmdVenue_1"));
    });
    Click(f, QStringLiteral("cmdVenue"));
    EXPECT_EQ(f.Logic().VenueId(), kMain);
    EXPECT_EQ(Caption(f, QStringLiteral("cmdVenue")), QStringLiteral("Main"));
    // The floor plan has to follow the venue; 10 is the one that goes with Main here.
    EXPECT_EQ(f.Logic().FloorPlanId(), 10);
    for (const auto& r : f.Logic().Rows()) EXPECT_NE(r.tableId, kTerraceT);

    // Dinner is button 1 here because no entry for all periods stands in front; with that entry
    // switched on, as in SelectPeriodPicksAndCancels, it is button 2.
    script.On<frmSelectPeriod>([&](frmSelectPeriod& d) { Click(d, QStringLiteral("cmdMealPeriod_1")); });
    Click(f, QStringLiteral("cmdMealPeriod"));
    EXPECT_EQ(f.Logic().MealPeriodId(), kDinner);
    EXPECT_EQ(Caption(f, QStringLiteral("cmdMealPeriod")), QStringLiteral("Daily - Dinner"));
    f.close();
}

// Booking a no-show again opens the booking form on that booking, to be booked again; left
// with its cancel, the booking stays a no-show.
TEST_F(HostStandForms, NoShowBookedAgainOpensTheBookingForm)
{
    hoststand_ui::RegisterScreens(qv::screens());
    frmGreeting f;
    f.show();
    Click(f, QStringLiteral("cmdTimePastList"));
    ASSERT_EQ(f.Logic().Rows().size(), 1u);
    f.Grid()->setCurrentIndex(f.Grid()->model()->index(0, 0));
    // The checks on the booking form sit in the script. If the form never opened they would not
    // run, and this flag makes that a failure.
    bool opened = false;
    Script script;
    script.On<frmMakeReservation>([&](frmMakeReservation& form) {
        opened = true;
        EXPECT_EQ(form.Props().bookingId, 15);
        EXPECT_EQ(form.Props().actionMode, 1);
        EXPECT_TRUE(form.Props().isReservePast);
        EXPECT_EQ(form.Props().calendarDate.date(), now.date());
        Click(form, QStringLiteral("cmdCancel"));
    });
    Click(f, QStringLiteral("cmdReReserve"));
    EXPECT_TRUE(opened);
    // Opening the booking form must not touch the no-show mark: the form was left with cancel, so
    // the handle has to read as before.
    EXPECT_EQ(Handle(15), QStringLiteral("NOSHOW"));
    f.close();
}

// A timer tick while an action's dialog is open does not refresh under it; the refresh it
// asked for follows when the action ends.
TEST_F(HostStandForms, GreetingTimerWaitsForTheAction)
{
    // Set before the form is built, in place of the 60 seconds from SetUp.
    qv::g().gResListRefSec = 1;
    frmGreeting f;
    f.show();
    int refreshesInside = 0;
    // Stands in for the walk-in form and runs inside the edit action, so everything in it happens
    // while the action is still open.
    qv::hoststand::hooks().ShowWalkin.Install([&](const qv::hoststand::WalkinRequest&) {
        // A copy of the rows, not a reference; a reference would change along with a refresh and
        // hide it.
        const auto before = f.Logic().Rows();
        // Written behind the form's back, so that a refresh during the wait would change the rows.
        AddBooking(Bk(21).At(QTime(12, 45)).Tables({kT3}));
        // 1300 ms is longer than the interval of 1000 ms, and qWait keeps the event loop running,
        // without which no timer could fire.
        QTest::qWait(1300); // the timer fires here
        refreshesInside += f.Logic().Rows() != before;
        return false; // cancelled: the action itself asks for no refresh
    });
    SelectBooking(f, 11);
    Click(f, QStringLiteral("cmdEditResv"));
    EXPECT_EQ(refreshesInside, 0);
    // Nothing waits between the click and this check, so the postponed refresh must have run by
    // the time the action returned. Booking 21 can be listed only through it.
    EXPECT_GE(RowOf(f, 21), 0);
    f.close();
}

// The timer reads the list again and again while nothing happens: the rows it finds unchanged
// are not repainted (no reset, no changed rows); a booking changed meanwhile repaints its row
// alone, and the selection stays where the host put it.
TEST_F(HostStandForms, AnIdleTickRepaintsNoRowAndAChangeOnlyItsOwn)
{
    frmGreeting f;
    f.show();
    // The selected booking is not the one changed later, so the test can tell a repainted row from
    // the selected one.
    SelectBooking(f, 12);
    auto* timer = f.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    QAbstractItemModel* model = f.Grid()->model();
    // Both spies start after the opening and the selection, so the first filling of the grid is
    // not counted.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    // Speeds the form's own timer up to 5 ms for a wait of 60 ms, then stops it so that no tick
    // falls between the checks.
    const auto tick = [&] {
        timer->setInterval(5);
        timer->start();
        QTest::qWait(60); // several ticks
        timer->stop();
    };
    tick();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changed.count(), 0);

    Exec("UPDATE P_Reservation SET ReservedCovers=9 WHERE booking_id=11");
    tick();
    EXPECT_EQ(resets.count(), 0);
    // Several ticks ran, but only the first finds a difference; the later ones read the same
    // covers again. The ASSERT protects the access to changed[0] below.
    ASSERT_EQ(changed.count(), 1);
    const int row = RowOf(f, 11);
    // Arguments 0 and 1 of dataChanged are the top left and bottom right cells. Both lying in the
    // same row means that no other row was repainted.
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), row);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), row);
    EXPECT_TRUE(model->index(row, 0).isValid());
    EXPECT_EQ(f.Grid()->currentIndex().row(), RowOf(f, 12));
    f.close();
}

// On a 1024 x 768 terminal a long meal-period name fits its button, drawn smaller and
// wrapped rather than cut, in every language.
TEST_F(HostStandForms, ALongMealPeriodNameFitsItsButtonOnASmallScreen)
{
    // The category name changes for every row and the item's only for lunch, the period the form
    // opens on. Together they make the caption "Lounge - Late Bar".
    Exec("UPDATE P_MealPeriodCategory SET category_name='Lounge'");
    Exec("UPDATE P_MealPeriodItem SET service_item='Late Bar' WHERE Service_Item_Id=?", {kLunch});
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLangs[lang]);
        Language(lang);
        frmGreeting f;
        f.resize(1024, 768);
        f.show();
        // Lets the layout settle; the sizes measured below would otherwise be those from before
        // it.
        QTest::qWait(20);
        for (const char* name : {"cmdMealPeriod", "cmdVenue"}) {
            auto* b = f.findChild<qvui::TileButton*>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            // The button's corner is mapped into the form's coordinates first, since its own
            // geometry is relative to its parent.
            EXPECT_TRUE(f.rect().contains(QRect(b->mapTo(&f, QPoint()), b->size()))) << name;
            QFont font = b->font();
            // Measures with the size the button works out for its text, not the nominal size of
            // its font, which may be larger than what is drawn.
            font.setPointSizeF(b->FittedPointSize());
            // Keeps 6 pixels free on each side: a button of 100 x 60 leaves 88 x 48 for the text.
            const QRect room = b->rect().adjusted(6, 6, -6, -6);
            // With the button's own flags the text wraps at the width of the room. A single word
            // that is too long still shows up as too much width, and too many lines as too much
            // height.
            const QRect needed = QFontMetrics(font).boundingRect(room, b->FittedFlags(), b->text());
            EXPECT_LE(needed.width(), room.width()) << name;
            EXPECT_LE(needed.height(), room.height()) << name;
        }
        EXPECT_EQ(Caption(f, QStringLiteral("cmdMealPeriod")), QStringLiteral("Lounge - Late Bar"));
        Shot(f, "frmGreeting-1024", lang);
        f.close();
    }
    Language(0);
}

// The grid on a 1024x768 terminal and a 1920x1080 screen: every shown cell's text whole in its
// column (the row marker before a table's name included; a preference of any length is cut),
// and the columns filling the grid.
TEST_F(HostStandForms, TheGridShowsWholeTextsAndTakesTheWidthAtBothSizes)
{
    // Three tables and a party of ten give the grid longer texts to fit than the bookings from
    // SetUp.
    AddBooking(Bk(16).At(QTime(13, 30)).Cust(2).Covers(10).Tables({kT2, kT3, kT10}));
    const QSize sizes[] = {QSize(1024, 768), QSize(1920, 1080)};
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        for (const QSize& size : sizes) {
            SCOPED_TRACE(std::string(kLangs[lang]) + ' ' + std::to_string(size.width()));
            frmGreeting f;
            f.resize(size);
            f.show();
            QTest::qWait(20);
            SelectBooking(f, 16);
            QTest::qWait(20);
            QTableView* grid = f.Grid();
            const QFontMetrics fm(grid->font());
            int used = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->isColumnHidden(c)) continue;
                // Every shown column counts towards the width, the preference column too; only its
                // texts are left out of the check below.
                used += grid->columnWidth(c);
                // The test on c does not change from row to row: for the preference column the
                // loop ends before its first row.
                for (int r = 0; r < grid->model()->rowCount() && c != qv::hoststand::kColPreference; ++r) {
                    if (grid->isRowHidden(r)) continue;
                    const QModelIndex cell = grid->model()->index(r, c);
                    const QString text = cell.data().toString();
                    // A picture (a member, a flag) stands beside the text, not over it.
                    const int picture = cell.data(hoststand_ui::GreetingModel::kIconRole).toString().isEmpty()
                                            ? 0
                                            : hoststand_ui::GreetingDelegate::kIconMax + hoststand_ui::GreetingDelegate::kIconGap;
                    EXPECT_LE(fm.horizontalAdvance(text) + picture, grid->columnWidth(c)) << c << ' ' << qPrintable(text);
                }
            }
            // One pixel may be missing, which leaves room for rounding when the width is shared
            // out.
            EXPECT_GE(used, grid->viewport()->width() - 1);
            Shot(f, size.width() == 1024 ? "frmGreeting-1024x768" : "frmGreeting-1920x1080", lang);
            f.close();
        }
    }
    Language(0);
}

// Pictures the list and the no-show list in each language, first at 1280 x 800 and then at
// terminal size. The few checks make sure each picture shows the right language and that no key is
// out of reach.
TEST_F(HostStandForms, GreetingScreenshots)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(kLangs[lang]);
        Language(lang);
        frmGreeting f;
        f.resize(1280, 800);
        f.show();
        SelectBooking(f, 12);
        EXPECT_EQ(Caption(f, QStringLiteral("cmdNewWalkin")), bas_common::GetLangText(4334));
        // The booking's time as the language shows times (下午 01:00 on the Chinese screens).
        auto* grid = f.findChild<QTableView*>(QStringLiteral("fxgReserve"));
        EXPECT_EQ(grid->model()->index(RowOf(f, 12), qv::hoststand::kColTime).data().toString(), qv::ShowTime(QTime(13, 0)));
        QTest::qWait(20);
        Shot(f, "frmGreeting", lang);
        // Taken before the switch, to compare with the size after it.
        const QSize designed = f.size();
        Click(f, QStringLiteral("cmdTimePastList"));
        // The no-show list keeps the window's size (it grew to 1344 px wide).
        EXPECT_EQ(f.size(), designed);
        Shot(f, "frmGreeting-noshow", lang);
        // Both states on a 1024x768 terminal: the window shrinks to it and every key stays on it.
        for (const char* state : {"frmGreeting-noshow-terminal", "frmGreeting-terminal"}) {
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
            EXPECT_TRUE(outside.isEmpty()) << state << ' ' << qPrintable(outside.join(u' '));
            Shot(f, state, lang);
            if (qvtest::Shows(f, QStringLiteral("cmdBack"))) Click(f, QStringLiteral("cmdBack"));
        }
        f.close();
    }
    Language(0);
}

// The loop chooses a period with the entry for all periods switched on; the last part leaves the
// dialog without a choice.
TEST_F(HostStandForms, SelectPeriodPicksAndCancels)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmSelectPeriod>([&](frmSelectPeriod& d) {
            Shot(d, "frmSelectPeriod", lang);
            EXPECT_EQ(Caption(d, QStringLiteral("cmdMealPeriod_0")),
                      QStringLiteral("<< ") + bas_common::GetLangText(4388) + QStringLiteral(" >>"));
            // The entry for all periods takes button 0 and moves the others up by one, so Dinner
            // is button 2.
            Click(d, QStringLiteral("cmdMealPeriod_2"));
        });
        frmSelectPeriod d;
        d.SetAllButton(true);
        d.exec();
        EXPECT_FALSE(d.CancelForm());
        EXPECT_EQ(d.MealPeriodIdSelected(), kDinner);
    }
    Language(0);
    Script script;
    script.On<frmSelectPeriod>([](frmSelectPeriod& d) { Click(d, QStringLiteral("cmdExit")); });
    frmSelectPeriod d;
    d.exec();
    EXPECT_TRUE(d.CancelForm());
    // A cancelled dialog hands back 0 as the period, so callers have to look at CancelForm first.
    EXPECT_EQ(d.MealPeriodIdSelected(), 0);
}

TEST_F(HostStandForms, HoldTimePresetThenOk)
{
    // The fixed clock makes the end time predictable: preset 1 adds 30 minutes, and 13:10 becomes
    // 13:40.
    SetNow(QDateTime(now.date(), QTime(13, 10)));
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmSelectHoldTime>([&](frmSelectHoldTime& d) {
            Click(d, QStringLiteral("cmdTime_1"));
            EXPECT_EQ(d.findChild<QLineEdit*>(QStringLiteral("txtUntilTime"))->text(), QStringLiteral("13:40"));
            Shot(d, "frmSelectHoldTime", lang);
            Click(d, QStringLiteral("cmdUntilTimeOk"));
        });
        frmSelectHoldTime d;
        d.exec();
        // The result is in minutes from now, not a time of day: 13:40 less 13:10 is 30.
        EXPECT_EQ(d.HoldTime(), 30);
    }
    Language(0);
    // Without until notice; the close box is no choice.
    Script script;
    script.On<frmSelectHoldTime>([](frmSelectHoldTime& d) {
        EXPECT_FALSE(qvtest::Shows(d, QStringLiteral("cmdTime_4")));
        // Pressing a preset fills in a time but does not confirm it. Closing without OK must still
        // give 0.
        Click(d, QStringLiteral("cmdTime_0"));
        d.close();
    });
    frmSelectHoldTime d;
    d.SetUntilNotice(false);
    d.exec();
    EXPECT_EQ(d.HoldTime(), 0);
}

// The dialog starts at the current time, 09:15. One step of the hour and one of the minute lead to
// 10:16.
TEST_F(HostStandForms, EnterTimeStepsAndOk)
{
    SetNow(QDateTime(now.date(), QTime(9, 15)));
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmEnterTime>([&](frmEnterTime& d) {
            Click(d, QStringLiteral("cmdHour_0"));
            Click(d, QStringLiteral("cmdMinute_0"));
            Shot(d, "frmEnterTime", lang);
            Click(d, QStringLiteral("cmdOk"));
        });
        frmEnterTime d;
        d.exec();
        EXPECT_FALSE(d.CancelForm());
        EXPECT_EQ(d.EnterTime(), QTime(10, 16));
    }
    Language(0);
}

TEST_F(HostStandForms, BlockCriteriaRange)
{
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmBlockTimeCriteria>([&](frmBlockTimeCriteria& d) {
            auto* from = d.findChild<QComboBox*>(QStringLiteral("cboBlockFromTime"));
            auto* to = d.findChild<QComboBox*>(QStringLiteral("cboBlockToTime"));
            EXPECT_FALSE(from->isEnabled());
            // From 11:00 to 14:00 in steps of 15 minutes: 180 / 15 = 12 steps, and 13 entries with
            // both ends.
            EXPECT_EQ(from->count(), 13);
            // Each language shows its own afternoon mark.
            EXPECT_EQ(to->currentText(), lang == 0 ? QStringLiteral("02:00 PM") : QStringLiteral("下午 02:00"));
            d.findChild<QRadioButton*>(QStringLiteral("optBlockMode_1"))->click();
            EXPECT_TRUE(from->isEnabled());
            // Entry 4 is 11:00 plus 4 x 15 minutes, so 12:00. Entry 2 of the other box is 11:30,
            // which lies before it.
            from->setCurrentIndex(4);
            to->setCurrentIndex(2);
            Shot(d, "frmBlockTimeCriteria", lang);
            // Cleared so that the message found below can only come from this click.
            user.shown.clear();
            Click(d, QStringLiteral("cmdOk")); // the end before the start: refused, still open
            EXPECT_TRUE(Shown(4304));
            // Entry 8 is 13:00, after the start at 12:00, so the second OK is accepted and closes
            // the dialog.
            to->setCurrentIndex(8);
            Click(d, QStringLiteral("cmdOk"));
        });
        frmBlockTimeCriteria d;
        d.SetBlockFromTime(QDateTime(now.date(), QTime(11, 0)));
        d.SetBlockToTime(QDateTime(now.date(), QTime(14, 0)));
        d.exec();
        EXPECT_FALSE(d.CancelForm());
        EXPECT_EQ(d.BlockMode(), 1);
        EXPECT_EQ(d.BlockFromTime().time(), QTime(12, 0));
        EXPECT_EQ(d.BlockToTime().time(), QTime(13, 0));
    }
    Language(0);
}

// Two parties that have come to table kT10, one arrived and one seated, make up the list. The last
// part opens the picker for a table where nobody has arrived.
TEST_F(HostStandForms, BookingPickerChoosesAndCancels)
{
    AddBooking(Bk(31).Tables({kT10}).Status("ARRIVED").Arrival(now));
    AddBooking(Bk(32).Cust(1).Tables({kT10}).Status("SEATED").Arrival(now));
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmSelectResvRecord>([&](frmSelectResvRecord& d) {
            auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvArrived"));
            EXPECT_EQ(list->topLevelItemCount(), 2);
            Click(d, QStringLiteral("cmdNav_1"));
            // If the selection wrapped round, it would be back on booking 31 and the result below
            // would not be 32.
            Click(d, QStringLiteral("cmdNav_1")); // the last: stays
            Shot(d, "frmSelectResvRecord", lang);
            Click(d, QStringLiteral("cmdFunction_0"));
        });
        frmSelectResvRecord d;
        d.SetAction(1);
        d.SetTableId(kT10);
        d.exec();
        EXPECT_FALSE(d.CancelForm());
        EXPECT_EQ(d.BookingId(), 32);
    }
    Language(0);
    Script script;
    script.On<frmSelectResvRecord>([](frmSelectResvRecord& d) {
        Click(d, QStringLiteral("cmdFunction_0")); // nothing listed: nothing chosen
        EXPECT_TRUE(d.isVisible());
        Click(d, QStringLiteral("cmdFunction_1"));
    });
    frmSelectResvRecord d;
    // Bookings 11 and 12 are at this table but have not arrived, so the list stays empty.
    d.SetTableId(kT1); // booked, nobody arrived
    d.exec();
    EXPECT_TRUE(d.CancelForm());
    EXPECT_EQ(d.BookingId(), 0);
}

// The ticket number shown is the QueueSequence, 7, and not the record's id, 1. The membership
// number is not in the inserted row; it belongs to customer 100.
TEST_F(HostStandForms, TicketInfoShowsTheTicket)
{
    qv::g().gAllowTableSharing = true;
    Exec("INSERT INTO P_WaitingList (id,QueueSequence,service_item_id,Covers,ReserveCustomerType,Cust_id,Title,Cust_Name,"
         "Cust_LastName,Contact_Phone1,EstimateWait,VenueId,isTableShare,Preference) VALUES "
         "(1,7,1,4,0,100,'Ms','Ann','Lee','555-1',20,1,-1,'Window')");
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        Script script;
        script.On<frmTicketInfo>([&](frmTicketInfo& d) {
            EXPECT_EQ(Caption(d, QStringLiteral("lblTicketNumber")), QStringLiteral("7"));
            EXPECT_EQ(Caption(d, QStringLiteral("lblMembershipNo")), QStringLiteral("M100"));
            EXPECT_TRUE(qvtest::Shows(d, QStringLiteral("lblShareTable")));
            Shot(d, "frmTicketInfo", lang);
            Click(d, QStringLiteral("cmdClose"));
        });
        frmTicketInfo d;
        d.SetWaitingListId(1);
        d.exec();
    }
    Language(0);
}

TEST_F(HostStandForms, ChangeTableMovesAParty)
{
    AddBooking(Bk(31).Tables({kT10}).Status("ARRIVED").Arrival(now));
    AddBooking(Bk(32).Cust(1).Tables({kT10}).Status("SEATED").Arrival(now));
    std::deque<long> picks;
    // Answers in place of the table picker: each call takes the next table from `picks` and hands
    // it back through t and v. With none left it returns false, as for a cancelled choice.
    qv::hoststand::hooks().SelectTable.Install([&](long, long, const QString&, long& t, long& v) {
        if (picks.empty()) return false;
        t = picks.front();
        v = kMain;
        picks.pop_front();
        return true;
    });
    for (int lang = 0; lang < 3; ++lang) {
        Language(lang);
        // Puts both parties back at kT10, whose id is 4. The pass before moved booking 32 away,
        // and the row count of 2 below would fail from the second language on.
        Exec("UPDATE P_TableReserved SET table_id=4 WHERE booking_id IN (31,32)");
        picks = {kT3};
        Script script;
        script.On<frmChangeResvTable>([&](frmChangeResvTable& d) {
            auto* from = d.findChild<QTableWidget*>(QStringLiteral("fxgFromTable"));
            EXPECT_EQ(from->rowCount(), 2);
            // No target table is chosen yet, so there is nowhere to move a party to.
            EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdMove"))->isEnabled());
            Click(d, QStringLiteral("cmdTable_1"));
            EXPECT_EQ(Caption(d, QStringLiteral("cmdTable_1")), QStringLiteral("3"));
            // Steps from booking 31 to 32, so the move takes the second party and leaves the
            // first.
            Click(d, QStringLiteral("cmdNav_1"));
            Click(d, QStringLiteral("cmdMove"));
            EXPECT_EQ(from->rowCount(), 1);
            // The walk-in already at table 3 and the party moved.
            EXPECT_EQ(d.findChild<QTableWidget*>(QStringLiteral("fxgToTable"))->rowCount(), 2);
            EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("cmdTable_0"))->isEnabled());
            Shot(d, "frmChangeResvTable", lang);
            Click(d, QStringLiteral("OKButton"));
        });
        frmChangeResvTable d;
        d.SetFromTableId(kT10);
        d.SetVenueID(kMain);
        d.SetCalendarDate(now.date());
        d.SetServiceItemId(kLunch);
        d.exec();
        EXPECT_FALSE(d.CancelForm());
        // Read from the database after the dialog has closed: booking 32 has moved and booking 31
        // has not.
        EXPECT_EQ(Val("SELECT table_id FROM P_TableReserved WHERE booking_id=32").toInt(), kT3);
        EXPECT_EQ(Val("SELECT table_id FROM P_TableReserved WHERE booking_id=31").toInt(), kT10);
    }
    Language(0);
}

} // namespace
