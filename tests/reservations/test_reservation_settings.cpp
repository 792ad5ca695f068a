// The smaller screens of the reservations: expected durations, the column chooser, the optional
// booking fields, a booking's checks and payments, and the main menu's check-information routine.
#include "ReservationsFixture.h"
#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"
#include "reservations/DispColBkMgtLogic.h"
#include "reservations/OptionShowFieldResvLogic.h"
#include "reservations/ReservationInfoLogic.h"
#include "reservations/SetExpDurationLogic.h"

using namespace qv::reservations;
using namespace restest;

namespace {

// Shared base for the duration, column chooser and optional field tests; Stay gives the statistics
// something to average.
class Settings : public ReservationsTest {
protected:
    // Adds one arrived booking for the period. COALESCE makes the first id 1 when the table is
    // empty, and a null departure pointer is stored as SQL NULL, which stands for a party with no
    // recorded departure.
    void Stay(long period, int covers, const char* arrival, const char* departure)
    {
        Exec(
            QStringLiteral("INSERT INTO P_Reservation (booking_id, calendar_date, service_item_id, ReservedCovers, "
                           "arrival_time, departure_time, handle_status) VALUES "
                           "((SELECT COALESCE(MAX(booking_id),0)+1 FROM P_Reservation),'2024-05-01 00:00:00',?,?,?,?,'ARRIVED')"),
            {period, covers, QString::fromLatin1(arrival),
             departure ? qv::Value(QString::fromLatin1(departure)) : qv::Value::null()});
    }
};

// ---- expected durations ----

TEST_F(Settings, StatisticsMinutesRoundDownToQuarters)
{
    struct Case {
        double average;
        std::optional<int> minutes;
    };
    // An average is cut down to whole quarters of an hour: 44 holds two of them and gives 30.
    // Below one quarter there is no value at all, not zero. 1500 is itself a multiple of 15, so
    // getting 1440 shows the upper limit of one day and not the rounding.
    for (const Case& c : std::vector<Case>{{44, 30}, {46, 45}, {14, std::nullopt}, {15, 15}, {1500, 1440}, {0, std::nullopt}})
        EXPECT_EQ(SetExpDurationLogic::StatMinutes(c.average), c.minutes) << c.average;
}

TEST_F(Settings, DurationsGridStatisticsAndSave)
{
    Exec(QStringLiteral("INSERT INTO P_MealPeriodDuration (id, service_item_id, Covers, ExpectedDuration) VALUES (1,?,2,120)"),
         {kDinner});
    SetExpDurationLogic l;
    ASSERT_TRUE(l.Load());
    ASSERT_EQ(l.rows.size(), 3u);
    // An unknown period gives -1, so the assertion on the next line has to stop the test before
    // the result is used as an index.
    const int dinner = l.FindServiceRow(kDinner);
    ASSERT_GE(dinner, 0);
    // The minutes are indexed by covers less one: index 0 is one cover, index 1 is two.
    EXPECT_EQ(l.rows[dinner].minutes[0], 90);
    EXPECT_EQ(l.rows[dinner].minutes[1], 120); // the saved one over the default
    EXPECT_EQ(l.FindServiceRow(999), -1);

    // 44 minutes for one cover, 46 for four, 14 (skipped) for two; 12, 15 and 20 covers in one
    // cell; a stay without departure and one with no cover count for nothing.
    Stay(kDinner, 1, "2024-05-01 19:00:00", "2024-05-01 19:44:00");
    Stay(kDinner, 4, "2024-05-01 19:00:00", "2024-05-01 19:46:00");
    Stay(kDinner, 2, "2024-05-01 19:00:00", "2024-05-01 19:14:00");
    // This stay lasts 25 hours, or 1500 minutes, so it tests the one-day limit as well as the
    // shared cell for large parties.
    Stay(kDinner, 15, "2024-05-01 19:00:00", "2024-05-02 20:00:00");
    Stay(kDinner, 3, "2024-05-01 19:00:00", nullptr);
    Stay(kDinner, 0, "2024-05-01 19:00:00", "2024-05-01 21:00:00");
    // No row of the grid belongs to period 999, so this stay must be passed over without
    // disturbing the others.
    Stay(999, 1, "2024-05-01 19:00:00", "2024-05-01 21:00:00");
    ASSERT_TRUE(l.CalWithStatistics());
    const auto& row = l.rows[dinner];
    EXPECT_EQ(row.minutes[0], 30);
    EXPECT_TRUE(row.modified[0]);
    EXPECT_EQ(row.minutes[3], 45);
    // The 14-minute average gives no value, so the saved 120 stays and the cell is not marked for
    // saving.
    EXPECT_EQ(row.minutes[1], 120);
    EXPECT_FALSE(row.modified[1]);
    // Index 11 is the cell for 12 covers, and the party of 15 is counted there.
    EXPECT_EQ(row.minutes[11], 1440);
    EXPECT_FALSE(row.modified[2]);
    EXPECT_FALSE(l.edited); // statistics alone do not ask on Cancel

    ASSERT_TRUE(l.SaveDB());
    EXPECT_EQ(
        One(QStringLiteral("SELECT ExpectedDuration FROM P_MealPeriodDuration WHERE service_item_id=? AND Covers=1"), {kDinner})
            .toInt(),
        30);
    // The row that was there for two covers plus new ones for 1, 4 and 12 covers make four. Cells
    // that still hold an unmarked default are not written.
    EXPECT_EQ(Count(QStringLiteral("P_MealPeriodDuration")), 4);

    // An up-down step on the saved cell updates its row; a failing write keeps every cell unsaved.
    SetExpDurationLogic again;
    ASSERT_TRUE(again.Load());
    again.SetCell(dinner, 2, 135);
    // This cell has no row in the table yet, so saving it needs an INSERT, the statement refused
    // below.
    again.SetCell(dinner, 5, 60);
    EXPECT_TRUE(again.edited);
    // Updates are still allowed, so the change to the saved cell could go through by itself.
    // Reading 120 afterwards shows that the whole save is dropped when one write fails, whichever
    // comes first.
    Refuse("INSERT", "P_MealPeriodDuration");
    EXPECT_FALSE(again.SaveDB());
    EXPECT_EQ(
        One(QStringLiteral("SELECT ExpectedDuration FROM P_MealPeriodDuration WHERE service_item_id=? AND Covers=2"), {kDinner})
            .toInt(),
        120);
}

TEST_F(Settings, ResetMarksOnlyTheCellsThatDiffer)
{
    Exec(QStringLiteral("INSERT INTO P_MealPeriodDuration (id, service_item_id, Covers, ExpectedDuration) VALUES (1,?,2,120)"),
         {kDinner});
    SetExpDurationLogic l;
    ASSERT_TRUE(l.Load());
    // The saved 120 goes back to the period's 90 and is marked, since it now differs from what is
    // stored. The one-cover cell was already at 90 and stays unmarked, so a later save has nothing
    // to write for it.
    l.ResetToPeriodDefault();
    const auto& row = l.rows[l.FindServiceRow(kDinner)];
    EXPECT_TRUE(row.modified[1]);
    EXPECT_EQ(row.minutes[1], 90);
    EXPECT_FALSE(row.modified[0]);
}

// ---- column chooser ----

TEST_F(Settings, ColumnChooserShowsAndWritesEveryRow)
{
    DispColBkMgtLogic l;
    // The form must be chosen before Load, because the rows of bk_disp_cols are kept per form.
    l.FormId = 2;
    ASSERT_TRUE(l.Load());
    ASSERT_EQ(l.cols.size(), 18u);
    EXPECT_EQ(l.cols[0].name, QStringLiteral("booking_id"));
    // More rows than the old 22 boxes: every one is shown and written.
    for (int i = 0; i < 10; ++i)
        Exec(QStringLiteral("INSERT INTO bk_disp_cols (formid, column_name, disp_yn, sort_order) VALUES (2,?,0,?)"),
             {QStringLiteral("extra'%1").arg(i), 100 + i});
    // Loading again has to replace the list: 18 rows and 10 new ones make 28, where appending
    // would give 46. The apostrophe in the new names also makes the save fail if a name is put
    // unescaped into the SQL text.
    ASSERT_TRUE(l.Load());
    ASSERT_EQ(l.cols.size(), 28u);
    for (auto& c : l.cols) c.shown = true;
    ASSERT_TRUE(l.Save());
    EXPECT_EQ(Count(QStringLiteral("bk_disp_cols"), QStringLiteral("formid=2 AND disp_yn<>0")), 28);
    EXPECT_EQ(Count(QStringLiteral("bk_disp_cols"), QStringLiteral("formid=1 AND disp_yn=0")), 2); // form 1 untouched

    // With updates refused, hiding every column must report failure and leave all 28 shown in the
    // table.
    Refuse("UPDATE", "bk_disp_cols");
    for (auto& c : l.cols) c.shown = false;
    EXPECT_FALSE(l.Save());
    EXPECT_EQ(Count(QStringLiteral("bk_disp_cols"), QStringLiteral("formid=2 AND disp_yn<>0")), 28);
}

TEST_F(Settings, TwoColumnChoosersKeepEachOthersChoice)
{
    // Two workstations open the manager's chooser at once: one hides the membership number, the
    // other shows the zip; the second OK must not put back the first one's column.
    DispColBkMgtLogic a, b;
    a.FormId = b.FormId = 2;
    ASSERT_TRUE(a.Load());
    ASSERT_TRUE(b.Load());
    // Returns a reference into the chooser's own list, so that assigning to shown edits what Save
    // will write. An unknown name fails the test but still needs something to refer to, hence the
    // first column; the list must not be empty.
    auto col = [](DispColBkMgtLogic& l, const char* name) -> DispCol& {
        for (DispCol& c : l.cols)
            if (c.name == QLatin1String(name)) return c;
        ADD_FAILURE() << name;
        return l.cols.front();
    };
    ASSERT_TRUE(col(a, "membership_no").shown);
    ASSERT_FALSE(col(b, "zip").shown);
    col(a, "membership_no").shown = false;
    col(b, "zip").shown = true;
    ASSERT_TRUE(a.Save());
    // The second chooser still holds the membership number as shown, from its own Load. Save
    // therefore has to write just the columns changed since loading; writing the full list would
    // undo the first save.
    ASSERT_TRUE(b.Save());
    // Reads the table and not either chooser, since both hold lists that may be out of date.
    auto shown = [this](const char* name) {
        return One(QStringLiteral("SELECT disp_yn FROM bk_disp_cols WHERE formid=2 AND column_name=?"),
                   {QString::fromLatin1(name)})
                   .toInt() != 0;
    };
    EXPECT_FALSE(shown("membership_no"));
    EXPECT_TRUE(shown("zip"));
    EXPECT_TRUE(shown("booking_id"));

    // The same chooser changed back after its OK writes the change again.
    col(a, "membership_no").shown = true;
    // Shown was also the value at the first Load. Save must take its last written state as the new
    // basis for comparison, or it would see no change here and leave the column hidden.
    ASSERT_TRUE(a.Save());
    EXPECT_TRUE(shown("membership_no"));
}

TEST_F(Settings, ColumnCaptions)
{
    // Both spellings of the venue column lead to the same text, while a name without a caption,
    // such as smoke, is returned unchanged.
    EXPECT_EQ(DispColBkMgtLogic::Caption(QStringLiteral("venue_name")), T(3009));
    EXPECT_EQ(DispColBkMgtLogic::Caption(QStringLiteral("venuename")), T(3009));
    EXPECT_EQ(DispColBkMgtLogic::Caption(QStringLiteral("contact_phone2")), T(265) + u'2');
    EXPECT_EQ(DispColBkMgtLogic::Caption(QStringLiteral("smoke")), QStringLiteral("smoke"));
    EXPECT_EQ(DispColBkMgtLogic::Caption(QStringLiteral("Booking_ID")), QStringLiteral("Booking_ID")); // names match exactly
}

// ---- optional fields ----

TEST_F(Settings, OptionalFieldsAllOrNone)
{
    // Makes sure that a row exists for each option, so that an update has something to change;
    // rows already there keep their value.
    Exec(QStringLiteral(
        "INSERT OR IGNORE INTO sysinfo (paratype, paraname, paravalue) VALUES "
        "('OPT','RESV_SHOW_SPECIAL_DATE','False'),('OPT','RESV_SHOW_ROOM_NO','False'),"
        "('OPT','RESV_SHOW_DEPOSIT','False'),('OPT','RESV_SHOW_ADULT','False'),('OPT','RESV_SHOW_CCINFO','False')"));
    // The flags go in the order special date, room number, deposit, adult, credit card
    // information.
    ASSERT_TRUE(OptionShowFieldResvLogic::Save({true, false, true, false, true}));
    EXPECT_TRUE(qv::g().gResvShowSpecialDate);
    EXPECT_FALSE(qv::g().gResvShowRoomNo);
    EXPECT_TRUE(qv::g().gResvShowCCInfo);
    EXPECT_EQ(
        One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='OPT' AND paraname='RESV_SHOW_DEPOSIT'")).toString(),
        QStringLiteral("True"));

    // Each flag below is the opposite of the one saved before, so a single switch changed by the
    // failed save would show. The global switches may change only once the write has succeeded.
    Refuse("UPDATE", "sysinfo");
    EXPECT_FALSE(OptionShowFieldResvLogic::Save({false, true, false, true, false}));
    EXPECT_TRUE(qv::g().gResvShowSpecialDate); // the switches kept
    EXPECT_FALSE(qv::g().gResvShowRoomNo);
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='OPT' AND paraname='RESV_SHOW_SPECIAL_DATE'"))
                  .toString(),
              QStringLiteral("True"));
}

