// The table screen's rules without the screen: meal period, venue and plan shown, the picture,
// the refresh and its failures, the selection, the chooser lists, the per-user settings and
// the refresh timer's guard.
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Screens.h"
#include "core/Settings.h"
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/TableLayoutLogic.h"

#include <QDir>
#include <QFile>

using namespace qv::floorplan;
using namespace floorplantest;

namespace {

// Drives TableLayoutLogic with no window behind it, on the fixture's restaurant database and with
// the user's answers queued in advance. The usual path is a request, then InitService and
// InitVenue to settle period and venue, then LoadFloorPlan, then RefreshModel, after which tables,
// counters and selection are read back. Between these steps the tests change rows with Exec, as
// another workstation would, and set the shared globals of qv::g() before the logic that reads
// them. The last test needs none of this and steps the small gate that holds back timed refreshes.
class LayoutLogic : public FloorPlanTest {};

TEST_F(LayoutLogic, MealPeriodShownFollowsTheCallerTheCurrentOneOrTheFirst)
{
    // Lunch is made current so that the two fallbacks can be told apart: 0 gives the current
    // period, at index 1, while the unknown 77 gives dinner, the first in name order, and not
    // lunch.
    qv::g().gCurrentPeriodId = kLunch;
    struct Case {
        long asked;
        long shown;
        int index; // in name order: Daily - Dinner, Daily - Lunch
    } cases[] = {{kDinner, kDinner, 0}, {0, kLunch, 1}, {77, kDinner, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        TableLayoutLogic l(Request(kModeDineIn, c.asked));
        ASSERT_TRUE(l.InitService());
        ASSERT_EQ(l.MealPeriods().size(), 2u);
        EXPECT_EQ(l.MealPeriods()[0].desc, QStringLiteral("Daily - Dinner"));
        // A meal period the list does not hold becomes the entry shown, for plan and counters too.
        EXPECT_EQ(l.Request().ServiceItemId, c.shown);
        EXPECT_EQ(l.SelectedMealPeriod(), c.index);
    }
    // With no current period to fall back on, a request for 0 ends at the first entry as well.
    qv::g().gCurrentPeriodId = 0;
    TableLayoutLogic first(Request(kModeDineIn, 0));
    ASSERT_TRUE(first.InitService());
    EXPECT_EQ(first.Request().ServiceItemId, kDinner);

    // With no period row left to list there is nothing to fall back on, so InitService returns
    // false and reports message 3050.
    Exec("UPDATE P_MealPeriodItem SET rec_status='I'");
    TableLayoutLogic none(Request());
    EXPECT_FALSE(none.InitService());
    EXPECT_TRUE(Shown(3050));
}

TEST_F(LayoutLogic, VenueShownFollowsTheCallerTheDefaultOrTheFirst)
{
    // The request names venue 0, so the default venue decides. The terrace is not the first venue,
    // which tells the default apart from the fallback tested next.
    qv::g().gDefaultVenueId = kTerrace;
    TableLayoutLogic byDefault(Request(kModeDineIn, kDinner, 0));
    ASSERT_TRUE(byDefault.InitVenue());
    EXPECT_EQ(byDefault.Request().VenueID, kTerrace);
    EXPECT_EQ(byDefault.VenueName(), QStringLiteral("Terrace"));
    qv::g().gDefaultVenueId = 0;
    TableLayoutLogic first(Request(kModeDineIn, kDinner, 0));
    ASSERT_TRUE(first.InitVenue());
    EXPECT_EQ(first.Request().VenueID, kHall);
    Exec("UPDATE P_Venue SET rec_status='I'");
    TableLayoutLogic none(Request());
    EXPECT_FALSE(none.InitVenue());
    EXPECT_TRUE(Shown(4273));
}

TEST_F(LayoutLogic, APlanIsOfferedForLinkingUntilOneIsFoundOrTheOfferDeclined)
{
    // Dinner has no plan linked on the terrace at this point, which is what makes LoadFloorPlan
    // put its question. The answer has to be queued before the call.
    TableLayoutLogic l(Request(kModeDineIn, kDinner, kTerrace));
    ASSERT_TRUE(l.InitService());
    ASSERT_TRUE(l.InitVenue());
    // No: an empty plan.
    user.Answer(qv::vbNo);
    // Declining is no failure: the load returns true, and a plan id of -1 with no tables stands
    // for the empty plan.
    EXPECT_TRUE(l.LoadFloorPlan());
    EXPECT_EQ(l.CurrentFloorPlanId(), -1);
    EXPECT_EQ(l.Model().TableCount(), 0);
    EXPECT_TRUE(Shown(4272));
    // Yes: the link function runs and the plan is looked up again.
    int links = 0;
    // The hook takes the place of the linking step and writes what the second look-up needs: a
    // plan for venue 2, its link to meal period 2 and one table placed on it.
    qv::floorplan::hooks().LinkPeriodFloorPlan.Install([&] {
        ++links;
        Exec("INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId) VALUES (20,'Terrace',2)");
        Exec("INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (3,2,20)");
        AddTable(30, QStringLiteral("P1"), 20, 100, 100, 2, kTerrace);
    });
    user.Answer(qv::vbYes);
    EXPECT_TRUE(l.LoadFloorPlan());
    // One Yes runs the link function once. The new look-up finds plan 20, so the offer is not made
    // again.
    EXPECT_EQ(links, 1);
    EXPECT_EQ(l.CurrentFloorPlanId(), 20);
    EXPECT_EQ(l.Model().TableCount(), 1);
}

TEST_F(LayoutLogic, LinkingFromTheScreenNeedsTheMenuRight)
{
    // Without a login the right is refused (and no other login is given): nothing opens.
    TableLayoutLogic l(Request(kModeDineIn, kDinner, kTerrace));
    ASSERT_TRUE(l.InitService());
    ASSERT_TRUE(l.InitVenue());
    int opened = 0;
    // The hook is not replaced in this test, so an opening would go through the registered screen
    // and raise the count.
    qv::screens().Register(QStringLiteral("LNKPERIOD"), [&] { ++opened; });
    qv::g().gLoginEmployeeId = 0;
    // Yes accepts the offer to link; the No is for the question that follows the refused right.
    user.Answer(qv::vbYes);
    user.Answer(qv::vbNo);
    EXPECT_TRUE(l.LoadFloorPlan());
    EXPECT_EQ(opened, 0);
}

TEST_F(LayoutLogic, PicturePathIsTheCopyInTheDatabaseFolderAndNeverLeavesIt)
{
    const QString folder = dir.path() + QStringLiteral("/db");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The name is built from the plan's id and the bare file name: plan 12 with room.png gives
    // lo_12_room.png. The file does not exist here, so a missing picture alone does not empty the
    // path.
    EXPECT_EQ(PlanPicturePath(folder, 12, QStringLiteral("room.png")), folder + QStringLiteral("/lo_12_room.png"));
    // A slash at the end of the folder is not doubled, and a stored Windows path is cut at its
    // last backslash.
    EXPECT_EQ(PlanPicturePath(folder + u'/', 12, QStringLiteral("C:\\plans\\room.png")),
              folder + QStringLiteral("/lo_12_room.png"));
    EXPECT_EQ(PlanPicturePath(folder, 12, QStringLiteral("../../etc/passwd")), folder + QStringLiteral("/lo_12_passwd"));
    // Names that leave nothing usable after the directory part is dropped, or that are just dots
    // or blanks, give an empty path.
    for (const char* bad : {"", "..", ".", "pics/", "  "})
        EXPECT_EQ(PlanPicturePath(folder, 12, QString::fromLatin1(bad)), QString()) << bad;
    // Without a folder the joined text would begin with a slash and point at the root of the disk,
    // so the result is empty.
    EXPECT_EQ(PlanPicturePath(QString(), 12, QStringLiteral("room.png")), QString());
    // A copy that is a link out of the folder is not read.
    QFile outside(dir.path() + QStringLiteral("/secret.png"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // The link bears exactly the name that is looked for, so the name alone cannot rule it out;
    // where it leads has to be checked.
    ASSERT_TRUE(QFile::link(outside.fileName(), folder + QStringLiteral("/lo_12_sly.png")));
    EXPECT_EQ(PlanPicturePath(folder, 12, QStringLiteral("sly.png")), QString());
}

TEST_F(LayoutLogic, APlanWithoutPictureFitsToItsOwnSize)
{
    // The plan has a size but no picture name, so a scale still taken from the hall's picture
    // would show up in the factor below.
    Exec("INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId, LayoutImageFileName, LayoutImageWidth, LayoutImageHeight)"
         " VALUES (20,'Terrace',2,NULL,18000,9000)");
    Exec("INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (3,2,20)");
    AddTable(30, QStringLiteral("P1"), 20, 2000, 1000, 2, kTerrace);
    TableLayoutLogic l(Request());
    Load(l);
    EXPECT_EQ(l.Picture().path, dir.path() + QStringLiteral("/lo_10_hall.png"));
    // The smaller ratio wins so that both sides fit: 4500/9000 is 0.5 and 4500/6000 is 0.75.
    EXPECT_DOUBLE_EQ(l.ApplyLayoutScale(true, 4500, 4500), 0.5); // the hall's 9000 × 6000
    // Choosing the venue does not replace the plan by itself; LoadFloorPlan has to follow before
    // picture, size and tables are the terrace's.
    l.ChooseVenue(kTerrace);
    ASSERT_TRUE(l.LoadFloorPlan());
    EXPECT_TRUE(l.Picture().fileName.isEmpty());
    EXPECT_DOUBLE_EQ(l.ApplyLayoutScale(true, 4500, 4500), 0.25); // its own 18000 × 9000, not the hall's
    // The table was placed at 2000, and 2000 × 0.25 is 500.
    EXPECT_EQ(l.Tables()[0].PosLeft, 500);
    // Without fit the factor is exactly 1 and the tables stand where they were placed.
    EXPECT_DOUBLE_EQ(l.ApplyLayoutScale(false, 4500, 4500), 1.0);
    // Scaling starts from the placed position, not from the last scaled one; otherwise a factor of
    // 1 would leave the table at 500.
    EXPECT_EQ(l.Tables()[0].PosLeft, 2000);
}

TEST_F(LayoutLogic, RestDayLeavesEveryTableFreeAndWritesNoCounters)
{
    // Table status and booking are both set to SEATED, since a seated booking without the matching
    // table status does not show the table as seated.
    SetTableStatus(1, "SEATED");
    AddBooking(1, 1, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now);
    TableLayoutLogic l(Request());
    Load(l);
    EXPECT_EQ(l.Tables()[0].DisplayState, kStateSeated);
    const QString counters = l.CountersText();
    // The blank after the digit belongs to the match: without it WK:1 would also be found in
    // WK:12.
    EXPECT_TRUE(counters.contains(QStringLiteral("WK:1 ")));
    // The rest flag is kept per weekday, so the test relies on the day shown being a Wednesday.
    Exec("UPDATE P_MealPeriodItem SET wed_rest=-1 WHERE Service_Item_Id=2");
    // Closed is a result of its own, apart from Done and Failed: the table states are reset, while
    // the counters text stays as the last full refresh left it.
    EXPECT_EQ(l.RefreshModel(), TableLayoutLogic::RefreshResult::Closed);
    EXPECT_EQ(l.Tables()[0].DisplayState, kStateAvailable);
    EXPECT_EQ(l.CountersText(), counters);
    // The date-change steps write the counters all the same, every table free.
    EXPECT_TRUE(l.ComputeCounters().contains(QStringLiteral("WK:0 ")));
    EXPECT_TRUE(l.ComputeCounters().contains(QStringLiteral("TT:6 ")));
}

// A failed query is reported once: the refresh stops at the reader whose query failed.
TEST_F(LayoutLogic, AFailedQueryStopsTheRefreshAfterOneReport)
{
    TableLayoutLogic l(Request());
    Load(l);
    Exec("ALTER TABLE P_BlockedServiceTableDate RENAME TO Gone");
    // Messages from the loading are dropped so that the count below belongs to this refresh alone.
    user.shown.clear();
    EXPECT_EQ(l.RefreshModel(), TableLayoutLogic::RefreshResult::Failed);
    EXPECT_EQ(user.shown.size(), 1u);
    Exec("ALTER TABLE Gone RENAME TO P_BlockedServiceTableDate");
    // The failure leaves nothing behind that blocks the next refresh: once the table is back, the
    // same object succeeds without loading the plan again.
    EXPECT_EQ(l.RefreshModel(), TableLayoutLogic::RefreshResult::Done);
}

TEST_F(LayoutLogic, ChosenTablesShowAssignedInTheChooser)
{
    auto r = Request(kModeChooser);
    // The request holds table ids and may have gaps. Ids 3 and 5 stand in slots 2 and 4, and the
    // slot list closes the gap and fills the rest with -1.
    r.arrTablesIDSelected = {3, 0, 5, 0, 0};
    TableLayoutLogic l(r);
    Load(l);
    EXPECT_EQ(l.Tables()[2].DisplayState, kStateAssigned);
    EXPECT_EQ(l.Tables()[4].DisplayState, kStateAssigned);
    EXPECT_EQ(l.Tables()[0].DisplayState, kStateAvailable);
    EXPECT_EQ(l.SelectedTableSlots(), (std::array<int, 5>{2, 4, -1, -1, -1}));
}

TEST_F(LayoutLogic, SelectionIsKeptByTableAcrossReadsAndLostWithTheTable)
{
    TableLayoutLogic l(Request());
    Load(l);
    // SelectTable takes the slot, counted from 0, so slot 3 is table 4.
    ASSERT_TRUE(l.SelectTable(3, true).applied);
    EXPECT_EQ(l.SelectedTableId(), 4);
    // Another workstation places a table before it: the selection follows table 4.
    Exec("UPDATE P_FloorTables SET Id = Id + 100");
    Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (9, 1, 'T9')");
    // Tables are read in the order of their placement Id. Id 1 lies below the shifted ones, so T9
    // takes slot 0 and table 4 moves from slot 3 to slot 4.
    Exec("INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId) VALUES (1, 9, 10)");
    ASSERT_TRUE(l.ReQueryTables());
    EXPECT_EQ(l.CurrentTableIndex(), 4);
    EXPECT_EQ(l.Tables()[l.CurrentTableIndex()].TableId, 4);
    // The table leaves the plan: nothing is selected.
    Exec("DELETE FROM P_FloorTables WHERE Table_Id=4");
    ASSERT_TRUE(l.ReQueryTables());
    // No selection has two marks: -1 for the slot, because 0 is a valid slot, and 0 for the table
    // id.
    EXPECT_EQ(l.CurrentTableIndex(), -1);
    EXPECT_EQ(l.SelectedTableId(), 0);
}

TEST_F(LayoutLogic, SelectionDecidesTheButtonsOfTheMode)
{
    SetTableStatus(2, "REQCHECK");
    // The open check together with REQCHECK puts table 2, in slot 1, in the state of a requested
    // bill, so its request button can be tested in the flipped form that cancels the request.
    AddCheck(1, 2, QStringLiteral("O"), now.addSecs(-600));
    TableLayoutLogic dineIn(Request(kModeDineIn));
    Load(dineIn);
    // A negative index changes nothing.
    EXPECT_FALSE(dineIn.SelectTable(-1, true).applied);
    EXPECT_EQ(dineIn.CurrentTableIndex(), -1);
    auto s = dineIn.SelectTable(1, true);
    EXPECT_TRUE(s.serviceButtons);
    EXPECT_FALSE(s.bookingButtons);
    EXPECT_TRUE(s.service.request);
    EXPECT_TRUE(dineIn.Flip().cancelRequest);
    s = dineIn.SelectTable(0, true);
    // The result also carries the slot selected before, here 1, and the flip follows the newly
    // selected table, which has no request to cancel.
    EXPECT_EQ(s.previous, 1);
    EXPECT_FALSE(dineIn.Flip().cancelRequest);

    // The same table is selected in two other modes, which shows that the mode decides the
    // buttons: none in the status view, the booking ones when changing a status.
    TableLayoutLogic status(Request(kModeStatusView));
    Load(status);
    s = status.SelectTable(1, true);
    EXPECT_FALSE(s.serviceButtons);
    EXPECT_FALSE(s.bookingButtons);
    TableLayoutLogic change(Request(kModeChangeStatus));
    Load(change);
    EXPECT_TRUE(change.SelectTable(1, true).bookingButtons);
}

// Only a user's touch hands a table to the chooser; re-selections after a redraw do not.
TEST_F(LayoutLogic, OnlyATouchTogglesAChooserTable)
{
    TableLayoutLogic chooser(Request(kModeChooser));
    Load(chooser);
    // The second argument tells a touch from a re-selection. Both it and the chooser mode are
    // needed for the toggle.
    EXPECT_TRUE(chooser.SelectTable(2, true).toggle);
    EXPECT_FALSE(chooser.SelectTable(2, false).toggle);
    TableLayoutLogic dineIn(Request(kModeDineIn));
    Load(dineIn);
    EXPECT_FALSE(dineIn.SelectTable(2, true).toggle);
}

TEST_F(LayoutLogic, ChosenTablesListKeepsFiveEntriesAndTheirNames)
{
    TableLayoutLogic l(Request(kModeChooser));
    Load(l);
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"0", "0", "0", "0", "0"}));
    // The second argument is 1 to add and 2 to remove. The ids keep the order of choice, slot 4
    // before slot 1, hence 5 before 2.
    for (int slot : {4, 1}) ASSERT_TRUE(l.UpdateSelectedTables(slot, 1));
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"5", "2", "0", "0", "0"}));
    EXPECT_EQ(l.SelectedTableCount(), 2);
    // The names do not follow the order of choice: T2 comes first although T5 was chosen first.
    EXPECT_EQ(l.SelectedTableName(), QStringLiteral("T2, T5"));
    // Adding a table twice keeps one entry for it in both lists.
    ASSERT_TRUE(l.UpdateSelectedTables(1, 1));
    EXPECT_EQ(l.SelectedTableSlots(), (std::array<int, 5>{4, 1, -1, -1, -1}));
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"5", "2", "0", "0", "0"}));
    // Removing leaves a hole instead of moving the later entries up, so table 2 keeps its second
    // place.
    ASSERT_TRUE(l.UpdateSelectedTables(4, 2));
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"0", "2", "0", "0", "0"}));
    EXPECT_EQ(l.SelectedTableSlots(), (std::array<int, 5>{-1, 1, -1, -1, -1}));
    // New tables fill the holes from the front: 0,2,0,0,0 takes 1 in the first place, then 3, 4
    // and 6 behind the 2.
    for (int slot : {0, 2, 3, 5}) l.UpdateSelectedTables(slot, 1);
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"1", "2", "3", "4", "6"}));
    // Five entries at most: a sixth is not added.
    ASSERT_TRUE(l.UpdateSelectedTables(4, 1));
    EXPECT_EQ(l.SelectedTableCount(), 5);
    EXPECT_EQ(l.Result().TableIdTexts(), (QStringList{"1", "2", "3", "4", "6"}));
    // Removing every table empties the names without a warning.
    user.shown.clear();
    // Each slot is removed twice, and table 5 is not in the list at all, so removing an absent
    // table must be harmless too.
    for (int slot = 0; slot < 6; ++slot)
        for (int k = 0; k < 2; ++k) l.UpdateSelectedTables(slot, 2);
    EXPECT_EQ(l.SelectedTableCount(), 0);
    EXPECT_EQ(l.SelectedTableName(), QString());
    EXPECT_TRUE(user.shown.empty());
    // Outside the chooser nothing is kept.
    TableLayoutLogic dineIn(Request(kModeDineIn));
    Load(dineIn);
    EXPECT_FALSE(dineIn.UpdateSelectedTables(0, 1));
}

