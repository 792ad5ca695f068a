// The host stand's small dialogs without their screens: reserved-table change, booking
// picker, hold time, block times, time pad, meal-period picker and ticket details.
#include "HostStandFixture.h"
#include "core/LangText.h"
#include "hoststand/BlockTimeCriteriaLogic.h"
#include "hoststand/ChangeResvTableLogic.h"
#include "hoststand/EnterTimeLogic.h"
#include "hoststand/HoldTimeLogic.h"
#include "hoststand/SelectPeriodLogic.h"
#include "hoststand/SelectResvRecordLogic.h"
#include "hoststand/TicketInfoLogic.h"

using namespace qv::hoststand;
using namespace hoststandtest;

namespace {

// ---- reserved-table change ----

class ChangeTable : public HostStandTest {
protected:
    void SetUp() override
    {
        HostStandTest::SetUp();
        // Both parties at T1; the member's booking also holds T2.
        AddBooking(Bk(11)
                       .At(QTime(12, 0))
                       .Tables({kT1, kT2})
                       .Status("ARRIVED")
                       .Handle("ARRIVED")
                       .Arrival(QDateTime(now.date(), QTime(12, 5)))
                       .Covers(2));
        // The table row is SEATED while the booking itself stays ARRIVED, so the two states differ
        // for this party.
        AddBooking(Bk(12)
                       .At(QTime(12, 0))
                       .Cust(1)
                       .Tables({kT1})
                       .Status("SEATED")
                       .Handle("ARRIVED")
                       .Arrival(QDateTime(now.date(), QTime(12, 10)))
                       .Covers(3));
        // The source starts out seated, so a test can tell a freed table, whose status becomes
        // null, from one left alone.
        Exec("UPDATE P_Tables SET TableStatus='SEATED' WHERE id=1");
        // Stands in for the table picker: it notes what it was asked, then answers with the oldest
        // queued pick. With none queued it returns false, which the logic takes as a cancelled
        // picker.
        qv::hoststand::hooks().SelectTable.Install([this](long venue, long period, const QString& exclude, long& t, long& v) {
            asked.push_back({venue, period, exclude});
            if (picks.empty()) return false;
            t = picks.front().first;
            v = picks.front().second;
            picks.pop_front();
            return true;
        });
        // Comes last because the parties must already be in the database when the source list is
        // read.
        logic.Open(kMain, kLunch, now.date(), kT1);
    }
    // Queue the pick before calling ChooseTable; each call to the picker uses up one.
    void Pick(long table, long venue = kMain) { picks.push_back({table, venue}); }
    long TableOf(long trId) { return static_cast<long>(Val("SELECT table_id FROM P_TableReserved WHERE id=?", {trId}).toInt()); }

