// Dates and times as the screens show them, in each interface language.
#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"

#include <gtest/gtest.h>

namespace {

// Language 0 only puts the marks in capitals where they stand, while 1 and 2 replace them with
// Chinese marks and move them in front of their time. In "2026/03/04 06:40 pm" the mark therefore
// lands between date and time, and both ends of a range get their own.
TEST(ShownTimes, AmPmMarksFollowTheLanguage)
{
    struct Case {
        const char* text;
        long lang;
        const char* shown;
    };
    // A mark counts only beside a time with minutes: "3 pm" has no colon and stays, as do the
    // letters AM inside AMEX. Dotted marks such as "p.m." are recognised too.
    const Case cases[] = {
        {"07:30 pm", 0, "07:30 PM"},
        {"07:30 PM", 0, "07:30 PM"},
        {"09:00:00 am", 0, "09:00:00 AM"},
        {"PM 07:30", 0, "PM 07:30"}, // English keeps a mark that stands first
        {"07:30 pm", 1, "下午 07:30"},
        {"09:00:00 am", 2, "上午 09:00:00"},
        {"PM 07:30", 1, "下午 07:30"},
        {"12:00 p.m.", 2, "下午 12:00"},
        {"11:00 am(2026/03/04)", 1, "上午 11:00(2026/03/04)"},
        {"2026/03/04 06:40 pm, 1 (2)", 2, "2026/03/04 下午 06:40, 1 (2)"},
        {"06:00 PM - 07:30 PM", 1, "下午 06:00 - 下午 07:30"},
        // No time beside the letters: words and amounts stay.
        {"AMEX 10:00", 1, "AMEX 10:00"},
        {"10:00 AMEX", 1, "10:00 AMEX"},
        {"Spam 3 pm", 1, "Spam 3 pm"},
        {"13:40", 1, "13:40"},
        {"", 1, ""},
    };
    // Texts go through fromUtf8 because the Chinese marks are not Latin-1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qv::LocalAmPm(QString::fromUtf8(c.text), c.lang), QString::fromUtf8(c.shown));
    }
}

TEST(ShownTimes, DateFormatWithoutYearDropsTheYearOfAnyPattern)
{
    // The separator next to the year goes with it, at either end, and the case of the other
    // letters is kept. A pattern without a year keeps even its closing dot.
    const struct {
        const char* pattern;
        const char* day;
    } cases[] = {
        {"yyyy/MM/dd", "MM/dd"}, {"yyyy/mm/dd", "mm/dd"}, {"dd/mm/yyyy", "dd/mm"}, {"mm-dd-yy", "mm-dd"}, {"dd.MM.", "dd.MM."}};
    for (const auto& c : cases)
        EXPECT_EQ(qv::DateFormatWithoutYear(QString::fromLatin1(c.pattern)), QString::fromLatin1(c.day)) << c.pattern;
}

