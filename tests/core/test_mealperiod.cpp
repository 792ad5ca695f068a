/*
 * Checks how meal period hours are turned into numbers, step lists, booking decisions and business
 * day ranges. The two plain tests call the time arithmetic directly, while the others run on a
 * fixture that opens the databases, sets the business day and stores two meal periods with weekday
 * hours. Those tests share the global settings and the fixed clock, so a test that needs another
 * business end, clock or period sets it before the call that reads it. Expected values are worked
 * out from the stored hours, with most cases placed at midnight, at a window's edges or on a rest
 * day.
 */
#include "core/Clock.h"
#include "core/MealPeriod.h"
#include "core/Settings.h"
#include "core/VbFunctions.h"
#include "support/TestSupport.h"

using namespace modMealPeriod;

namespace {

// A time of day without a real date, held on day zero. The hours read from the database are
// compared with it for equality, so both must carry that same date.
QDateTime T(int h, int m) { return QDateTime(qv::vb::DayZero(), QTime(h, m)); }

// Minutes from the midnight that begins the list's first day.
int Minutes(const TimeStep& s) { return s.time.hour() * 60 + s.time.minute() + (s.nextDay ? 24 * 60 : 0); }

// Dinner (id 10): 06:00 PM to 02:00 AM next day every day, resting on Sundays, valid from
// 2024-05-01. Lunch (id 11): Monday 11:00 AM to 11:59 PM, other days without hours.
class MealPeriods : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        // The base set-up and the databases come first, because the inserts below go through the
        // connection in the global settings.
        QvTest::SetUp();
        OpenDatabases();
        auto& s = qv::g();
        // The business day does two jobs in these tests: it supplies the hours where a weekday has
        // none, and its end cuts a later closing time.
        s.gBusinessStartTime = T(6, 0);
        s.gBusinessEndTime = T(23, 45);
        s.gDateFormat = QStringLiteral("yyyy/mm/dd");
        auto& c = *s.gConn;
        c.Execute(QStringLiteral("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1, 'Main')"));
        c.Execute(
            QStringLiteral("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1, 1, '--')"));
        // Column names and values are built in the same loop so that they stay in step, four for
        // each weekday. Each piece starts with a comma because it is appended to a fixed list in
        // the insert.
        QString cols, vals;
        for (const char* d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
            const QString p = QString::fromLatin1(d);
            cols += QStringLiteral(", %1_from_time, %1_to_time, %1_to_nextday, %1_rest").arg(p);
            // Flags are stored as -1 for true and 0 for false, so this makes Sunday the one rest
            // day although it has the same hours as the others.
            vals += QStringLiteral(", '06:00 PM', '02:00 AM', -1, %1").arg(p == QLatin1String("sun") ? -1 : 0);
        }
        c.Execute(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration, "
                                 "effective_from%1) VALUES (10, 1, 'Dinner', 0, '2024-05-01 00:00:00'%2)")
                      .arg(cols, vals));
        // The duration of 45 is what the expected duration falls back on when no row for the
        // covers exists.
        c.Execute(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration, "
                                 "mon_from_time, mon_to_time) VALUES (11, 1, 'Lunch', 45, '11:00 AM', '11:59 PM')"));
    }
};

} // namespace

TEST(MealPeriodTime, TimeToHhmm)
{
    // A missing time gives 0, so midnight has to give 2400 to be told apart from it.
    EXPECT_EQ(TimeToHhmm(QDateTime()), 0);
    EXPECT_EQ(TimeToHhmm(T(0, 0)), 2400);
    EXPECT_EQ(TimeToHhmm(T(0, 5)), 5);
    EXPECT_EQ(TimeToHhmm(T(13, 5)), 1305);
    // The date and the seconds play no part: 23:59:59 gives 2359 and is not rounded up to 2400.
    EXPECT_EQ(TimeToHhmm(QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59))), 2359);
}