    struct Asked {
        long venue, period;
        QString exclude;
    };
    std::vector<Asked> asked;
    std::deque<std::pair<long, long>> picks;
    // The lambda reads now at each call, so a later SetNow reaches the logic as well.
    ChangeResvTableLogic logic{[this] { return now; }};
};

TEST_F(ChangeTable, ListsThePartiesAtTheSourceTable)
{
    ASSERT_EQ(logic.SourceRows().size(), 2u);
    // Until a target is chosen, its name is a caption rather than a table.
    EXPECT_EQ(logic.TargetTableName(), bas_common::GetLangText(4156));
    const QStringList member = logic.SourceRows()[0].description.split(u'\n');
    ASSERT_EQ(member.size(), 6);
    EXPECT_EQ(member[0], bas_common::GetLangText(12006) + QStringLiteral(" : 11"));
    // The name line is made of title and first name, with the customer type in brackets; the last
    // name Lee does not appear.
    EXPECT_EQ(member[1], bas_common::GetLangText(3201) + QStringLiteral(": Ms Ann(") + bas_common::GetLangText(3484) + u')');
    EXPECT_EQ(member[2], bas_common::GetLangText(240) + QStringLiteral(": M100"));
    EXPECT_EQ(member[3], bas_common::GetLangText(3200) + QStringLiteral(": 12:05 PM"));
    // Arrived 12:05, and the clock stands at 12:30: 25 minutes.
    EXPECT_EQ(member[5], bas_common::GetLangText(12005) + QStringLiteral(": 25 ") + bas_common::GetLangText(12002));
    // The non-member's description is one line shorter than the member's.
    EXPECT_EQ(logic.SourceRows()[1].description.split(u'\n').size(), 5);
}

// The booking already holds the target table: its row there takes the covers; the source,
// left empty, is freed and the target seated.
TEST_F(ChangeTable, MovedRowsAreMergedIntoTheBookingsTargetRow)
{
    Pick(kT2);
    // The argument picks the side: 1 asks for the target table, 0 for the source.
    ASSERT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Chosen);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].venue, kMain);
    ASSERT_EQ(logic.TargetRows().size(), 1u); // booking 11's row on T2
    // The index refers to the source list as it stands now. Booking 11 leaves it here, so booking
    // 12 moves up and the next Move(0) takes that one.
    EXPECT_TRUE(logic.Move(0));
    // With a move pending the tables can no longer be changed, as the lists belong to the pair
    // chosen.
    EXPECT_FALSE(logic.CanChooseTables());
    EXPECT_TRUE(logic.Move(0));
    EXPECT_TRUE(logic.SourceRows().empty());
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::Done);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=11").toInt(), 1);
    // Booking 11 had 2 covers on T1 and 2 on T2, so the surviving row holds 4.
    EXPECT_EQ(Val("SELECT covers FROM P_TableReserved WHERE booking_id=11 AND table_id=2").toInt(), 4);
    EXPECT_EQ(Val("SELECT table_id FROM P_TableReserved WHERE booking_id=12").toInt(), kT2);
    // Booking 12 had no row on T2, so its own row changes table and keeps its status.
    EXPECT_EQ(Status(12, kT2), QStringLiteral("SEATED"));
    EXPECT_EQ(Val("SELECT TableStatus FROM P_Tables WHERE id=2").toString(), QStringLiteral("SEATED"));
    // Null is the state of a free table.
    EXPECT_TRUE(Val("SELECT TableStatus FROM P_Tables WHERE id=1").isNull());
}

// Only booking 12 moves. Booking 11 still sits at T1, so the source must stay seated while the
// target becomes seated too.
TEST_F(ChangeTable, OneOfTwoMovedLeavesTheSourceAsItIs)
{
    Pick(kT3);
    ASSERT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Chosen);
    EXPECT_TRUE(logic.Move(1));
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::Done);
    EXPECT_EQ(Val("SELECT table_id FROM P_TableReserved WHERE booking_id=12").toInt(), kT3);
    EXPECT_EQ(Val("SELECT TableStatus FROM P_Tables WHERE id=1").toString(), QStringLiteral("SEATED"));
    EXPECT_EQ(Val("SELECT TableStatus FROM P_Tables WHERE id=3").toString(), QStringLiteral("SEATED"));
}

// A source with an open check is not freed, and a target with one is not turned back to seated.
TEST_F(ChangeTable, TablesWithAnOpenCheckKeepTheirState)
{
    AddCheck(501, kT1, now);
    AddCheck(502, kT3, now);
    // Both tables start as ORDERED, a state the save would otherwise replace: without the checks
    // T1 would end as null and T3 as SEATED.
    Exec("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id IN (1,3)");
    Pick(kT3);
    ASSERT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Chosen);
    EXPECT_TRUE(logic.Move(0));
    EXPECT_TRUE(logic.Move(0));
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::Done);
    EXPECT_EQ(Val("SELECT TableStatus FROM P_Tables WHERE id=1").toString(), QStringLiteral("ORDERED"));
    EXPECT_EQ(Val("SELECT TableStatus FROM P_Tables WHERE id=3").toString(), QStringLiteral("ORDERED"));
}