TEST_F(Settings, OptionalFieldsKeepAnotherWorkstationsChoice)
{
    Exec(QStringLiteral(
        "INSERT OR IGNORE INTO sysinfo (paratype, paraname, paravalue) VALUES "
        "('OPT','RESV_SHOW_SPECIAL_DATE','False'),('OPT','RESV_SHOW_ROOM_NO','False'),"
        "('OPT','RESV_SHOW_DEPOSIT','False'),('OPT','RESV_SHOW_ADULT','False'),('OPT','RESV_SHOW_CCINFO','False')"));
    auto& s = qv::g();
    // These globals stand for what this workstation read at its start. They are set by hand so
    // that they disagree with the deposit stored below.
    s.gResvShowSpecialDate = s.gResvShowRoomNo = s.gResvShowDeposit = s.gResvShowAdult = s.gResvShowCCInfo = false;
    auto stored = [this](const char* name) {
        return One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='OPT' AND paraname=?"),
                   {QString::fromLatin1(name)})
            .toString();
    };
    // Another workstation has since shown the deposit; this one, started before, shows the room.
    Exec(QStringLiteral("UPDATE sysinfo SET paravalue='True' WHERE paratype='OPT' AND paraname='RESV_SHOW_DEPOSIT'"));
    // The deposit flag is false here and in the globals, so it is no change by this user and the
    // stored True must survive. The room flag differs from its global and is written.
    ASSERT_TRUE(OptionShowFieldResvLogic::Save({false, true, false, false, false}));
    EXPECT_EQ(stored("RESV_SHOW_ROOM_NO"), QStringLiteral("True"));
    EXPECT_EQ(stored("RESV_SHOW_DEPOSIT"), QStringLiteral("True"));
    EXPECT_TRUE(s.gResvShowRoomNo);

    // A box the user clears is written, whatever was stored.
    ASSERT_TRUE(OptionShowFieldResvLogic::Save({false, false, false, false, false}));
    // The save before turned the room switch on, so passing false now counts as a change and
    // reaches the table.
    EXPECT_EQ(stored("RESV_SHOW_ROOM_NO"), QStringLiteral("False"));
    EXPECT_FALSE(s.gResvShowRoomNo);
}

