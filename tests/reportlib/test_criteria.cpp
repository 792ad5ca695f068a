// The picker's criteria: a filter on the report's own list with bound values, and the range
// text of the header; the month texts; the refusals.
#include "ReportFixture.h"

namespace {

using namespace reporttest;

// One row of a table: a report number and what the picker holds, then everything the result must
// show. Rows are filled by position, so a new member belongs at the end or every row shifts. A
// refused row still states an empty filter and range.
struct CriteriaCase {
    const char* name;
    int report;
    CriteriaInput input;
    bool ok;
    // Stays 0 when the criteria are accepted; a refusal carries 4624 where nothing was picked and
    // 50000 where a month text cannot be read.
    long messageId;
    QString where;
    qv::Params values;
    QString range;
};

QDate D(int y, int m, int d) { return QDate(y, m, d); }

TEST(BuildCriteria, Table)
{
    // Nothing picked: refused for reports 1 and 2, yet accepted for report 22, which then filters
    // on the status alone.
    CriteriaInput none;
    CriteriaInput both;
    both.fromDate = D(2005, 7, 1);
    both.toDate = D(2005, 7, 15);
    both.dateFormat = QStringLiteral("mm/dd/yyyy");
    CriteriaInput fromOnly;
    fromOnly.fromDate = D(2005, 7, 1);
    fromOnly.dateFormat = QStringLiteral("mm/dd/yyyy");
    // No date format is set here, so the range text is expected year first, 2005/07/15, where the
    // inputs with a format give 07/15/2005.
    CriteriaInput toOnly;
    toOnly.toDate = D(2005, 7, 15);
    // The from date wins: both ends become 20 July, so the bound values are 20 July and the
    // midnight after it, 21 July.
    CriteriaInput reversed;
    reversed.fromDate = D(2005, 7, 20);
    reversed.toDate = D(2005, 7, 15);
    CriteriaInput months;
    months.fromMonth = QStringLiteral("200501");
    months.toMonth = QStringLiteral("200512");
    CriteriaInput reversedMonths;
    reversedMonths.fromMonth = QStringLiteral("200512");
    reversedMonths.toMonth = QStringLiteral("200501");
    // Only one end is filled, and wrongly: this must be told apart from an empty picker, hence
    // 50000 and not 4624.
    CriteriaInput badMonth;
    badMonth.fromMonth = QStringLiteral("200513");
    // The bad text is in the to month this time, so both ends have to be checked.
    CriteriaInput letters;
    letters.toMonth = QStringLiteral("2005ab");
    CriteriaInput day;
    day.date = D(2005, 7, 1);
    CriteriaInput members;
    // A fixed clock keeps the bound value predictable; 09:30 must survive into it, as expiry is
    // compared with the moment and not with midnight.
    members.now = QDateTime(D(2005, 7, 1), QTime(9, 30), Qt::UTC);
    // Copied after the clock is set, so both member cases compare with the same instant and differ
    // only in the flag.
    CriteriaInput expired = members;
    expired.expiredMembers = true;
    // The same id serves two reports: it is bound to MenuId for report 22 and to CategoryId for
    // report 26.
    CriteriaInput menu4;
    menu4.listId = 4;

    // The upper bound is exclusive and lies one day on: a to date of 15 July binds 16 July 00:00,
    // so a check at 23:59 on the 15th still counts.
    const QString checkRange = QStringLiteral(" where CheckDate >= ? and CheckDate < ?");
    const CriteriaCase cases[] = {
        {"date range on the report's date column, to the end of the to date", 1, both, true, 0, checkRange,
         {"2005-07-01 00:00:00", "2005-07-16 00:00:00"}, "07/01/2005 - 07/15/2005"},
        {"from date only", 30, fromOnly, true, 0, " where CheckDate >= ?", {"2005-07-01 00:00:00"}, "07/01/2005 - "},
        {"to date only", 39, toOnly, true, 0, " where PODate < ?", {"2005-07-16 00:00:00"}, " - 2005/07/15"},
        {"hourly sales on the check's creation time", 20, both, true, 0,
         " where CheckCreationTime >= ? and CheckCreationTime < ?", {"2005-07-01 00:00:00", "2005-07-16 00:00:00"},
         "07/01/2005 - 07/15/2005"},
        {"a from date after the to date moves the to date", 1, reversed, true, 0, checkRange,
         {"2005-07-20 00:00:00", "2005-07-21 00:00:00"}, "2005/07/20 - 2005/07/20"},
        {"no date", 1, none, false, 4624, "", {}, ""},
        {"month range as the business days from the first month's first day to the last month's end", 2, months, true, 0,
         checkRange, {"2005-01-01 00:00:00", "2006-01-01 00:00:00"}, "01/2005 - 12/2005"},
        {"a from month after the to month is that month alone", 6, reversedMonths, true, 0, checkRange,
         {"2005-12-01 00:00:00", "2006-01-01 00:00:00"}, "12/2005 - 12/2005"},
        {"month 13", 6, badMonth, false, 50000, "", {}, ""},
        {"letters in a month", 9, letters, false, 50000, "", {}, ""},
        {"no month", 2, none, false, 4624, "", {}, ""},
        {"cashier report: the day's close times", 0, day, true, 0, " where CloseCheckTime >= ? and CloseCheckTime < ?",
         {"2005-07-01 00:00:00", "2005-07-02 00:00:00"}, "2005/07/01"},
        {"credit cards: the stored check date, not its text", 3, day, true, 0, checkRange,
         {"2005-07-01 00:00:00", "2005-07-02 00:00:00"}, "2005/07/01"},
        {"members not expired, the or bracketed", 23, members, true, 0,
         " where (memb_expiry_date >= ? OR memb_expiry_date IS NULL)", {"2005-07-01 09:30:00"}, ""},
        {"expired members", 23, expired, true, 0, " where memb_expiry_date < ?", {"2005-07-01 09:30:00"},
         "Expired Member as of 2005/07/01"},
        {"every menu", 22, none, true, 0, " where MenuStatus = ?", {"A"}, ""},
        {"one menu", 22, menu4, true, 0, " where MenuStatus = ? and MenuId = ?", {"A", 4LL}, ""},
        {"one category", 26, menu4, true, 0, " where rec_status = ? and CategoryId = ?", {"A", 4LL}, ""},
        {"no panel", 24, both, true, 0, "", {}, ""},
    };
    for (const CriteriaCase& c : cases) {
        // The panel kind is looked up from the report number, so a wrong entry in that mapping
        // fails these rows too.
        const CriteriaResult r = BuildCriteria(c.report, CriteriaKindOf(c.report), c.input);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.messageId, c.messageId) << c.name;
        EXPECT_EQ(r.filter.Where(), c.where) << c.name;
        // The order matters as well as the content: each value belongs to the question mark at its
        // position in the where text.
        EXPECT_EQ(r.filter.values, c.values) << c.name;
        EXPECT_EQ(r.range, c.range) << c.name;
    }
}