TEST_F(ChangeTable, FailedSaveWritesNothing)
{
    Pick(kT3);
    ASSERT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Chosen);
    EXPECT_TRUE(logic.Move(0));
    EXPECT_TRUE(logic.Move(0));
    // Makes every update of P_Tables fail, so the save breaks at the table status. Both party rows
    // must still be at T1 afterwards: row moves and table states are saved together or not at all.
    Exec("CREATE TEMP TRIGGER fail_seat BEFORE UPDATE ON P_Tables BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::Failed);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=1").toInt(), 2);
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=3").toInt(), 0);
}

// A party another workstation moved or released meanwhile: nothing written, both lists read again.
TEST_F(ChangeTable, PartyChangedElsewhereIsCaught)
{
    Pick(kT3);
    ASSERT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Chosen);
    EXPECT_TRUE(logic.Move(0));
    EXPECT_TRUE(logic.Move(0));
    // Changes the row behind the logic's back, after it was read and moved on screen but before
    // OK.
    Exec("UPDATE P_TableReserved SET ReserveStatus='SET' WHERE booking_id=12");
    user.shown.clear();
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::Changed);
    EXPECT_TRUE(Shown(12001));
    // Booking 11 was unchanged, yet it is not moved either: one stale party stops the whole save.
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=1").toInt(), 2);
    // Booking 12 is back to SET and no longer counts as a party at the table, so only booking 11
    // is listed.
    EXPECT_EQ(logic.SourceRows().size(), 1u);
    EXPECT_TRUE(logic.TargetRows().empty());
    // The pending moves were dropped with the reload, so the tables can be chosen afresh.
    EXPECT_TRUE(logic.CanChooseTables());
}

// The target was free when chosen, and another workstation seated a party at it before OK: the
// moved party is not put at that party's table.
TEST_F(ChangeTable, ATargetTakenMeanwhileIsCaught)
{
    Pick(kT3);
    ASSERT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Chosen);
    ASSERT_TRUE(logic.TargetRows().empty());
    EXPECT_TRUE(logic.Move(1));
    // A walk-in arrives at T3 after its list was read as empty; neither the moved party nor the
    // source has changed, so only a fresh look at the target can reveal it.
    AddBooking(Bk(13).Tables({kT3}).Status(QStringLiteral("ARRIVED")).Handle(QStringLiteral("ARRIVED")).Arrival(now).Cust(2));
    user.shown.clear();
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::Changed);
    EXPECT_TRUE(Shown(12001));
    EXPECT_EQ(Val("SELECT table_id FROM P_TableReserved WHERE booking_id=12").toInt(), kT1);
    // After the reload the target shows the walk-in, and booking 12 is back in the source list
    // beside booking 11.
    EXPECT_EQ(logic.TargetRows().size(), 1u);
    EXPECT_EQ(logic.SourceRows().size(), 2u);
}

TEST_F(ChangeTable, RefusalsAndCancels)
{
    // Move and OK without a target.
    user.shown.clear();
    EXPECT_FALSE(logic.Move(0));
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::NoTarget);
    // One count covers both refusals above: Move and Confirm together show two messages.
    EXPECT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(Shown(4354));
    // The source as target is refused; a cancelled picker changes nothing.
    Pick(kT1);
    EXPECT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::SameTable);
    EXPECT_TRUE(Shown(3282));
    // The refused pick was used up by the call before, so the queue is empty and the picker
    // reports a cancel.
    EXPECT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Cancelled);
    EXPECT_EQ(logic.TargetTableId(), 0);
    // The target picker leaves out the tables not available; the source picker nothing.
    Exec("INSERT INTO P_BlockedServiceTableDate (id,calendar_date,service_item_id,table_id,Status) VALUES "
         "(1,'2026-03-04 00:00:00',NULL,4,1)");
    Exec("UPDATE P_MealPeriodItem SET duration=90");
    Pick(kT2);
    ASSERT_EQ(logic.ChooseTable(1), ChangeResvTableLogic::Choice::Chosen);
    // 4 is the id of the table named "10". The list is split at its commas so that an id such as
    // 14 could not pass for it.
    EXPECT_TRUE(asked.back().exclude.split(u',').contains(QStringLiteral("4")));
    Pick(kT3);
    ASSERT_EQ(logic.ChooseTable(0), ChangeResvTableLogic::Choice::Chosen);
    EXPECT_TRUE(asked.back().exclude.isEmpty());
    // The new source T3 has no party; the source list follows the table just chosen.
    EXPECT_TRUE(logic.SourceRows().empty());
    // OK with a target and no move writes nothing.
    EXPECT_EQ(logic.Confirm(), ChangeResvTableLogic::Saved::Done);
    // The parties of the first source, T1, are where they were.
    EXPECT_EQ(Val("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=1").toInt(), 2);
}