// ---- reservation information ----

class Info : public ReservationsTest {
protected:
    // Booking 1 gets two checks, one dine-in and one takeaway, so the tests can page between them.
    // The base set-up comes first, as the inserts here rely on what it prepares.
    void SetUp() override
    {
        ReservationsTest::SetUp();
        Exec(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName) VALUES (1,'Front')"));
        Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId) VALUES (1,1)"));
        Row r;
        r.id = 1, r.type = 0, r.cust = kMember, r.tables = QStringLiteral("T1");
        AddBooking(r);
        // The party arrives five minutes after its booked 19:30; the time spent is measured from
        // this arrival to the request for the check.
        Exec(QStringLiteral("UPDATE P_Reservation SET arrival_time='2024-05-20 19:35:00' WHERE booking_id=1"));
        // Check 100: dine-in, 2 x 20, extra 8 (quantity 2), check discount -10, surcharge 5;
        // paid 60 and a voided 100. Check 101: takeaway.
        Exec(QStringLiteral("INSERT INTO P_Check (id, CheckSerial, CheckType, CheckStatus, RequestCheckTime) VALUES "
                            "(100,'A100','D','C','2024-05-20 21:05:30'),(101,'A101','T','O',NULL)"));
        Exec(QStringLiteral("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (1,1,1,100),(2,1,1,101)"));
        // The extra has quantity 2 and price 8 but adds 8 to the total, not 16, while the soup's
        // price is multiplied by its quantity. This tells the two item types apart.
        Exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemName, ItemType, Quantity, Price, Adjustment, "
                            "OrderItemStatus) VALUES (1,100,'Soup','F',2,20,0,'O'),(2,100,'Extra','X',2,8,0,'O'),"
                            "(3,100,'Discount','Z',1,-10,0,'O'),(4,100,'Service','S',1,5,0,'O'),"
                            "(5,101,'Cake','F',1,7,0,'O')"));
        // The valid payment has no payment method, to test the text shown in its place.
        Exec(QStringLiteral("INSERT INTO P_Payment (id, CheckID, CashRegHistId, PayMethodId, Amount, PaymentStatus) VALUES "
                            "(1,100,1,NULL,60,'A'),(2,100,1,1,100,'V')"));
    }
};