// The last day a date box offers has no next midnight a stored date text can hold (its year
// would have five digits and sort before every stored date): every day up to it counts.
TEST(BuildCriteria, ToTheLastDayThereIs)
{
    CriteriaInput toLastDay;
    toLastDay.fromDate = D(2005, 7, 1);
    toLastDay.toDate = D(9999, 12, 31);
    CriteriaInput lastDay;
    lastDay.date = D(9999, 12, 31);
    // December 9999 ends on that same last day, so the month path must drop its upper bound too,
    // while the range text still names 12/9999.
    CriteriaInput toLastMonth;
    toLastMonth.fromMonth = QStringLiteral("200501");
    toLastMonth.toMonth = QStringLiteral("999912");
    const CriteriaCase cases[] = {
        {"to date", 1, toLastDay, true, 0, " where CheckDate >= ?", {"2005-07-01 00:00:00"}, "2005/07/01 - 9999/12/31"},
        {"single date", 3, lastDay, true, 0, " where CheckDate >= ?", {"9999-12-31 00:00:00"}, "9999/12/31"},
        {"to month", 2, toLastMonth, true, 0, " where CheckDate >= ?", {"2005-01-01 00:00:00"}, "01/2005 - 12/9999"},
    };
    for (const CriteriaCase& c : cases) {
        const CriteriaResult r = BuildCriteria(c.report, CriteriaKindOf(c.report), c.input);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.filter.Where(), c.where) << c.name;
        EXPECT_EQ(r.filter.values, c.values) << c.name;
        EXPECT_EQ(r.range, c.range) << c.name;
    }
}

TEST(BuildCriteria, MonthTexts)
{
    // Zero stands for a refused text, which no real month can equal. Blanks around the digits are
    // accepted; months 00 and 13, five or seven digits, letters and an empty text are not.
    const std::pair<const char*, int> cases[] = {{"202607", 202607}, {" 202601 ", 202601}, {"202600", 0}, {"202613", 0},
                                                 {"20261", 0},       {"2026123", 0},        {"abcdef", 0}, {"", 0}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseYearMonth(QString::fromLatin1(text)).value_or(0), expected) << text;
}

TEST(BuildCriteria, PanelsByReport)
{
    EXPECT_EQ(CriteriaKindOf(20), CriteriaKind::DateRange);
    EXPECT_EQ(CriteriaKindOf(9), CriteriaKind::MonthRange);
    EXPECT_EQ(CriteriaKindOf(29), CriteriaKind::SingleDate);
    EXPECT_EQ(CriteriaKindOf(23), CriteriaKind::MemberExpiry);
    EXPECT_EQ(CriteriaKindOf(21), CriteriaKind::ListChoice);
    EXPECT_EQ(CriteriaKindOf(37), CriteriaKind::None);
    // Neighbouring numbers need not share a panel: 19 has none, while 20 takes a date range.
    EXPECT_EQ(CriteriaKindOf(19), CriteriaKind::None);
}

} // namespace