TEST(MealPeriodTime, StepsRunFromTheStartToTheEndUnderTheEndRules)
{
    using EndDay = TimeStepRules::EndDay;
    // The third value decides whether the end is itself a step. With it, 10:00 to 22:00 by 15
    // gives 12 * 4 + 1 = 49 steps; the grid leaves it out, so 00:00 to 02:00 next day stops at
    // 01:45.
    const TimeStepRules overnight{15, EndDay::kNextDayIfNotAfterStart, true, true};
    const TimeStepRules sameDay{15, EndDay::kSameDay, true, true};
    const TimeStepRules grid{15, EndDay::kNextDay, false, true};
    // Takes the rules by value and returns the changed copy, so the three constant sets can be
    // reused by every case.
    auto step = [](TimeStepRules r, int minutes) {
        r.stepMinutes = minutes;
        return r;
    };
    // Makes an end of 00:00 mean minute 0 instead of minute 1440. From 00:00 to 00:00 within the
    // day this leaves 1 step instead of 96.
    auto midnightIsTheDaysStart = [](TimeStepRules r) {
        r.midnightEndsDay = false;
        return r;
    };
    struct Case {
        const char* what;
        QTime start, end;
        TimeStepRules rules;
        size_t count;
        QTime last;
        bool lastNextDay;
    };
    // An end of 00:00 that closes the day is not a step, as it belongs to the next date: 10:00 to
    // 00:00 is 14 * 4 = 56 steps, the last at 23:45. Steps count from the start and not from the
    // full hour: 18:10 to midnight is 350 minutes, so the last of 24 steps is 18:10 plus 345
    // minutes, 23:55. Equal start and end overnight give 96 steps, since a 97th would repeat the
    // start.
    const Case cases[] = {
        {"10:00-22:00", QTime(10, 0), QTime(22, 0), overnight, 49, QTime(22, 0), false},
        {"10:00-22:00 by 30", QTime(10, 0), QTime(22, 0), step(overnight, 30), 25, QTime(22, 0), false},
        {"end 00:00 closes the day", QTime(10, 0), QTime(0, 0), overnight, 56, QTime(23, 45), false},
        {"end 00:00 by 30", QTime(10, 0), QTime(0, 0), step(overnight, 30), 28, QTime(23, 30), false},
        {"10:00-02:00 past midnight", QTime(10, 0), QTime(2, 0), overnight, 65, QTime(2, 0), true},
        {"10:00-02:00 by 30", QTime(10, 0), QTime(2, 0), step(overnight, 30), 33, QTime(2, 0), true},
        {"10:00-02:00 within the day: the start alone", QTime(10, 0), QTime(2, 0), sameDay, 1, QTime(10, 0), false},
        {"an end before the start, overnight by 30", QTime(22, 0), QTime(10, 0), step(overnight, 30), 25, QTime(10, 0), true},
        {"start equal to the end: a whole day, the start once", QTime(10, 0), QTime(10, 0), overnight, 96, QTime(9, 45), true},
        {"start equal to the end within the day", QTime(10, 0), QTime(10, 0), sameDay, 1, QTime(10, 0), false},
        {"00:00-00:00 is the whole day", QTime(0, 0), QTime(0, 0), sameDay, 96, QTime(23, 45), false},
        {"00:00-00:00 with midnight as the day's start", QTime(0, 0), QTime(0, 0), midnightIsTheDaysStart(sameDay), 1,
         QTime(0, 0), false},
        {"after midnight to 01:00", QTime(0, 0), QTime(1, 0), midnightIsTheDaysStart(sameDay), 5, QTime(1, 0), false},
        {"off the quarter: stepped from the start to midnight", QTime(18, 10), QTime(0, 0), sameDay, 24, QTime(23, 55), false},
        {"an end between steps", QTime(10, 0), QTime(10, 40), sameDay, 3, QTime(10, 30), false},
        {"slots end before the end", QTime(0, 0), QTime(2, 0), grid, 96 + 8, QTime(1, 45), true},
        {"slots by 60 to a late end next day", QTime(0, 0), QTime(23, 50), step(grid, 60), 48, QTime(23, 0), true},
        {"slots of a day to the end of its last minute", QTime(0, 0), QTime(23, 59, 59),
         TimeStepRules{15, EndDay::kSameDay, false, true}, 96, QTime(23, 45), false},
    };
    for (const Case& c : cases) {
        const std::vector<TimeStep> steps = TimeSteps(c.start, c.end, c.rules);
        // Must stop the test on a wrong count, because front() and back() below are undefined on
        // an empty list.
        ASSERT_EQ(steps.size(), c.count) << c.what;
        EXPECT_EQ(steps.front().time, c.start) << c.what;
        EXPECT_FALSE(steps.front().nextDay) << c.what;
        EXPECT_EQ(steps.back().time, c.last) << c.what;
        EXPECT_EQ(steps.back().nextDay, c.lastNextDay) << c.what;
        // The next-day flag adds 1440 minutes, so the distance also holds over midnight: 23:45 is
        // 1425, 00:00 next day is 1440, a difference of 15.
        for (size_t i = 1; i < steps.size(); ++i)
            EXPECT_EQ(Minutes(steps[i]) - Minutes(steps[i - 1]), c.rules.stepMinutes) << c.what << " at " << i;
    }
    // Without a start, an end or a positive step there is nothing to step through, and the result
    // is an empty list.
    EXPECT_TRUE(TimeSteps(QTime(), QTime(22, 0), overnight).empty());
    EXPECT_TRUE(TimeSteps(QTime(10, 0), QTime(), overnight).empty());
    EXPECT_TRUE(TimeSteps(QTime(10, 0), QTime(22, 0), step(overnight, 0)).empty());
}