TEST_F(Info, ChecksTotalsAndTips)
{
    // The clock is passed in as a function, so the result does not depend on the day the tests
    // run.
    ReservationInfoLogic l([this] { return now; });
    l.BookingId = 1;
    ASSERT_TRUE(l.Load());
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l.NextCaption(), T(26002) + QStringLiteral("\n1/2"));
    InfoView v = l.View();
    EXPECT_TRUE(v.dineIn);
    EXPECT_EQ(v.checkNo, QStringLiteral("A100"));
    EXPECT_EQ(v.custName, QStringLiteral("Ada (M005)"));
    EXPECT_EQ(v.custType, T(3484));
    EXPECT_EQ(v.total, qv::Currency::fromUnits(43)); // 40 + 8 - 10 + 5
    EXPECT_EQ(v.paid, qv::Currency::fromUnits(60));  // the voided payment not counted
    // The tip is what was paid beyond the total: 60 less 43.
    EXPECT_EQ(v.tips, qv::Currency::fromUnits(17));
    ASSERT_EQ(v.payments.size(), 1u);
    EXPECT_EQ(v.payments[0].method, T(26004));
    EXPECT_EQ(v.registerName, QStringLiteral("Front"));
    // From 19:35:00 to 21:05:30 is 90 and a half minutes; the half is dropped.
    EXPECT_EQ(v.actual, QStringLiteral("90 ") + T(26003));
    EXPECT_EQ(v.estimate, QStringLiteral("90") + T(26003));
    // Extras, check discounts and surcharges come after the items.
    ASSERT_EQ(v.lines.size(), 4u);
    EXPECT_EQ(v.lines[0].name, QStringLiteral("Soup"));

    // The takeaway check shows its own lines and total, nothing of the dine-in check before it.
    l.Next();
    // The view is a copy made for the current check, so it must be fetched again after Next.
    v = l.View();
    EXPECT_EQ(l.Position(), 2);
    EXPECT_FALSE(v.dineIn);
    EXPECT_EQ(v.reserveType, T(3866));
    ASSERT_EQ(v.lines.size(), 1u);
    EXPECT_EQ(v.lines[0].name, QStringLiteral("Cake"));
    EXPECT_EQ(v.total, qv::Currency::fromUnits(7));
    EXPECT_TRUE(v.payments.empty());
    // With nothing paid on a total of 7 the tip is zero, not -7.
    EXPECT_EQ(v.tips, qv::Currency());
    EXPECT_TRUE(v.tables.isEmpty());
    // After the last, the first again.
    l.Next();
    EXPECT_EQ(l.Position(), 1);
}