// ---- booking picker ----

TEST_F(HostStandTest, BookingPickerListsArrivedOrSeatedParties)
{
    // These bookings keep the default SET as their own state and differ only in their table rows,
    // so the list has to go by the status of the table row.
    AddBooking(Bk(11).Tables({kT1}).Status("ARRIVED").Arrival(QDateTime(now.date(), QTime(12, 5))).Covers(4));
    AddBooking(Bk(12).Cust(1).Tables({kT1}).Status("SEATED").Arrival(now));
    AddBooking(Bk(13).Cust(2).Tables({kT1}).Status("ARRIVED").Arrival(now));
    AddBooking(Bk(14).Tables({kT1}).Status("SET"));
    SelectResvRecordLogic picker;
    ASSERT_TRUE(picker.Load(kT1, SelectResvRecordLogic::kArrivedOrSeated));
    // Booking 14 is still SET at the table and is left out.
    ASSERT_EQ(picker.Entries().size(), 3u);
    EXPECT_EQ(picker.Entries()[0].custName, QStringLiteral("Ann"));
    EXPECT_EQ(picker.Entries()[0].covers, QStringLiteral("4"));
    EXPECT_EQ(picker.Entries()[0].arrivalTime, QStringLiteral("12:05 PM"));
    EXPECT_EQ(picker.Entries()[0].status, bas_common::GetLangText(12008));
    EXPECT_EQ(picker.Entries()[1].custName, QStringLiteral("Bob"));
    EXPECT_EQ(picker.Entries()[1].status, bas_common::GetLangText(12009));
    // A walk-in has no customer name to show, so a fixed caption takes its place.
    EXPECT_EQ(picker.Entries()[2].custName, qv::g().gLangCap3441);
    ASSERT_TRUE(picker.Load(kT1, SelectResvRecordLogic::kArrivedOnly));
    std::vector<long> ids;
    for (const auto& e : picker.Entries()) ids.push_back(e.bookingId);
    // Booking 12 is seated and drops out of the narrower list.
    EXPECT_EQ(ids, (std::vector<long>{11, 13}));
    // A table without parties is no failure: Load still returns true and the list is empty.
    ASSERT_TRUE(picker.Load(kT3, SelectResvRecordLogic::kArrivedOrSeated));
    EXPECT_TRUE(picker.Entries().empty());
}

// ---- hold time ----