TEST_F(MealPeriods, HoursOfTheWeekdayWithFallbacks)
{
    MealPeriodHours h;
    GetMealPeriodInfo(h, 10, QDate(2024, 5, 4)); // Saturday
    EXPECT_EQ(h.fromTime, T(18, 0));
    // The closing time past midnight stays at 02:00 although the business day ends at 23:45; the
    // flag below tells that it lies on the next date.
    EXPECT_EQ(h.toTime, T(2, 0));
    EXPECT_TRUE(h.runsPastMidnight);
    EXPECT_FALSE(h.restDay);
    EXPECT_EQ(h.effectiveFrom, QDate(2024, 5, 1));
    // No last date was inserted for this meal period, and the open end reads as the end of 2999.
    // An open beginning reads as the start of 1900, as lunch shows below.
    EXPECT_EQ(h.effectiveTo, QDate(2999, 12, 31));

    MealPeriodHours sun;
    GetMealPeriodInfo(sun, 10, QDate(2024, 5, 5));
    EXPECT_TRUE(sun.restDay);

    // Monday's closing time is cut to the end of the business day; Tuesday has no hours.
    MealPeriodHours mon;
    GetMealPeriodInfo(mon, 11, QDate(2024, 5, 6));
    EXPECT_EQ(mon.fromTime, T(11, 0));
    EXPECT_EQ(mon.toTime, T(23, 45));
    EXPECT_EQ(mon.effectiveFrom, QDate(1900, 1, 1));
    MealPeriodHours tue;
    GetMealPeriodInfo(tue, 11, QDate(2024, 5, 7));
    EXPECT_EQ(tue.fromTime, T(6, 0));
    EXPECT_EQ(tue.toTime, T(23, 45));

    // Without a row only the two times change.
    MealPeriodHours none;
    // These differ from what a row would be expected to bring, so that a call which overwrote them
    // without a row would be noticed.
    none.runsPastMidnight = true;
    none.effectiveFrom = QDate(2020, 1, 1);
    GetMealPeriodInfo(none, 99, QDate(2024, 5, 4));
    EXPECT_EQ(none.fromTime, T(6, 0));
    EXPECT_TRUE(none.runsPastMidnight);
    EXPECT_EQ(none.effectiveFrom, QDate(2020, 1, 1));

    // A missing date reads no weekday column (there is none for it): business-day hours.
    MealPeriodHours noDate;
    GetMealPeriodInfo(noDate, 10, QDate());
    EXPECT_EQ(noDate.fromTime, T(6, 0));
    EXPECT_EQ(noDate.toTime, T(23, 45));

    // The name joins the category and the item; the '--' stored between them in P_MealPeriod does
    // not appear.
    EXPECT_EQ(GetMealPeriodName(10), QStringLiteral("Main - Dinner"));
    EXPECT_EQ(GetMealPeriodName(99), QString());
}