TEST_F(Info, ByCheckAndMissingTimes)
{
    Exec(QStringLiteral("UPDATE P_Check SET RequestCheckTime=NULL WHERE id=100"));
    // The refund brings the amount paid to 60 - 30 = 30, below the total of 43; plain subtraction
    // would give a tip of -13.
    Exec(QStringLiteral("INSERT INTO P_Payment (id, CheckID, CashRegHistId, PayMethodId, Amount, PaymentStatus) VALUES "
                        "(3,100,1,1,-30,'A')"));
    ReservationInfoLogic l([this] { return now; });
    // Opened by check, the screen holds that check alone, although its booking has two.
    l.CheckId = 100;
    ASSERT_TRUE(l.Load());
    ASSERT_EQ(l.Count(), 1);
    const InfoView v = l.View();
    // Without a time of request there is no stay to measure, so a fixed text replaces the minutes.
    EXPECT_EQ(v.actual, T(26005));
    EXPECT_EQ(v.tips, qv::Currency()); // paid less than the total: no tip, never negative
}

TEST_F(Info, ArrivalOfABookingWithoutOne)
{
    // Booking 1 is for 2024-05-20 at 19:30 and has not arrived.
    Exec(QStringLiteral("UPDATE P_Reservation SET arrival_time=NULL WHERE booking_id=1"));
    struct Case {
        QDateTime now;
        bool noShow;
    };
    // The first and last cases catch a comparison by time of day alone: 20:00 is later than 19:30
    // but on the day before, and 00:10 is earlier but on the day after. Date and time must be
    // compared together.
    const std::vector<Case> cases = {
        {QDateTime(QDate(2024, 5, 19), QTime(20, 0)), false}, // the day before
        {QDateTime(QDate(2024, 5, 20), QTime(18, 0)), false}, // the same day, before its time
        {QDateTime(QDate(2024, 5, 20), QTime(19, 45)), true}, // its time has passed
        {QDateTime(QDate(2024, 5, 21), QTime(0, 10)), true},  // past midnight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        ReservationInfoLogic l([&c] { return c.now; });
        l.BookingId = 1;
        ASSERT_TRUE(l.Load());
        // A booking whose time is still ahead shows an empty arrival, not the no-show text.
        EXPECT_EQ(l.View().arrivalTime, c.noShow ? T(26006) : QString());
    }
}