TEST(HoldTime, MinutesFromTheDatabaseClock)
{
    QDateTime now(QDate(2026, 3, 4), QTime(13, 10));
    // The clock is captured by reference, so assigning now below moves the time the logic sees.
    HoldTimeLogic hold([&] { return now; });
    hold.Load();
    // Loading proposes one minute from now, 13:10 + 1.
    EXPECT_EQ(hold.UntilText(), QStringLiteral("13:11"));
    // A preset only sets the time; OK confirms it.
    EXPECT_FALSE(hold.Preset(30));
    EXPECT_EQ(hold.UntilText(), QStringLiteral("13:40"));
    EXPECT_EQ(hold.Confirm(), 30);
    // The hour back is caught at one minute after now.
    hold.Load();
    // 13:11 less an hour is 12:11, already past, so the time is set to one minute after now.
    hold.AddHours(-1);
    EXPECT_EQ(hold.UntilText(), QStringLiteral("13:11"));
    // One minute back right after opening is now itself: OK still holds for a minute.
    hold.Load();
    hold.AddMinutes(-1);
    EXPECT_EQ(hold.UntilText(), QStringLiteral("13:10"));
    // 13:10 to 13:10 is zero minutes, which is raised to the least hold of 1.
    EXPECT_EQ(hold.Confirm(), 1);
    // The clock carries seconds: the minute under way is still this minute, not tomorrow's.
    now = QDateTime(QDate(2026, 3, 4), QTime(13, 10, 30));
    hold.Load();
    hold.AddMinutes(-1);
    EXPECT_EQ(hold.UntilText(), QStringLiteral("13:10"));
    // 13:10:00 lies 30 seconds before the clock. Compared with its seconds it would count as
    // passed and roll over to the next day, a hold of nearly 24 hours.
    EXPECT_EQ(hold.Confirm(), 1);
    // A time earlier in the day lies tomorrow.
    now = QDateTime(QDate(2026, 3, 4), QTime(23, 50));
    hold.Load();
    hold.AddMinutes(40);
    EXPECT_EQ(hold.UntilText(), QStringLiteral("00:31"));
    hold.AddMinutes(-1);
    // Loaded at 23:51, plus 40 and less 1 gives 00:30: 10 minutes to midnight and 30 after it.
    EXPECT_EQ(hold.Confirm(), 40);
    // The timer moves a passed until-time on.
    hold.Load();
    // Ten minutes on, it is midnight and the loaded 23:51 has passed, so Tick moves the time to
    // one minute after the new now.
    now = now.addSecs(600);
    hold.Tick();
    EXPECT_EQ(hold.UntilText(), QStringLiteral("00:01"));
    // Until notice and cancel.
    EXPECT_TRUE(hold.Preset(-1));
    EXPECT_EQ(hold.HoldTime(), HoldTimeLogic::kUntilNotice);
    EXPECT_FALSE(hold.Preset(15));
    hold.Cancel();
    // Cancel also discards the until-notice choice made before it.
    EXPECT_EQ(hold.HoldTime(), HoldTimeLogic::kNoChoice);
}

// ---- block criteria ----

TEST(BlockCriteria, TimeListsOfTheWindow)
{
    struct Case {
        QTime from, to;
        int entries;
        const char* first;
        const char* last;
    };
    // The lists run in quarter hours with both ends included: three hours give 3 * 4 + 1 = 13
    // entries, eight give 33 and six give 25.
    const Case cases[] = {
        {QTime(11, 0), QTime(14, 0), 13, "11:00 AM", "02:00 PM"},
        {QTime(18, 0), QTime(2, 0), 33, "06:00 PM", "02:00 AM"},
        {QTime(18, 0), QTime(0, 0), 25, "06:00 PM", "12:00 AM"},
    };
    for (const Case& c : cases) {
        BlockTimeCriteriaLogic b;
        const QDate d(2026, 3, 4);
        // An end that is not later than its start belongs to the next day, which also covers a
        // window closing exactly at midnight.
        b.SetWindow(QDateTime(d, c.from), QDateTime(c.to > c.from ? d : d.addDays(1), c.to));
        const QStringList list = b.TimeList();
        EXPECT_EQ(list.size(), c.entries);
        EXPECT_EQ(list.first(), QString::fromLatin1(c.first));
        EXPECT_EQ(list.last(), QString::fromLatin1(c.last));
    }
    BlockTimeCriteriaLogic b;
    b.SetWindow(QDateTime(QDate(2026, 3, 4), QTime(18, 0)), QDateTime(QDate(2026, 3, 5), QTime(2, 0)));
    const QStringList list = b.TimeList();
    // 23 quarters after 18:00 is 5 h 45 min, so entry 23 is the last before midnight and entry 24
    // is midnight itself.
    EXPECT_EQ(list[23], QStringLiteral("11:45 PM"));
    EXPECT_EQ(list[24], QStringLiteral("12:00 AM"));
}