TEST_F(MealPeriods, ClosingTimeIsCutOnTheClockOfABusinessDayPastMidnight)
{
    auto& c = *qv::g().gConn;
    // Late lunch (id 12): every day 12:00 PM to 11:00 PM; late supper (id 13): 10:00 PM to 03:00 AM.
    QString cols, lunch, supper;
    for (const char* d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
        cols += QStringLiteral(", %1_from_time, %1_to_time, %1_to_nextday").arg(QString::fromLatin1(d));
        lunch += QStringLiteral(", '12:00 PM', '11:00 PM', 0");
        supper += QStringLiteral(", '10:00 PM', '03:00 AM', -1");
    }
    c.Execute(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration%1) VALUES "
                             "(12, 1, 'Late lunch', 0%2), (13, 1, 'Late supper', 0%3)")
                  .arg(cols, lunch, supper));
    // The business day starts at 06:00, so an end of 02:00 counts as 26:00 and midnight as 24:00.
    // The supper's 03:00 is 27:00 and is cut to either of them, while 23:00 lies before both.
    // Comparing bare clock readings would wrongly put 23:00 after 02:00 and cut the lunch.
    struct Case {
        QDateTime businessEnd;
        long mealPeriod;
        QDateTime closing;
    } cases[] = {
        {T(2, 0), 12, T(23, 0)},   // the business day runs on to 02:00: 11:00 PM is well inside it
        {T(2, 0), 13, T(2, 0)},    // 03:00 AM is past its end
        {T(0, 0), 12, T(23, 0)},   // a business day to midnight
        {T(0, 0), 13, T(0, 0)},    // ends the supper at that midnight
        {T(23, 45), 12, T(23, 0)}, // a business day within its date is unchanged
        {T(22, 30), 12, T(22, 30)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.businessEnd.toString().toStdString() + " " + std::to_string(k.mealPeriod));
        qv::g().gBusinessEndTime = k.businessEnd;
        MealPeriodHours h;
        GetMealPeriodInfo(h, k.mealPeriod, QDate(2024, 5, 4));
        EXPECT_EQ(h.toTime, k.closing);
    }
    // The loop leaves the business end at 22:30, so it is set again before the booking checks.
    qv::g().gBusinessEndTime = T(2, 0);
    EXPECT_TRUE(ValidResvServiceTime(12, T(19, 0), QDate(2024, 5, 4), false));
    EXPECT_TRUE(ValidResvServiceTime(13, T(1, 30), QDate(2024, 5, 5), false));
    // 02:30 would fit the stored 03:00 AM closing time; it is refused because the supper is cut to
    // 02:00, which shows that the booking check uses the cut hours.
    EXPECT_FALSE(ValidResvServiceTime(13, T(2, 30), QDate(2024, 5, 5), false));
}