TEST_F(Info, GridFormatsGiveTheirColumns)
{
    // Each grid takes its columns from one text divided by bars, so a bar too many or too few in
    // that text changes the number of columns.
    EXPECT_EQ(T(3867).split(u'|').size(), 6);
    EXPECT_EQ(T(3868).split(u'|').size(), 4);
}

TEST_F(Info, ViewCheckInfoAsksForACheckAndTheRight)
{
    std::vector<std::pair<long, long>> opened;
    // Records the calls in place of opening the screen. The returned object must stay in a named
    // variable for the hook to last through the test, and the list is declared first because the
    // lambda refers to it.
    auto show = menu::hooks().ShowReservationInfo.InstallScoped([&](long b, long c) { opened.emplace_back(b, c); });
    Grant(qvtest::gManagers, "VIEWCHKINF");
    // The flag tells what the number is: false for a booking, true for a check. The hook receives
    // both ids, with 0 for the one not given.
    SysFunction::FuncViewCheckInfo(1, false);
    SysFunction::FuncViewCheckInfo(2, false); // no check
    EXPECT_TRUE(Shown(3646));
    SysFunction::FuncViewCheckInfo(101, true);
    // Booking 2 is absent from the list: it brought up the message and must not open the screen.
    EXPECT_EQ(opened, (std::vector<std::pair<long, long>>{{1, 0}, {0, 101}}));
}

} // namespace