TEST_F(HostStandTest, BlockCriteriaRangeMustEndAfterItsStart)
{
    BlockTimeCriteriaLogic b;
    const QDateTime from(QDate(2026, 3, 4), QTime(18, 0)), to(QDate(2026, 3, 5), QTime(2, 0));
    b.SetWindow(from, to);
    const QStringList list = b.TimeList();
    // The two list positions play no part in this mode; the window comes back with its real dates.
    EXPECT_TRUE(b.Confirm(BlockTimeCriteriaLogic::kWholePeriod, 0, 0));
    EXPECT_EQ(b.BlockMode(), BlockTimeCriteriaLogic::kWholePeriod);
    EXPECT_EQ(b.BlockFromTime(), from);
    EXPECT_EQ(b.BlockToTime(), to);
    // 11 PM to 1 AM stands after its start in the list.
    EXPECT_TRUE(b.Confirm(BlockTimeCriteriaLogic::kTimeRange, list.indexOf("11:00 PM"), list.indexOf("01:00 AM")));
    // A range comes back as times on 1899-12-30 without their day. As date-times, 01:00 would
    // stand before 23:00, so the order has to be judged by list position: 20 for 11 PM and 28 for
    // 1 AM.
    EXPECT_EQ(b.BlockFromTime(), QDateTime(QDate(1899, 12, 30), QTime(23, 0)));
    EXPECT_EQ(b.BlockToTime(), QDateTime(QDate(1899, 12, 30), QTime(1, 0)));
    user.shown.clear();
    EXPECT_FALSE(b.Confirm(BlockTimeCriteriaLogic::kTimeRange, list.indexOf("01:00 AM"), list.indexOf("11:00 PM")));
    EXPECT_TRUE(Shown(4304));
    // Equal positions make an empty range and are refused as well.
    EXPECT_FALSE(b.Confirm(BlockTimeCriteriaLogic::kTimeRange, 3, 3));
    // The lists stay those of the window given, whatever a refused choice left in the times.
    EXPECT_TRUE(b.Confirm(BlockTimeCriteriaLogic::kTimeRange, list.indexOf("07:00 PM"), list.indexOf("08:00 PM")));
    EXPECT_EQ(b.BlockToTime().time(), QTime(20, 0));
}

// A Chinese screen lists its times with 上午/下午, and a range chosen from them is the same range.
TEST_F(HostStandTest, BlockCriteriaChineseTimesReadBackAsTheirTimes)
{
    // The language is global state, so it is kept here and put back on the last line. The checks
    // between are EXPECTs, which do not leave the test early, so that line is reached even when
    // one fails.
    const long lang = qv::g().gLangIndex;
    qv::g().gLangIndex = 1;
    BlockTimeCriteriaLogic b;
    b.SetWindow(QDateTime(QDate(2026, 3, 4), QTime(18, 0)), QDateTime(QDate(2026, 3, 5), QTime(2, 0)));
    const QStringList list = b.TimeList();
    EXPECT_EQ(list.first(), QStringLiteral("下午 06:00"));
    EXPECT_EQ(list.last(), QStringLiteral("上午 02:00"));
    EXPECT_TRUE(b.Confirm(BlockTimeCriteriaLogic::kTimeRange, list.indexOf(QStringLiteral("下午 11:00")),
                          list.indexOf(QStringLiteral("上午 01:00"))));
    // 下午 has to be read back as the afternoon: 11:00 with it is 23:00, not 11:00.
    EXPECT_EQ(b.BlockFromTime().time(), QTime(23, 0));
    EXPECT_EQ(b.BlockToTime().time(), QTime(1, 0));
    qv::g().gLangIndex = lang;
}

// ---- time pad ----

