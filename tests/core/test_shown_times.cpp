// Dates and times as the screens show them, in each interface language.
#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownTimes, AmPmMarksFollowTheLanguage)
{
    struct Case {
        const char* text;
        long lang;
        const char* shown;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(qv::LocalAmPm(QString::fromUtf8(c.text), c.lang), QString::fromUtf8(c.shown));
    }
}

TEST(ShownTimes, OneTimeFormatAndTheSettingsDateFormat)
{
    auto& s = qv::g();
    const long lang = s.gLangIndex;
    const QString dateFormat = s.gDateFormat;
    const QDateTime evening(QDate(2026, 3, 4), QTime(19, 5, 30));
    struct Case {
        long lang;
        const char* dateFormat;
        const char* time;
        const char* date;
        const char* both;
    };
    const Case cases[] = {
        {0, "yyyy/mm/dd", "07:05 PM", "2026/03/04", "2026/03/04 07:05 PM"},
        {0, "dd/mm/yyyy", "07:05 PM", "04/03/2026", "04/03/2026 07:05 PM"},
        {1, "yyyy/mm/dd", "下午 07:05", "2026/03/04", "2026/03/04 下午 07:05"},
        {2, "", "下午 07:05", "2026/03/04", "2026/03/04 下午 07:05"}, // no setting: the program's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateFormat);
        s.gLangIndex = c.lang;
        s.gDateFormat = QString::fromLatin1(c.dateFormat);
        EXPECT_EQ(qv::ShowTime(evening), QString::fromUtf8(c.time));
        EXPECT_EQ(qv::ShowTime(evening.time()), QString::fromUtf8(c.time));
        EXPECT_EQ(qv::ShowDate(evening), QString::fromUtf8(c.date));
        EXPECT_EQ(qv::ShowDate(evening.date()), QString::fromUtf8(c.date));
        EXPECT_EQ(qv::ShowDateTime(evening), QString::fromUtf8(c.both));
    }
    s.gLangIndex = 0;
    EXPECT_EQ(qv::ShowTime(QTime(0, 0)), "12:00 AM");
    EXPECT_EQ(qv::ShowTime(QTime(12, 0)), "12:00 PM");
    EXPECT_EQ(qv::ShowTime(QDateTime()), "");
    EXPECT_EQ(qv::ShowDate(QDate()), "");
    EXPECT_EQ(qv::ShowDateTime(QDateTime()), "");
    s.gLangIndex = lang;
    s.gDateFormat = dateFormat;
}

} // namespace
