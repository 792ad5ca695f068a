// Table information: the table's data, the parties at it in both modes, the panels of the
// selected party, and the bookings to come.
#include "TablesFixture.h"

#include "core/LangText.h"
#include "tables/ViewTableInfoLogic.h"
#include <deque>
#include <tuple>

using namespace qv::tables;
using namespace tablestest;
using Info = ViewTableInfoLogic;

namespace {

// Seven bookings on table "1" cover the cases that the party list and the upcoming list must tell
// apart. Tests add checks or change rows, then call Open, which loads a new object. Opened
// customer forms are recorded in customersShown by a hook instead of being shown.
class TableInfo : public TablesTest {
protected:
    // The base SetUp has to run first, since the bookings refer to tables, customers and meal
    // periods of the restaurant it prepares. Booking fields not named here take AddBooking's
    // defaults, and several tests rely on them, for example four covers and an arrival at 11:00.
    void SetUp() override
    {
        TablesTest::SetUp();
        // At table "1" now: Alan's booking (also on "T5"), a walk-in, and an old booking of
        // Alan's still marked arrived. To come: Bea tomorrow evening, a member at lunch today,
        // one of yesterday and a cancelled one.
        AddBooking({.id = 101,
                    .tables = {1, 5},
                    .member = kMember,
                    .specialDate = kAnniversary,
                    .custSpecialDate = kGraduation,
                    .birthday = true,
                    .preference = "Quiet",
                    .smoke = true,
                    .reservedTables = "1,T5"});
        AddBooking({.id = 102, .tables = {1}, .tableStatus = "SEATED", .covers = 2, .type = 2, .nonMember = 1});
        // The date and the time of day are kept in separate fields. The time carries the day
        // 1899-12-30, which is only a carrier: the list shows 2026/03/05 07:00 PM.
        AddBooking({.id = 103,
                    .tables = {1},
                    .tableStatus = "SET",
                    .handleStatus = "SET",
                    .date = "2026-03-05 00:00:00",
                    .time = "1899-12-30 19:00:00",
                    .arrival = nullptr,
                    .mealPeriod = kDinner,
                    .covers = 6,
                    .type = 1,
                    .nonMember = kNonMember,
                    .reservedTables = "1"});
        AddBooking({.id = 104,
                    .tables = {1},
                    .tableStatus = "KEEP",
                    .handleStatus = "SET",
                    .time = "1899-12-30 12:30:00",
                    .arrival = nullptr,
                    .member = kMember});
        AddBooking({.id = 105, .tables = {1}, .date = "2026-02-01 00:00:00", .member = kMember});
        // Differs from an upcoming booking only by its date, one day before the CalendarDate that
        // Open sets, so it tests the lower bound of the upcoming list.
        AddBooking({.id = 106,
                    .tables = {1},
                    .tableStatus = "SET",
                    .handleStatus = "SET",
                    .date = "2026-03-03 00:00:00",
                    .arrival = nullptr,
                    .member = kMember});
        // Has a date to come but a cancelled status, so only the status keeps it out of the
        // upcoming list.
        AddBooking({.id = 107,
                    .tables = {1},
                    .tableStatus = "CANCEL",
                    .handleStatus = "CANCEL",
                    .date = "2026-03-05 00:00:00",
                    .arrival = nullptr,
                    .member = kMember});
        // The function holds a pointer to this fixture, so it must not be called once the test
        // object is gone.
        qv::tables::hooks().ShowCustomerDetail.Install([this](long id, bool member) { customersShown.push_back({id, member}); });
    }
    Info Open(long table, long systemType)
    {
        // Set before Load because the system type decides the mode, and the mode decides whether
        // checks or bookings are read. The setting is global and keeps its value after Open
        // returns.
        qv::g().gSystemType = systemType;
        Info l;
        l.VenueID = kGarden;
        l.TableId = table;
        l.CalendarDate = QDate(2026, 3, 4);
        l.ServiceItemId = kLunch;
        l.Load();
        return l;
    }
    static std::vector<long> Column0(const std::vector<QStringList>& rows)
    {
        // Both kinds of party list and the upcoming list have their key in column 0: the check id
        // in check mode, otherwise the booking id. value(0) returns an empty text for a row
        // without columns, which becomes 0 instead of a failed access.
        std::vector<long> ids;
        for (const auto& r : rows) ids.push_back(r.value(0).toLong());
        return ids;
    }
    std::vector<std::pair<long, bool>> customersShown;
};

TEST(TableInfoRules, DurationSinceArrival)
{
    const QDateTime start(QDate(2026, 3, 4), QTime(11, 0, 40));
    struct Case {
        int minutes;
        const char* text;
    };
    // Exactly 60 minutes is still shown in minutes; the hour form begins at 61. The end time is 30
    // seconds short of the full count, so counting whole elapsed minutes would give 59 instead of
    // 60. For 0 minutes the end even lies before the start, but within the same minute.
    for (const Case& c : std::vector<Case>{
             {0, "0 min"}, {45, "45 min"}, {60, "60 min"}, {61, "1 hr 1 min"}, {120, "2 hr 0 min"}, {125, "2 hr 5 min"}}) {
        SCOPED_TRACE(c.minutes);
        // Minute boundaries count, not seconds: 11:00:40 to 12:00:10 is 60 minutes.
        EXPECT_EQ(Info::DurationText(start, start.addSecs(c.minutes * 60 - 30), "hr", "min"), c.text);
    }
    // Without an arrival there is nothing to count from, and the text stays empty rather than
    // showing "0 min".
    EXPECT_EQ(Info::DurationText(QDateTime(), start, "hr", "min"), "");
}

TEST(TableInfoRules, MembershipExpiresAfterItsDay)
{
    const QDate today(2026, 3, 4);
    // The expiry day itself is still valid, even when its time is midnight.
    EXPECT_FALSE(Info::Expired(QDateTime(today, QTime(0, 0)), today));
    // Only the dates are compared: 23:59 on the day before counts as expired, however few minutes
    // ago that was.
    EXPECT_TRUE(Info::Expired(QDateTime(today.addDays(-1), QTime(23, 59)), today));
    EXPECT_FALSE(Info::Expired(QDateTime(), today)); // no expiry date: never expired
}

TEST(TableInfoRules, SpecialDatesEachOnce)
{
    struct Case {
        const char* booking;
        const char* customer;
        bool birthday;
        const char* text;
    };
    // The booking's date comes first, then the customer's, then the birthday, joined by a comma
    // and a space. A name that both sides share is listed once. The birthday on its own has a
    // leading space in its expected text.
    const std::vector<Case> cases = {
        {"", "", true, " Birthday"},
        {"Anniversary", "", false, "Anniversary"},
        {"", "Graduation", false, "Graduation"},
        {"Anniversary", "Anniversary", false, "Anniversary"},
        {"Anniversary", "Graduation", false, "Anniversary, Graduation"},
        {"Anniversary", "Graduation", true, "Anniversary, Graduation, Birthday"},
        {"", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Info::SpecialDatesText(QString::fromLatin1(c.booking), QString::fromLatin1(c.customer), c.birthday,
                                         QStringLiteral("Birthday")),
                  c.text);
    }
}

TEST_F(TableInfo, ModeFollowsTheSystemType)
{
    // Only type 0 works with checks; types 1 and 2 share the booking mode, which is why the party
    // test below runs over both.
    EXPECT_EQ(Info::ModeFor(0), Info::Mode::Check);
    EXPECT_EQ(Info::ModeFor(1), Info::Mode::Booking);
    EXPECT_EQ(Info::ModeFor(2), Info::Mode::Booking);
}

TEST_F(TableInfo, TableData)
{
    const Info l = Open(4, 2);
    EXPECT_EQ(l.VenueName(), "Garden");
    EXPECT_TRUE(l.Table().found);
    EXPECT_EQ(l.Table().name, "1A");
    EXPECT_EQ(l.Table().covers, "6");
    EXPECT_TRUE(l.Table().smoke);
    EXPECT_TRUE(l.Table().memberOnly);
    // Has to stand before the second Open, which brings up this very message.
    EXPECT_FALSE(Shown(3266));
    // An unknown table id does not stop the load. The message is shown, found stays false and the
    // name stays empty.
    const Info missing = Open(99, 2);
    EXPECT_TRUE(Shown(3266));
    EXPECT_FALSE(missing.Table().found);
    EXPECT_TRUE(missing.Table().name.isEmpty());
}

TEST_F(TableInfo, BookingModeListsThePartiesAtTheTable)
{
    for (long type : {1L, 2L}) {
        SCOPED_TRACE(type);
        const Info l = Open(1, type);
        // Chosen by status, not by date: 101, 102 and 105 have arrived or are seated. The other
        // four are only reserved, kept or cancelled. The sizes and ids are asserted first because
        // the lines below index into the rows.
        ASSERT_EQ(Column0(l.Parties()), (std::vector<long>{101, 102, 105})); // also an older date still there
        const QStringList& alan = l.Parties()[0];
        ASSERT_EQ(alan.size(), Info::kBookingColumns);
        EXPECT_EQ(alan[Info::kBkCovers], "4");
        EXPECT_EQ(alan[Info::kBkArrival], "11:00 AM");
        EXPECT_EQ(alan[Info::kBkName], "Mr. Alan, Lee");
        EXPECT_EQ(alan[Info::kBkKind], T(341));
        EXPECT_EQ(alan[Info::kBkMembershipNo], "M001");
        EXPECT_EQ(alan[Info::kBkCustId], "1");
        EXPECT_EQ(alan[Info::kBkRemark], "Likes the corner");
        // These columns carry the ids of the special dates as text; the panel turns them into
        // names.
        EXPECT_EQ(alan[Info::kBkSpecialDate], "1");
        EXPECT_EQ(alan[Info::kBkCustSpecialDate], "2");
        EXPECT_EQ(alan[Info::kBkBirthday], "Y");
        EXPECT_EQ(alan[Info::kBkWalkin], "N");
        EXPECT_EQ(alan[Info::kBkMealPeriod], "Daily - Lunch");
        const QStringList& walkIn = l.Parties()[1];
        // A walk-in without a customer name gets a fixed text from the language table, and its
        // customer id stays empty, which is what later disables the customer button.
        EXPECT_EQ(walkIn[Info::kBkName], T(3441));
        EXPECT_EQ(walkIn[Info::kBkKind], T(342));
        EXPECT_EQ(walkIn[Info::kBkCustId], "");
        EXPECT_EQ(walkIn[Info::kBkWalkin], "Y");
    }
    EXPECT_TRUE(Open(3, 2).Parties().empty());
}

TEST_F(TableInfo, PanelsOfTheSelectedBooking)
{
    Info l = Open(1, 2);
    // Load has already selected the first party. This is a reference into the object, so after
    // each SelectParty the same variable shows the new party without being fetched again.
    const auto& p = l.GetPanel();
    EXPECT_EQ(p.customerName, "Mr. Alan, Lee");
    EXPECT_EQ(p.membershipNoPrompt, T(240));
    EXPECT_EQ(p.membershipNo, "M001");
    EXPECT_EQ(p.expiryDate, "2027/01/31");
    EXPECT_FALSE(p.expiredVisible);
    EXPECT_TRUE(p.memberPicture);
    EXPECT_EQ(p.visits, "2"); // 101 and 105 arrived
    EXPECT_EQ(p.lastVisit, "2026/03/04 12:30 PM");
    EXPECT_EQ(p.notes, "Likes the corner");
    EXPECT_EQ(p.covers, "4");
    EXPECT_EQ(p.arrivalPeriod, "Daily - Lunch");
    EXPECT_EQ(p.arrivalTime, "2026/03/04 11:00 AM");
    // The arrival is 11:00, so the fixture's clock stands at 12:00 on 4 March 2026. The other
    // durations in these tests follow from the same time.
    EXPECT_EQ(p.duration, "60 min");
    EXPECT_EQ(p.assocTables, "1,T5");
    EXPECT_EQ(p.preference, "Quiet");
    EXPECT_EQ(p.smoke, T(4370));
    EXPECT_TRUE(p.specialDatePicture);
    EXPECT_EQ(p.specialDates, QStringLiteral("Anniversary, Graduation, ") + T(4611));
    EXPECT_TRUE(p.viewCustomerEnabled);

    // The walk-in: no name, no membership, no customer to open.
    l.SelectParty(1);
    EXPECT_EQ(p.customerName, T(3441));
    EXPECT_TRUE(p.membershipNoPrompt.isEmpty());
    EXPECT_TRUE(p.membershipNo.isEmpty());
    EXPECT_FALSE(p.memberPicture);
    EXPECT_FALSE(p.viewCustomerEnabled);
    EXPECT_EQ(p.visits, "0");
    EXPECT_TRUE(p.lastVisit.isEmpty());
    EXPECT_EQ(p.assocTables, "1");
    EXPECT_FALSE(p.specialDatePicture);
    EXPECT_TRUE(p.specialDates.isEmpty());
    // Back on a member's row the prompts come back.
    l.SelectParty(2);
    EXPECT_EQ(p.membershipNoPrompt, T(240));
    EXPECT_TRUE(p.viewCustomerEnabled);
}

TEST_F(TableInfo, ExpiredMembershipAndTheCustomersOwnDate)
{
    // One day before the fixture's date, so the membership has just run out.
    Exec("UPDATE P_Customer SET memb_expiry_date='2026-03-03 00:00:00'");
    // Removes the booking's own special date and the birthday, so that only the customer's
    // graduation is left to fill the text and switch on the picture.
    Exec("UPDATE P_Reservation SET SpecialDateId=NULL, isBirthday=0 WHERE booking_id=101");
    const Info l = Open(1, 2);
    EXPECT_TRUE(l.GetPanel().expiredVisible);
    EXPECT_EQ(l.GetPanel().specialDates, "Graduation");
    EXPECT_TRUE(l.GetPanel().specialDatePicture); // the customer's date alone shows the picture too
    // Moves the expiry to the current day, which is still valid. A new Open is needed because the
    // first object keeps what it loaded.
    Exec("UPDATE P_Customer SET memb_expiry_date='2026-03-04 00:00:00'");
    EXPECT_FALSE(Open(1, 2).GetPanel().expiredVisible);
}

// The booking times, the last visit and the upcoming bookings as the language and the settings'
// date format show them.
TEST_F(TableInfo, TimesAndDatesFollowTheLanguageAndTheDateFormat)
{
    auto& s = qv::g();
    const struct {
        long lang;
        const char* dateFormat;
        const char* arrival;
        const char* arrivalTime;
        const char* lastVisit;
        const char* upcoming;
    } cases[] = {
        {0, "mm/dd/yy", "11:00 AM", "03/04/26 11:00 AM", "03/04/26 12:30 PM", "03/05/26 07:00 PM"},
        {1, "yyyy/mm/dd", "上午 11:00", "2026/03/04 上午 11:00", "2026/03/04 下午 12:30", "2026/03/05 下午 07:00"},
        {2, "dd/mm/yyyy", "上午 11:00", "04/03/2026 上午 11:00", "04/03/2026 下午 12:30", "05/03/2026 下午 07:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrivalTime);
        // Language and date format are set before Open because the rows are filled with finished
        // texts, not with dates that are formatted later.
        s.gLangIndex = c.lang;
        s.gDateFormat = QString::fromLatin1(c.dateFormat);
        const Info l = Open(1, 2);
        ASSERT_FALSE(l.Parties().empty());
        // The expected texts hold Chinese characters, so they are decoded as UTF-8; fromLatin1,
        // used for the plain date formats above, would garble them.
        EXPECT_EQ(l.Parties()[0][Info::kBkArrival], QString::fromUtf8(c.arrival));
        EXPECT_EQ(l.GetPanel().arrivalTime, QString::fromUtf8(c.arrivalTime));
        EXPECT_EQ(l.GetPanel().lastVisit, QString::fromUtf8(c.lastVisit));
        ASSERT_FALSE(l.Upcoming().empty());
        EXPECT_EQ(l.Upcoming()[0][1], QString::fromUtf8(c.upcoming));
    }
}

TEST_F(TableInfo, UpcomingBookingsFromTheDateLatestTimeFirst)
{
    Info l = Open(1, 2);
    // Booking 103 on 5 March at 19:00 comes before 104 on 4 March at 12:30, since the latest time
    // is first. Today's booking counts as upcoming, yesterday's 106 and the cancelled 107 do not.
    ASSERT_EQ(Column0(l.Upcoming()), (std::vector<long>{103, 104}));
    const QStringList& bea = l.Upcoming()[0];
    ASSERT_EQ(bea.size(), Info::kUpcomingColumns);
    EXPECT_EQ(bea[1], "2026/03/05 07:00 PM");
    EXPECT_EQ(bea[2], "Ms. Bea, Wong");
    EXPECT_EQ(bea[3], "6");
    EXPECT_EQ(bea[4], "90");
    EXPECT_EQ(bea[5], "1");
    EXPECT_EQ(bea[6], "Daily - Dinner");
    EXPECT_EQ(l.MealPeriodCaption(), T(4388));

    // The period filter through the period picker; leaving it changes nothing.
    std::deque<std::pair<long, QString>> answers{{kLunch, QStringLiteral("Daily - Lunch")},
                                                 {0, QStringLiteral("<< ") + T(4388) + QStringLiteral(" >>")}};
    // Lets one installed hook act first as a cancelled picker and then as one that answers,
    // because the function below reads this variable by reference on each call.
    bool cancel = true;
    qv::tables::hooks().SelectPeriod.Install([&](bool all, long& id, QString& name) {
        EXPECT_TRUE(all);
        if (cancel) return false;
        // Writes both parts of the next answer through the reference parameters, which is how the
        // picker hands its choice back.
        std::tie(id, name) = answers.front();
        answers.pop_front();
        return true;
    });
    EXPECT_FALSE(l.ChooseMealPeriod());
    EXPECT_EQ(l.Upcoming().size(), 2u);
    cancel = false;
    EXPECT_TRUE(l.ChooseMealPeriod());
    // Only 104 is a lunch booking; 103 belongs to dinner and drops out.
    EXPECT_EQ(Column0(l.Upcoming()), std::vector<long>{104});
    EXPECT_EQ(l.MealPeriodCaption(), "Daily - Lunch");
    EXPECT_TRUE(l.ChooseMealPeriod()); // the all choice
    EXPECT_EQ(l.Upcoming().size(), 2u);
    // The all choice comes back as id 0, and a filter of 0 means no restriction, so both bookings
    // are listed again.
    EXPECT_EQ(l.MealPeriodFilter(), 0);
}

TEST_F(TableInfo, PeriodPickerNotInstalledSaysNotAvailable)
{
    Info l = Open(1, 2);
    // Relies on no period picker being installed at this point. The call then reports a message
    // and returns false, as it does for a cancelled choice.
    EXPECT_FALSE(l.ChooseMealPeriod());
    EXPECT_TRUE(Shown(9701));
}

TEST_F(TableInfo, CustomerButtonOpensTheRightMaintenance)
{
    Info l = Open(1, 2);
    l.ViewCustomer(0);
    l.ViewCustomer(1); // walk-in: nothing
    // Inserted by hand so that the check has a non-member key and no Cust_id.
    Exec("INSERT INTO P_Check (id, CheckSerial, CheckStatus, NonMember_Id) VALUES (41,'41','O',2)");
    Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (41,3,41)");
    Info checks = Open(3, 0);
    checks.ViewCustomer(0); // a non-member check carries no member key: nothing
    // The same check now has a member key. It is opened again below because the object above has
    // already read its rows.
    Exec("UPDATE P_Check SET Cust_id=1 WHERE id=41");
    Info member = Open(3, 0);
    member.ViewCustomer(0);
    // Four presses leave two entries: one from Alan's booking row and one from the check with a
    // member key. The walk-in and the non-member check add nothing.
    EXPECT_EQ(customersShown, (std::vector<std::pair<long, bool>>{{1, true}, {1, true}}));
}

TEST_F(TableInfo, CheckModeListsTheOpenChecks)
{
    AddBooking({.id = 108, .tables = {2}, .tableStatus = "ORDERED", .arrival = "2026-03-04 10:50:00", .member = kMember});
    AddCheck({.id = 31, .table = 2, .guests = 4, .booking = 108, .member = kMember});
    // Has neither booking nor customer, so its panel must fall back to the check's own data.
    AddCheck({.id = 32, .table = 2, .requested = true, .created = "2026-03-04 11:30:00", .duration = 45});
    // Closed, and therefore missing from the list expected below.
    AddCheck({.id = 33, .table = 2, .status = "C"});
    Info l = Open(2, 0);
    EXPECT_EQ(l.GetMode(), Info::Mode::Check);
    ASSERT_EQ(Column0(l.Parties()), (std::vector<long>{31, 32}));
    const QStringList& alan = l.Parties()[0];
    ASSERT_EQ(alan.size(), Info::kCheckColumns);
    // The serial is not the id: check 31 has serial 1031, check 32 has 1032.
    EXPECT_EQ(alan[Info::kCkSerial], "1031");
    EXPECT_EQ(alan[Info::kCkGuests], "4");
    EXPECT_EQ(alan[Info::kCkServer], "Sam Server");
    // The sum is 11.25, and it is shown with one decimal.
    EXPECT_EQ(alan[Info::kCkTotal], "11.3"); // 10 - 0.5 + 1.75 (0.25 of extras with the 1.5 surcharge)
    EXPECT_EQ(alan[Info::kCkName], "Alan Lee");
    EXPECT_EQ(alan[Info::kCkKind], T(341));
    EXPECT_EQ(alan[Info::kCkRemark], "Likes the corner");
    EXPECT_EQ(alan[Info::kCkBookingId], "108");
    EXPECT_EQ(alan[Info::kCkCustId], "1");
    EXPECT_EQ(alan[Info::kCkRequest], "No");
    const QStringList& nobody = l.Parties()[1];
    EXPECT_EQ(nobody[Info::kCkName], T(3441));
    EXPECT_EQ(nobody[Info::kCkKind], T(342));
    EXPECT_EQ(nobody[Info::kCkRemark], "");
    EXPECT_EQ(nobody[Info::kCkRequest], "Yes");
    EXPECT_EQ(nobody[Info::kCkDuration], "45min");

    const auto& p = l.GetPanel();
    EXPECT_EQ(p.checkNo, "1031");
    EXPECT_EQ(p.checkOpenTime, "2026/03/04 11:30 AM");
    EXPECT_EQ(p.server, "Sam Server");
    EXPECT_EQ(p.checkPrice, "11.3");
    // The booking's arrival at 10:50 takes precedence over the check's opening at 11:30, so the
    // duration is 70 minutes and not 30.
    EXPECT_EQ(p.arrivalTime, "2026/03/04 10:50 AM"); // the booking's table row
    EXPECT_EQ(p.duration, "1 hr 10 min");
    // Counts Alan's bookings 101, 105 and the 108 added here. 104 and 106 are his as well but
    // never arrived.
    EXPECT_EQ(p.visits, "3"); // the member's arrived bookings, by cust_id
    EXPECT_EQ(p.assocTables, "10"); // table 2 is named "10"
    EXPECT_EQ(p.smoke, T(4371));
    l.SelectParty(1);
    EXPECT_EQ(p.arrivalTime, "2026/03/04 11:30 AM"); // no booking: the check's open time
    // Counted from the check's opening at 11:30 to the fixture's 12:00.
    EXPECT_EQ(p.duration, "30 min");
    EXPECT_EQ(p.visits, "0");
    EXPECT_TRUE(p.membershipNo.isEmpty());
    // Nothing of the booking of the check selected before stays on the panel.
    EXPECT_EQ(p.assocTables, "");
    EXPECT_EQ(p.smoke, "");
    EXPECT_EQ(p.preference, "");
}

TEST_F(TableInfo, CheckModeShowsNoOtherPartysDiningDetails)
{
    // Alan's check of his booking on "1" and "T5", then a check whose booking holds no table.
    AddCheck({.id = 31, .table = 2, .booking = 101, .member = kMember});
    // Names a booking id that has no table row, which is a different case from a check without any
    // booking.
    AddCheck({.id = 32, .table = 2, .booking = 199});
    Info l = Open(2, 0);
    ASSERT_EQ(Column0(l.Parties()), (std::vector<long>{31, 32}));
    const auto& p = l.GetPanel();
    EXPECT_EQ(p.preference, "Quiet");
    EXPECT_EQ(p.assocTables, "1,T5");
    EXPECT_EQ(p.duration, "60 min");
    l.SelectParty(1);
    EXPECT_EQ(p.checkNo, "1032");
    EXPECT_EQ(p.preference, "");
    EXPECT_EQ(p.smoke, "");
    EXPECT_EQ(p.assocTables, "");
    // The check names a booking, so its open time is not used as a substitute, unlike for the
    // check without a booking in the test before. Without an arrival the duration is empty too.
    EXPECT_EQ(p.arrivalTime, "");
    EXPECT_EQ(p.duration, "");
}

TEST_F(TableInfo, TheDurationSoFarIsInTheScreensLanguage)
{
    AddBooking({.id = 108, .tables = {2}, .tableStatus = "ORDERED", .arrival = "2026-03-04 10:50:00", .member = kMember});
    AddCheck({.id = 31, .table = 2, .guests = 4, .booking = 108, .member = kMember});
    const struct {
        long lang;
        const char* booking; // 60 minutes since the arrival at table 1
        const char* check;   // 70 minutes since the arrival at table 2
    } cases[] = {
        {0, "60 min", "1 hr 10 min"},
        {1, "60 分鐘", "1 小時 10 分鐘"},
        {2, "60 分钟", "1 小时 10 分钟"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // Set before the two Open calls below, since the panel's duration text is built while
        // loading. The first uses booking mode at table 1, the second check mode at table 2.
        qv::g().gLangIndex = c.lang;
        EXPECT_EQ(Open(1, 2).GetPanel().duration, QString::fromUtf8(c.booking));
        EXPECT_EQ(Open(2, 0).GetPanel().duration, QString::fromUtf8(c.check));
    }
}

TEST_F(TableInfo, CheckModeWithoutAnOpenCheckShowsTheBookingAtTheTable)
{
    const Info l = Open(1, 0);
    // The party list stays empty because check mode lists checks only. The panel alone falls back
    // to the first booking at the table, here 101.
    EXPECT_TRUE(l.Parties().empty());
    EXPECT_EQ(l.GetPanel().customerName, "Mr. Alan, Lee"); // the first booking at the table
    EXPECT_EQ(l.GetPanel().assocTables, "1,T5");
    EXPECT_EQ(l.GetPanel().duration, "60 min");
    EXPECT_EQ(l.Upcoming().size(), 2u);
}

TEST_F(TableInfo, AFailedListIsToldOnceAndLeftEmpty)
{
    // Puts an open check on the table, so that the empty list below comes from the failed query
    // and not from a table without checks.
    AddCheck({.id = 31, .table = 1});
    // Makes the read of the open checks fail, while the bookings and the table data can still be
    // read.
    MenuTest::Exec(QStringLiteral("DROP VIEW qryTableCheckStatus"));
    const Info l = Open(1, 0);
    ASSERT_EQ(user.shown.size(), 1u); // the data layer's one report
    EXPECT_TRUE(l.Parties().empty());
    // A failed read must not be taken for "no open check": in the test above that case fills the
    // panel from the booking, which would be misleading here.
    EXPECT_TRUE(l.GetPanel().customerName.isEmpty()); // no booking panel shown in its place
    EXPECT_EQ(l.Upcoming().size(), 2u);               // the other list is there
    EXPECT_TRUE(l.Table().found);
}

TEST_F(TableInfo, FormatStringsCarryEveryColumnInEveryLanguage)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The headings of a list are one text with a field per column, separated by "|". A
        // translation with too few fields would leave columns without one; additional fields are
        // allowed.
        EXPECT_GE(bas_common::GetLangText(3270).split(u'|').size(), Info::kCheckColumns);
        EXPECT_GE(bas_common::GetLangText(4364).split(u'|').size(), Info::kBookingColumns);
        EXPECT_GE(bas_common::GetLangText(3271).split(u'|').size(), Info::kUpcomingColumns);
    }
}

} // namespace