TEST(EnterTime, HoursKeepAheadOfTheComputerClockMinutesDoNot)
{
    QDateTime db(QDate(2026, 3, 4), QTime(23, 30));
    QDateTime pc(QDate(2026, 3, 5), QTime(0, 5));
    // The first clock supplies the time the pad opens with, the second the limit that hour steps
    // are held to. They differ here by 35 minutes across midnight.
    EnterTimeLogic pad([&] { return db; }, [&] { return pc; });
    pad.Load();
    EXPECT_EQ(pad.TimeText(), QStringLiteral("23:30"));
    pad.AddHours(1);
    EXPECT_EQ(pad.EnterTime(), QTime(0, 30));
    pad.AddHours(-1); // 23:30 is later than 00:05
    EXPECT_EQ(pad.EnterTime(), QTime(23, 30));
    pc = QDateTime(QDate(2026, 3, 4), QTime(23, 0));
    pad.AddHours(-1); // 22:30 is not later than 23:00
    // A time the hour step may not keep becomes one minute after the computer clock, 23:00 + 1.
    EXPECT_EQ(pad.EnterTime(), QTime(23, 1));
    pad.AddMinutes(-5);
    // 23:01 less 5 is before the computer clock and is still accepted, as minute steps have no
    // such limit.
    EXPECT_EQ(pad.EnterTime(), QTime(22, 56));
}

// The pad has to remember that it has crossed midnight. By time of day alone 00:30 would look
// earlier than 23:30 and be pulled back to 23:31.
TEST(EnterTime, AnHourPastMidnightStaysAheadOfTheSameEveningClock)
{
    const QDateTime clock(QDate(2026, 3, 4), QTime(23, 30));
    EnterTimeLogic pad([&] { return clock; }, [&] { return clock; });
    pad.Load();
    pad.AddHours(1);
    EXPECT_EQ(pad.EnterTime(), QTime(0, 30));
    pad.AddHours(1);
    EXPECT_EQ(pad.EnterTime(), QTime(1, 30));
    pad.AddHours(-2); // back to 23:30 of the evening, not later than the clock
    // 01:30 less two hours is 23:30, equal to the clock; equal is not later, so one minute is
    // added.
    EXPECT_EQ(pad.EnterTime(), QTime(23, 31));
    // 23:31 plus 29 lands exactly on 00:00, so here it is the minute steps that cross midnight,
    // and the hour step back must return to the evening.
    pad.AddMinutes(29);
    pad.AddMinutes(1); // 00:01 of the next day
    pad.AddHours(-1);  // 23:01 of the evening
    EXPECT_EQ(pad.EnterTime(), QTime(23, 31));
}

// ---- meal-period picker ----

TEST_F(HostStandTest, PeriodPickerButtonsPagesAndLayout)
{
    SelectPeriodLogic p;
    ASSERT_TRUE(p.Load(true));
    // Load(true) puts one extra entry with id 0 ahead of the two meal periods; Load(false) below
    // leaves it out.
    ASSERT_EQ(p.Entries().size(), 3u);
    EXPECT_EQ(p.Entries()[0].id, 0);
    EXPECT_EQ(p.Entries()[0].caption, QStringLiteral("<< ") + bas_common::GetLangText(4388) + QStringLiteral(" >>"));
    EXPECT_EQ(p.Entries()[1].caption, QStringLiteral("Daily - Lunch"));
    EXPECT_EQ(p.Prompt(), bas_common::GetLangText(3817));
    // An inactive meal period gets no button; seventeen active ones go on two pages.
    Exec("UPDATE P_MealPeriodItem SET rec_status='I' WHERE Service_Item_Id=2");
    // Periods 3 to 18 are 16, and with lunch that makes 17 active ones.
    for (int i = 3; i <= 18; ++i) AddPeriod(i, qPrintable(QStringLiteral("P%1").arg(i)), "05:00 PM", "06:00 PM", false);
    ASSERT_TRUE(p.Load(false));
    ASSERT_EQ(p.Entries().size(), 17u);
    // A page holds 16 buttons, so the seventeenth needs a second page.
    EXPECT_EQ(p.Pager().PageCount(), 2);
    // Positions count within the current page. Lunch is at 0 and P3 at 1, so position 15 is P17.
    EXPECT_EQ(p.EntryAt(15)->caption, QStringLiteral("Daily - P17"));
    p.NextPage();
    EXPECT_EQ(p.EntryAt(0)->caption, QStringLiteral("Daily - P18"));
    // A position past the last entry gives a null pointer, so callers must test it before use.
    EXPECT_EQ(p.EntryAt(1), nullptr);
    // Four to a row: the fifth starts the second row.
    const auto slot = SelectPeriodLogic::Layout(4);
    EXPECT_EQ(slot.left, 550);
    EXPECT_EQ(slot.top, 2255);
    // The last slot of the first row: 550 + 3 * 1805 = 5965.
    EXPECT_EQ(SelectPeriodLogic::Layout(3).left, 5965);
    // Slot 15 is in the fourth row, two rows below slot 4: 2255 + 2 * 1415 = 5085.
    EXPECT_EQ(SelectPeriodLogic::Layout(15).top, 5085);
    // Nothing to choose.
    Exec("UPDATE P_MealPeriodItem SET rec_status='I'");
    // Having no active period is not a failure of Load; only the prompt changes.
    ASSERT_TRUE(p.Load(false));
    EXPECT_EQ(p.Prompt(), bas_common::GetLangText(4019));
}