TEST_F(MealPeriods, BookingTimesAcrossMidnightAndWeekdays)
{
    // A time is tested against two windows: the date's own hours and the part after midnight of
    // the day before. Both edges count as inside, so 02:00 and 18:00 pass while 17:59 fails.
    struct Case {
        QDate date;
        QDateTime time;
        bool valid;
    } cases[] = {
        {QDate(2024, 5, 4), T(1, 30), true},                                        // Saturday 01:30: the tail of Friday's dinner
        {QDate(2024, 5, 4), T(2, 0), true},                                         // the tail's end is inside
        {QDate(2024, 5, 4), T(3, 0), false},   {QDate(2024, 5, 4), T(18, 0), true}, // the window's start is inside
        {QDate(2024, 5, 4), T(17, 59), false}, {QDate(2024, 5, 4), T(23, 30), true},
        {QDate(2024, 5, 5), T(19, 0), false},  // Sunday rests
        {QDate(2024, 5, 6), T(1, 0), true},    // Monday 01:00: the tail of Sunday's hours counts, rest or not
        {QDate(2024, 4, 30), T(19, 0), false}, // before the meal period is valid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString().toStdString() + " " + c.time.toString().toStdString());
        // The last argument is false, so a refusal is only returned; the check after the loop
        // confirms that no message was shown.
        EXPECT_EQ(ValidResvServiceTime(10, c.time, c.date, false), c.valid);
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(MealPeriods, RefusedBookingTimeListsTheAllowedHours)
{
    EXPECT_FALSE(ValidResvServiceTime(10, T(3, 0), QDate(2024, 5, 4), true));
    ASSERT_EQ(user.shown.size(), 1u);
    const QString msg = user.shown[0].message;
    EXPECT_TRUE(msg.startsWith(QStringLiteral("The time 03:00 AM is outside"))) << msg.toStdString();
    // The hours are listed in the order of the clock: first the tail of the day before, from
    // midnight to 02:00 AM, then the date's own window.
    EXPECT_TRUE(msg.endsWith(QStringLiteral("\r\n00:00 AM - 02:00 AM\r\n06:00 PM - 02:00 AM"))) << msg.toStdString();

    // Here the time fits but the date is a day too early, so the message ends with the valid
    // dates, written in the date format from the set-up.
    EXPECT_FALSE(ValidResvServiceTime(10, T(19, 0), QDate(2024, 4, 30), true));
    EXPECT_TRUE(user.shown.back().message.endsWith(QStringLiteral(" 2024/05/01 - 2999/12/31")));
    EXPECT_FALSE(ValidResvServiceTime(10, T(19, 0), QDate(2024, 5, 5), true));
    EXPECT_EQ(user.shown.back().style, qv::vbExclamation);
}

TEST_F(MealPeriods, TableUseComparesWithTheCurrentBusinessDay)
{
    // Fixes the present at Saturday evening, inside the dinner window, so the result does not
    // depend on when the test runs.
    qv::clock::SetOverride(QDateTime(QDate(2024, 5, 4), QTime(20, 0)));
    QDateTime t(QDate(2024, 5, 4), QTime(20, 10, 42));
    EXPECT_TRUE(ValidServiceTime(10, t, QDate(2024, 5, 4)));
    // The time is handed over by reference and comes back cut to the minute, 20:10:42 as 20:10.
    EXPECT_EQ(t, QDateTime(QDate(2024, 5, 4), QTime(20, 10)));
    EXPECT_TRUE(user.shown.empty());

    // Outside the window: the user decides.
    QDateTime early = T(17, 0);
    user.Answer(qv::vbYes);
    EXPECT_TRUE(ValidServiceTime(10, early, QDate(2024, 5, 4)));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("05:00 PM")));
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("(06:00 PM - 02:00 AM)")));
    // A fresh variable, since the call can change the one it is given. The Yes queued above served
    // one question, so this time the use is refused.
    QDateTime early2 = T(17, 0);
    EXPECT_FALSE(ValidServiceTime(10, early2, QDate(2024, 5, 4)));

    // Inside today's window, but the caller's date is a rest day.
    QDateTime t3 = T(1, 0);
    EXPECT_FALSE(ValidServiceTime(10, t3, QDate(2024, 5, 5)));
    EXPECT_EQ(user.shown.back().style, qv::vbExclamation);
}

TEST_F(MealPeriods, ExpectedDurationByCovers)
{
    auto& c = *qv::g().gConn;
    c.Execute(QStringLiteral("INSERT INTO P_MealPeriodDuration (id, service_item_id, Covers, ExpectedDuration) VALUES "
                             "(1, 10, 2, 60), (2, 10, 12, 150)"));
    // There is no row for 15 covers, yet the row for 12 applies. The 4 covers tested below lie
    // between the two rows and take neither.
    int covers = 15;
    EXPECT_EQ(GetExpectedDuration(10, covers), 150);
    EXPECT_EQ(covers, 15); // the caller's count stays
    EXPECT_EQ(GetExpectedDuration(10, 2), 60);
    EXPECT_EQ(GetExpectedDuration(10, 4), 0); // no row, default duration 0: the caller's setting
    EXPECT_EQ(GetExpectedDuration(11, 4), 45);
    EXPECT_EQ(GetExpectedDuration(99, 4), 0);
}

TEST_F(MealPeriods, BusinessDayRangeOfAPeriodPastMidnight)
{
    auto& s = qv::g();
    s.gCurrentPeriodId = 10;
    // Half past midnight on 2 May, with the account date on the previous day, still belongs to the
    // dinner of 1 May. The range therefore starts at 18:00 on 1 May and ends at 02:00 on 2 May.
    qv::clock::SetOverride(QDateTime(QDate(2024, 5, 2), QTime(0, 30)));
    s.gAccountDatePrevDay = true;
    bas_common::GetBusinessDayRange();
    EXPECT_EQ(s.gPeriodStart, QDateTime(QDate(2024, 5, 1), QTime(18, 0)));
    EXPECT_EQ(s.gPeriodEnd, QDateTime(QDate(2024, 5, 2), QTime(2, 0)));
    EXPECT_TRUE(s.gPeriodNextDay);
}
