// The bookable times of a meal period, the typed time and its scan, the keys the time and
// duration boxes take, and the effective-date caption.
#include "ReservationsFixture.h"
#include "core/AppState.h"
#include "core/VbFunctions.h"
#include "reservations/TimeList.h"

#include <gtest/gtest.h>

using namespace qv::reservations;
using modMealPeriod::MealPeriodHours;

namespace {

// Checks how meal period hours become quarter-hour slots and how text from the time box is matched
// back to them. Hours makes a period, BuildTimeList joins the previous day's and the day's periods
// into one rising list, and the scan, read and check functions are then run on text. Expected
// positions are written as sums such as 9 + 6, because the previous day's after-midnight slots
// come before the day's own. The tests on TimeListDb run on the reservations fixture, and the last
// of them builds its lists from a period id and a date.
MealPeriodHours Hours(QTime from, QTime to, bool pastMidnight)
{
    MealPeriodHours h;
    h.fromTime = QDateTime(qv::vb::DayZero(), from);
    h.toTime = QDateTime(qv::vb::DayZero(), to);
    h.runsPastMidnight = pastMidnight;
    h.effectiveFrom = QDate(1900, 1, 1);
    h.effectiveTo = QDate(2999, 12, 31);
    return h;
}

// Midnight to midnight without the past-midnight flag adds no slots as a previous day, so the
// day's own hours can be tested alone.
MealPeriodHours None() { return Hours(QTime(0, 0), QTime(0, 0), false); }

// The hhmm values are the hour times 100 plus the minutes: 02:00 PM is 1400 and midnight is 0.
struct ListCase {
    const char* name;
    MealPeriodHours previous, day;
    size_t count;
    const char* first;
    const char* last;
    int firstHhmm, lastHhmm;
};

TEST(TimeList, QuarterHoursOfTheMealPeriod)
{
    // Both ends of a period are bookable, so 11:00 to 14:00 gives 3 * 4 + 1 = 13 slots. From 22:00
    // to 23:45 there are 8. With 18:00 to 02:00 on both days, 00:00 to 02:00 gives 9 and 18:00 to
    // 23:45 gives 24.
    const ListCase cases[] = {
        {"lunch 11-14", None(), Hours(QTime(11, 0), QTime(14, 0), false), 13, "11:00 AM", "02:00 PM", 1100, 1400},
        {"22-00 not past midnight ends at 23:45", None(), Hours(QTime(22, 0), QTime(0, 0), false), 8, "10:00 PM", "11:45 PM",
         2200, 2345},
        {"18-02 past midnight: the previous day's after-midnight times first", Hours(QTime(18, 0), QTime(2, 0), true),
         Hours(QTime(18, 0), QTime(2, 0), true), 9 + 24, "12:00 AM", "11:45 PM", 0, 2345},
        {"previous day ending 23:45 stops at the day's 96 quarter hours", Hours(QTime(0, 0), QTime(23, 45), true),
         Hours(QTime(18, 0), QTime(2, 0), true), 96, "12:00 AM", "11:45 PM", 0, 2345},
        {"a from time past the to time is still listed", None(), Hours(QTime(15, 0), QTime(11, 0), false), 1, "03:00 PM",
         "03:00 PM", 1500, 1500},
    };
    for (const auto& c : cases) {
        const TimeList l = BuildTimeList(c.previous, c.day);
        // A wrong count ends the test here, because front() and back() on an empty vector are
        // undefined.
        ASSERT_EQ(l.slots.size(), c.count) << c.name;
        EXPECT_EQ(l.slots.front().text, QString::fromLatin1(c.first)) << c.name;
        EXPECT_EQ(l.slots.back().text, QString::fromLatin1(c.last)) << c.name;
        EXPECT_EQ(l.slots.front().hhmm, c.firstHhmm) << c.name;
        EXPECT_EQ(l.slots.back().hhmm, c.lastHhmm) << c.name;
        // Strictly rising values also rule out a slot listed twice. The 96-slot row depends on
        // this, as the previous day's hours there already cover the day's own 18:00 to 23:45.
        for (size_t i = 1; i < l.slots.size(); ++i) EXPECT_LT(l.slots[i - 1].hhmm, l.slots[i].hhmm) << c.name << " at " << i;
    }
}

TEST(TimeList, PastMidnightListsTheEarlyHoursThenTheEvening)
{
    const TimeList l = BuildTimeList(Hours(QTime(18, 0), QTime(2, 0), true), Hours(QTime(18, 0), QTime(2, 0), true));
    EXPECT_TRUE(l.prevDayPastMidnight);
    EXPECT_EQ(l.prevDayPeriodEnd, QTime(2, 0));
    // Index 0 is 00:00, so index 8 is 8 * 15 minutes later, the 02:00 end itself. Nothing is
    // listed between it and 18:00.
    EXPECT_EQ(l.slots[8].text, QStringLiteral("02:00 AM"));
    EXPECT_EQ(l.slots[9].text, QStringLiteral("06:00 PM"));
}

TEST(TimeList, TypedTimeScanChoosesTheSlotItFallsIn)
{
    const TimeList l = BuildTimeList(Hours(QTime(18, 0), QTime(2, 0), true), Hours(QTime(18, 0), QTime(2, 0), true));
    struct Case {
        const char* typed;
        std::optional<int> index;
    } cases[] = {
        {"7:40pm", 9 + 6},    // 07:30 pm
        {"07:30 PM", 9 + 6},  // exactly a slot
        {"1:10am", 4},        // 01:00 am of the previous day's period
        {"3:00am", 8},        // after 02:00 am, before 06:00 pm: the last slot not above it
        {"11:59pm", 9 + 23},  // after the last: the last
        {"pm", std::nullopt}, // no time: the choice stays
        {"", std::nullopt},
    };
    // The scan returns the last slot not above the typed time: 7:40pm lies between 07:30 and
    // 07:45, so it gives 9 + 6 = 15. No value and -1 mean different things: the first is text
    // without a time, the second a readable time that lies before the first slot.
    for (const auto& c : cases) EXPECT_EQ(ScanTypedTime(l.slots, QString::fromLatin1(c.typed)), c.index) << c.typed;

    const TimeList lunch = BuildTimeList(None(), Hours(QTime(11, 0), QTime(14, 0), false));
    EXPECT_EQ(ScanTypedTime(lunch.slots, QStringLiteral("10:00am")), -1); // before the first: nothing
}

TEST(TimeList, ReadsTheTimesTheBoxLetsThrough)
{
    // The am or pm mark may stand on either side of the time, and p alone is enough. Without a
    // colon the last two digits are the minutes. A mark calls for a 12-hour time, so 13:00pm is
    // refused while 19:40 without a mark is read.
    struct Case {
        const char* text;
        QTime expected; // invalid: refused
    } cases[] = {
        {"7:40 pm", QTime(19, 40)},
        {"07:40PM", QTime(19, 40)},
        {"7:40p", QTime(19, 40)},
        {"740pm", QTime(19, 40)},
        {"19:40", QTime(19, 40)},
        {"1940", QTime(19, 40)},
        {"12:15am", QTime(0, 15)},
        {"12:15pm", QTime(12, 15)},
        {"PM 07:30", QTime(19, 30)},
        {"下午 07:30", QTime(19, 30)}, // as the list shows it on a Chinese screen
        {"上午 12:15", QTime(0, 15)},
        {"下午", QTime()},
        {"25:00", QTime()},
        {"7:75pm", QTime()},
        {"13:00pm", QTime()},
        {"pm", QTime()},
        {"abc", QTime()},
    };
    for (const auto& c : cases) {
        const auto t = ReadTypedTime(QString::fromUtf8(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(t) << c.text;
            EXPECT_EQ(*t, c.expected) << c.text;
        } else {
            EXPECT_FALSE(t) << c.text;
        }
    }
}

// What the list shows in each language is read back as the slot's own time, so a time chosen
// from the list is booked as that time.
TEST(TimeList, EveryLanguagesListTextReadsBackAsItsSlot)
{
    auto& s = qv::g();
    // The language index is global, so the old value is kept and put back after the loop.
    const long lang = s.gLangIndex;
    const struct {
        long lang;
        const char* evening;
        const char* typedRewritten; // "740pm" as the box shows it when left
    } cases[] = {{0, "07:30 PM", "07:40 PM"}, {1, "下午 07:30", "下午 07:40"}, {2, "下午 07:30", "下午 07:40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.evening);
        s.gLangIndex = c.lang;
        const TimeList l = BuildTimeList(Hours(QTime(18, 0), QTime(2, 0), true), Hours(QTime(18, 0), QTime(2, 0), true));
        EXPECT_EQ(l.slots[9 + 6].text, QString::fromUtf8(c.evening));
        for (size_t i = 0; i < l.slots.size(); ++i) {
            const auto t = ReadTypedTime(l.slots[i].text);
            ASSERT_TRUE(t) << l.slots[i].text.toStdString();
            EXPECT_EQ(*t, l.slots[i].time);
            // A time equal to a slot must give that slot's own index, not the one before it.
            EXPECT_EQ(ScanTypedTime(l.slots, l.slots[i].text), static_cast<int>(i));
        }
        EXPECT_EQ(CheckTypedTime(QStringLiteral("740pm")).text, QString::fromUtf8(c.typedRewritten));
    }
    s.gLangIndex = lang;
}

TEST(TimeList, LeavingTheTimeBox)
{
    // Spaces alone count as an empty box and not as a mistake, while a single minute digit is
    // refused.
    EXPECT_EQ(CheckTypedTime(QStringLiteral("  ")).kind, TypedTimeCheck::Blank);
    EXPECT_EQ(CheckTypedTime(QStringLiteral("7:7")).kind, TypedTimeCheck::Invalid);
    const auto ok = CheckTypedTime(QStringLiteral("740pm"));
    EXPECT_EQ(ok.kind, TypedTimeCheck::Ok);
    EXPECT_EQ(ok.text, QStringLiteral("07:40 PM"));
}

TEST(TimeList, KeysOfTheTimeAndDurationBoxes)
{
    // The small letters pass and the capitals and the space do not, so the list's own text, such
    // as 07:30 PM, could not be typed key by key.
    for (QChar c : QStringLiteral("0123456789:amp")) EXPECT_TRUE(TimeCharAllowed(c)) << QString(c).toStdString();
    for (QChar c : QStringLiteral("AMPx -.")) EXPECT_FALSE(TimeCharAllowed(c)) << QString(c).toStdString();
    for (QChar c : QStringLiteral("0123456789")) EXPECT_TRUE(DurationCharAllowed(c));
    for (QChar c : QStringLiteral(":a -.")) EXPECT_FALSE(DurationCharAllowed(c));
}

// GoogleTest does not let TEST and TEST_F share a suite name, so the tests that need the fixture
// have a suite of their own.
class TimeListDb : public restest::ReservationsTest {};

TEST_F(TimeListDb, EffectiveDatesShowOnlyWhenLimited)
{
    MealPeriodHours h = Hours(QTime(11, 0), QTime(14, 0), false);
    // The span that Hours fills in, 1900 to 2999, counts as unlimited and gives an empty caption.
    // Moving one end is enough to show both dates.
    EXPECT_EQ(EffectiveDateCaption(QStringLiteral("Effective"), h), QString());
    h.effectiveFrom = QDate(2024, 1, 1);
    EXPECT_EQ(EffectiveDateCaption(QStringLiteral("Effective"), h), QStringLiteral("Effective 2024/01/01-2999/12/31"));
}

TEST_F(TimeListDb, ListOfAMealPeriodFromTheDatabase)
{
    const TimeList l = BuildTimeList(restest::kDinner, QDate(2024, 3, 25));
    // The same 9 + 24 slots as for 18:00 to 02:00 on both days, here with the hours looked up by
    // period and date.
    ASSERT_EQ(l.slots.size(), 33u);
    EXPECT_EQ(l.slots.front().text, QStringLiteral("12:00 AM"));
    EXPECT_TRUE(l.prevDayPastMidnight);
    const TimeList late = BuildTimeList(restest::kLate, QDate(2024, 3, 25));
    EXPECT_EQ(late.slots.size(), 8u);
}

} // namespace