// ---- ticket details ----

TEST_F(HostStandTest, TicketDetails)
{
    // The three tickets differ where the reading branches: a member with all fields, a walk-in
    // with a stored name and phone, and a member whose id 999 has no customer row.
    Exec("INSERT INTO P_WaitingList (id,QueueSequence,service_item_id,Covers,ReserveCustomerType,Cust_id,Cust_Name,"
         "Contact_Phone1,EstimateWait,VenueId,isSmoke,RecCreationDate) VALUES "
         "(1,7,1,4,0,100,'Ann','555-1',0,2,-1,'2026-03-04 12:00:00'),"
         "(2,8,1,2,2,NULL,'Somebody','555-2',25,0,0,NULL),"
         "(3,9,1,2,0,999,'Gone',NULL,NULL,NULL,0,NULL)");
    const TicketInfo member = ReadTicketInfo(1);
    ASSERT_TRUE(member.found);
    EXPECT_EQ(member.ticketNumber, QStringLiteral("7"));
    EXPECT_EQ(member.mealPeriod, QStringLiteral("Daily - Lunch"));
    // A stored wait of 0 is shown as a caption, 25 as its number, and a null as nothing.
    EXPECT_EQ(member.estimateWait, bas_common::GetLangText(12010));
    EXPECT_EQ(member.membershipNo, QStringLiteral("M100"));
    EXPECT_EQ(member.venueName, QStringLiteral("Terrace"));
    // The flag is stored as -1 and counts as set.
    EXPECT_EQ(member.smoke, qv::g().gLangCap341);
    EXPECT_EQ(member.customerType, bas_common::GetLangText(3484));
    EXPECT_EQ(member.createDate, QStringLiteral("2026/03/04 12:00 PM"));
    EXPECT_FALSE(member.showShareTable);
    const TicketInfo walkin = ReadTicketInfo(2);
    EXPECT_EQ(walkin.estimateWait, QStringLiteral("25"));
    // The row does hold "Somebody" and a phone number, but for a walk-in they are not passed on.
    EXPECT_TRUE(walkin.custName.isEmpty() && walkin.phone1.isEmpty() && walkin.membershipNo.isEmpty());
    // Venue id 0 matches no venue, so the name stays empty.
    EXPECT_TRUE(walkin.venueName.isEmpty());
    EXPECT_EQ(walkin.customerType, qv::g().gLangCap3441);
    const TicketInfo gone = ReadTicketInfo(3);
    // The missing customer leaves the membership number empty instead of making the read fail.
    EXPECT_TRUE(gone.membershipNo.isEmpty());
    EXPECT_TRUE(gone.estimateWait.isEmpty());
    // An unknown ticket id is reported through found, so callers must check it before using the
    // other fields.
    EXPECT_FALSE(ReadTicketInfo(42).found);
}

} // namespace