TEST_F(LayoutLogic, PerUserSettingsReadBackAndUnreadableOnesGiveTheDefaults)
{
    // The settings can be read and saved without loading a period, venue or plan.
    TableLayoutLogic l(Request());
    EXPECT_EQ(l.StoredLocateMethod(), 0);
    EXPECT_FALSE(l.StoredFitLayout());
    l.SaveSettings(2, true);
    EXPECT_EQ(l.StoredLocateMethod(), 2);
    EXPECT_TRUE(l.StoredFitLayout());
    // The flag is stored as the text True, and this checks the stored form itself, not just that
    // it reads back.
    EXPECT_EQ(
        qv::registry::GetSetting(QStringLiteral("qvane134"), QStringLiteral("frmTableLayout"), QStringLiteral("FIT_LAYOUT")),
        QStringLiteral("True"));
    // A locate method that is no number, negative or too high, such as 9, gives 0. The fit flag
    // accepts true in either case of letters, while yes and 1 count as false.
    struct Case {
        const char* locate;
        const char* fit;
        int method;
        bool fitted;
    } cases[] = {{"3", "False", 3, false}, {"x", "yes", 0, false}, {"9", "1", 0, false}, {"-1", "true", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locate);
        // The values are written past the logic object, which was built before them, so the
        // getters must read the store on each call.
        qv::registry::SaveSetting(QStringLiteral("qvane134"), QStringLiteral("frmTableLayout"), QStringLiteral("LOCATE_TABLE"),
                                  QString::fromLatin1(c.locate));
        qv::registry::SaveSetting(QStringLiteral("qvane134"), QStringLiteral("frmTableLayout"), QStringLiteral("FIT_LAYOUT"),
                                  QString::fromLatin1(c.fit));
        EXPECT_EQ(l.StoredLocateMethod(), c.method);
        EXPECT_EQ(l.StoredFitLayout(), c.fitted);
    }
}