TEST(ShownTimes, OneTimeFormatAndTheSettingsDateFormat)
{
    auto& s = qv::g();
    // This test has no fixture to reset the shared state, so language and date format are
    // remembered here and put back at the end.
    const long lang = s.gLangIndex;
    const QString dateFormat = s.gDateFormat;
    // Day 4 and month 3 differ, so a swapped order shows up, and the single-digit minute checks
    // the leading zero.
    const QDateTime evening(QDate(2026, 3, 4), QTime(19, 5, 30));
    struct Case {
        long lang;
        const char* dateFormat;
        const char* time;
        const char* date;
        const char* both;
        const char* dayMonth;
        const char* seconds;
    };
    const Case cases[] = {
        {0, "yyyy/mm/dd", "07:05 PM", "2026/03/04", "2026/03/04 07:05 PM", "03/04", "07:05:30 PM"},
        {0, "dd/mm/yyyy", "07:05 PM", "04/03/2026", "04/03/2026 07:05 PM", "04/03", "07:05:30 PM"},
        {1, "yyyy/mm/dd", "下午 07:05", "2026/03/04", "2026/03/04 下午 07:05", "03/04", "下午 07:05:30"},
        {1, "mm/dd/yy", "下午 07:05", "03/04/26", "03/04/26 下午 07:05", "03/04", "下午 07:05:30"},
        {2, "", "下午 07:05", "2026/03/04", "2026/03/04 下午 07:05", "03/04", "下午 07:05:30"}, // no setting: the program's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateFormat);
        // The functions take language and date format from the globals on each call, so assigning
        // them is enough to switch.
        s.gLangIndex = c.lang;
        s.gDateFormat = QString::fromLatin1(c.dateFormat);
        EXPECT_EQ(qv::ShowTime(evening), QString::fromUtf8(c.time));
        // The overloads for a bare time or date must agree with those for the full moment.
        EXPECT_EQ(qv::ShowTime(evening.time()), QString::fromUtf8(c.time));
        EXPECT_EQ(qv::ShowDate(evening), QString::fromUtf8(c.date));
        EXPECT_EQ(qv::ShowDate(evening.date()), QString::fromUtf8(c.date));
        EXPECT_EQ(qv::ShowDateTime(evening), QString::fromUtf8(c.both));
        // The clock text starts with a blank and puts the date in brackets: " 07:05 PM
        // (2026/03/04)" in the first case.
        EXPECT_EQ(qv::ShowClock(evening),
                  u' ' + QString::fromUtf8(c.time) + QStringLiteral(" (") + QString::fromUtf8(c.date) + u')');
        EXPECT_EQ(qv::ShowDayMonth(evening.date()), QString::fromUtf8(c.dayMonth));
        EXPECT_EQ(qv::ShowTimeSeconds(evening), QString::fromUtf8(c.seconds));
    }
    s.gLangIndex = 0;
    // Midnight is a valid time and reads as 12, as does noon; only invalid values give an empty
    // text below.
    EXPECT_EQ(qv::ShowTime(QTime(0, 0)), "12:00 AM");
    EXPECT_EQ(qv::ShowTime(QTime(0, 59)), "12:59 AM");
    EXPECT_EQ(qv::ShowTime(QTime(11, 59)), "11:59 AM");
    EXPECT_EQ(qv::ShowTime(QTime(12, 0)), "12:00 PM");
    EXPECT_EQ(qv::ShowTime(QTime(23, 59)), "11:59 PM");
    EXPECT_EQ(qv::ShowTimeSeconds(QDateTime()), "");
    EXPECT_EQ(qv::ShowDayMonth(QDate()), "");
    EXPECT_EQ(qv::ShowClock(QDateTime()), "");
    EXPECT_EQ(qv::ShowTime(QDateTime()), "");
    EXPECT_EQ(qv::ShowDate(QDate()), "");
    EXPECT_EQ(qv::ShowDateTime(QDateTime()), "");
    s.gLangIndex = lang;
    s.gDateFormat = dateFormat;
}

// What a screen showed reads back as the plain marks: a time chosen from a list is the time.
TEST(ShownTimes, ChineseMarksReadBackAsPlainMarks)
{
    struct Case {
        const char* shown;
        const char* plain;
    };
    // The mark moves behind the time in lower case, with or without a blank between them. Plain
    // marks already present keep their capitals.
    const Case cases[] = {
        {"下午 07:30", "07:30 pm"},
        {"上午 12:15", "12:15 am"},
        {"上午12:15:09", "12:15:09 am"},
        {"2026/03/04 下午 06:40, 1 (2)", "2026/03/04 06:40 pm, 1 (2)"},
        {"07:30 PM", "07:30 PM"}, // no Chinese marks: as it is
        {"下午", "下午"},         // no time beside the mark
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(qv::PlainAmPm(QString::fromUtf8(c.shown)), QString::fromUtf8(c.plain));
    }
    // Every minute of the day, in every language, as the general formatter writes it once the marks
    // are plain again.
    auto& s = qv::g();
    const long lang = s.gLangIndex;
    for (long l : {0L, 1L, 2L}) {
        s.gLangIndex = l;
        // Minute 1170, for example, is 19:30.
        for (int m = 0; m < 24 * 60; ++m) {
            const QTime t(m / 60, m % 60);
            const QString shown = qv::ShowTime(t);
            // Both sides are compared in lower case because English times keep their capital PM,
            // while this pattern writes "pm". DayZero supplies the date that the formatter's
            // argument needs.
            ASSERT_EQ(qv::PlainAmPm(shown).toLower(),
                      qv::vb::Format(QDateTime(qv::vb::DayZero(), t), QStringLiteral("hh:mm am/pm")))
                << l << ' ' << shown.toStdString();
        }
    }
    s.gLangIndex = lang;
}

} // namespace