namespace {

// The views read by table go through indexes, so a year of bookings and checks is never read
// for one table.
TEST_F(TableInfo, ListsOfOneTableReadNoTableWhole)
{
    // The statements are written out here, so a change to the SQL used by the logic does not reach
    // this test by itself. They cover the open checks, the parties, the upcoming bookings and the
    // two visit counts.
    const char* queries[] = {
        "SELECT * FROM qryTableCheckStatus WHERE table_id=1 AND CheckStatus='O'",
        "SELECT r.*, m.MealPeriodDesc FROM qryReserveCustomer r JOIN qryMealPeriod m ON r.service_item_id = m.service_item_id "
        "WHERE r.table_id=1 AND r.ReserveStatus IN ('ARRIVED','ORDERED','SEATED')",
        "SELECT r.booking_id FROM qryReserveCustomer r JOIN qryMealPeriod m ON r.service_item_id = m.service_item_id "
        "WHERE r.table_id=1 AND r.Calendar_Date >= '2026-03-04 00:00:00' AND r.ReserveStatus IN ('SET','KEEP','PAST') "
        "ORDER BY r.schedule_time DESC",
        "SELECT COUNT(*) FROM P_Reservation WHERE cust_id=1 AND handle_status='ARRIVED'",
        "SELECT COUNT(*) FROM P_Reservation WHERE nonmember_id=1 AND handle_status='ARRIVED'",
    };
    // SQLite's plan starts a line with SCAN when it walks through a table and with SEARCH when it
    // looks rows up by key. The list holds the growing tables and the short aliases they may
    // appear under. The word boundary keeps "c" or "r" from matching longer names, and a scan of
    // something not listed, such as the meal periods, is allowed.
    const QRegularExpression scan(QStringLiteral("^SCAN (P_Check|P_Reservation|P_TableReserved|P_ResTableCheck|c|l|r|tr)\\b"));
    for (const char* q : queries) {
        SCOPED_TRACE(q);
        // EXPLAIN QUERY PLAN returns the chosen access path without running the statement, so the
        // test does not need a year of data.
        qv::Recordset plan = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(q));
        // A plan has one row per step, and one scan anywhere in it fails the test, with the step's
        // text printed.
        for (; !plan.eof(); plan.MoveNext())
            EXPECT_FALSE(scan.match(plan["detail"].toString()).hasMatch()) << qPrintable(plan["detail"].toString());
    }
}

} // namespace