TEST_F(LayoutLogic, WindowCaptionAndDateOfEachMode)
{
    qv::g().gAllowTableSharing = true;
    TableLayoutLogic dineIn(Request(kModeDineIn));
    EXPECT_EQ(dineIn.WindowCaption(), bas_common::GetLangText(4359) + u'-' + bas_common::GetLangText(3018));
    EXPECT_EQ(dineIn.InitialDate(), bas_common::GetAccountDate());
    auto r = Request(kModeChooser);
    r.ReservationTime = QDateTime(QDate(2026, 3, 9), QTime(19, 30));
    r.CalendarDate = QDate(2026, 3, 9);
    TableLayoutLogic chooser(r);
    // The caption shows the reservation's time on a twelve-hour clock, so 19:30 becomes 07:30 PM,
    // followed by the date.
    EXPECT_EQ(chooser.WindowCaption(), bas_common::GetLangText(3019) + QStringLiteral(" - 07:30 PM(2026/03/09)"));
    EXPECT_EQ(chooser.InitialDate(), QDate(2026, 3, 9));
    // A walk-in is seated now, so the account date takes the place of the calendar date still set
    // in the request.
    r.IsWalkin = true;
    EXPECT_EQ(TableLayoutLogic(r).InitialDate(), bas_common::GetAccountDate());
    r = Request(kModeStatusView);
    r.CalendarDate = QDate(2026, 3, 12);
    EXPECT_EQ(TableLayoutLogic(r).InitialDate(), QDate(2026, 3, 12));
}

TEST_F(LayoutLogic, RefreshTimerWaitsForWorkAndForTheScreen)
{
    RefreshGate gate;
    // True tells the caller to refresh at once, and nothing is left due.
    EXPECT_TRUE(gate.TimerFired(true));
    EXPECT_FALSE(gate.Due());
    {
        // The gate counts as busy for as long as this object lives, so the closing brace ends the
        // work. A timer that fires meanwhile is refused but remembered as due.
        RefreshGate::Work work(gate);
        EXPECT_FALSE(gate.TimerFired(true));
        EXPECT_TRUE(gate.Due());
        EXPECT_FALSE(gate.TakeDue(true)); // not while the work runs
    }
    EXPECT_FALSE(gate.TakeDue(false)); // not while a dialog covers the screen
    // Taking the due refresh clears it, so one that was held back runs once.
    EXPECT_TRUE(gate.TakeDue(true));
    EXPECT_FALSE(gate.Due());
    // A timer that fires while the screen is covered is remembered in the same way, with no work
    // running, and is handed out once the screen is free.
    EXPECT_FALSE(gate.TimerFired(false));
    EXPECT_TRUE(gate.TakeDue(true));
}

} // namespace
