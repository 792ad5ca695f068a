// The information panel and the meal-period message: the grids' heading texts, the items limited
// or pending, the tables of each size expected to free up first, and the message that stands in
// place of the plan.
#include "core/LangText.h"
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/InfoPanel.h"

using namespace qv::floorplan;
using namespace floorplantest;

namespace {

TEST(GridFormats, HeadingsAndAlignments)
{
    const GridFormat f = ParseFormatString(QStringLiteral("Id|<Code|^Item|>Left|;|Row"));
    EXPECT_EQ(f.headings, (QStringList{"Id", "Code", "Item", "Left", ""}));
    ASSERT_EQ(f.alignments.size(), 5u);
    EXPECT_EQ(f.alignments[0], GridFormat::General);
    EXPECT_EQ(f.alignments[1], GridFormat::Left);
    EXPECT_EQ(f.alignments[2], GridFormat::Centre);
    EXPECT_EQ(f.alignments[3], GridFormat::Right);
    EXPECT_EQ(ParseFormatString(QString()).headings, QStringList{QString()});
}

TEST(GridFormats, WidthsOfThePanelsGrids)
{
    EXPECT_EQ(ItemStatusWidths(3000), (std::array<long, 6>{0, 540, 1200, 450, 450, 0}));
    // w = 3500 / 3.5 = 1000: the size column a third of it.
    EXPECT_EQ(EstimateWaitWidths(3500), (std::array<long, 4>{333, 1000, 1000, 1000}));
    EXPECT_EQ(WaitCell(-75, true, QStringLiteral("T4")), QStringLiteral("-1h15m\n<*T4>"));
    EXPECT_EQ(WaitCell(45, false, QStringLiteral("T2")), QStringLiteral("45m\n<T2>"));
}

class InfoPanelTest : public FloorPlanTest {};

TEST_F(InfoPanelTest, TheTextsOfBothGridsHaveTheirColumnsInEveryLanguage)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        EXPECT_EQ(ParseFormatString(bas_common::GetLangText(4245)).headings.size(), 6) << lang;
        EXPECT_EQ(ParseFormatString(bas_common::GetLangText(4428)).headings.size(), 4) << lang;
    }
}

TEST_F(InfoPanelTest, ItemsLimitedOrPendingByCode)
{
    Exec("INSERT INTO P_FoodItem (id, FoodCode, DescriptionLang1, ItemType, RestrictedQtyMax, RestrictedQtySold, isPending)"
         " VALUES (1, 20, 'Lobster', 'F', 10, 12, 0), (2, 10, 'Oysters', 'F', 0, 0, -1), (3, NULL, 'Cake', 'C', 5, 1, 0),"
         " (4, 5, 'Wine', 'B', 0, 0, 0), (5, 1, 'Note', 'I', 3, 0, -1)");
    std::vector<ItemStatusRow> rows;
    ASSERT_TRUE(ReadItemStatus(rows));
    ASSERT_EQ(rows.size(), 3u);
    // The item without a code first, then by code.
    EXPECT_EQ(rows[0].description, QStringLiteral("Cake"));
    EXPECT_TRUE(rows[0].code.isEmpty());
    EXPECT_EQ(rows[1].description, QStringLiteral("Oysters"));
    EXPECT_TRUE(rows[1].pending);
    EXPECT_TRUE(rows[1].maximum.isEmpty()); // not limited: no quantities
    EXPECT_EQ(rows[2].maximum, QStringLiteral("10"));
    EXPECT_EQ(rows[2].left, QStringLiteral("-2")); // sold beyond its limit
    EXPECT_FALSE(rows[2].pending);
}

TEST_F(InfoPanelTest, TheThreeTablesOfEachSizeToFreeUpFirst)
{
    // Table sizes on the plan: 4 (T1, T3, T5) and 2 (T2, T4, T6); a seventh table of 4.
    AddTable(7, QStringLiteral("T7"), kPlan, 200, 3000, 4);
    Exec("UPDATE P_FloorTables SET Smoke=-1 WHERE Table_Id=5");
    // Parties of bookings, by arrival plus duration (90 minutes).
    AddBooking(1, 1, kDinner, today, QTime(18, 0), QStringLiteral("SEATED"), 4, QDateTime(today, QTime(18, 30)));  // 20:00
    AddBooking(2, 3, kDinner, today, QTime(18, 0), QStringLiteral("ARRIVED"), 4, QDateTime(today, QTime(17, 45))); // 19:15
    AddBooking(3, 7, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 4, QDateTime(today, QTime(19, 10)));  // 20:40
    // A dine-in check without booking: created 19:00, expected 60 minutes.
    AddCheck(1, 5, QStringLiteral("O"), QDateTime(today, QTime(19, 0)));
    // A booked party not yet arrived is no party at the table.
    AddBooking(4, 2, kDinner, today, QTime(20, 0), QStringLiteral("SET"), 2);
    std::vector<WaitRow> rows;
    ASSERT_TRUE(ReadEstimateWaits(kPlan, rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].covers, 2);
    for (const QString& cell : rows[0].cells) EXPECT_TRUE(cell.isEmpty());
    EXPECT_EQ(rows[1].covers, 4);
    // Now 19:30: T3 overdue by 15 minutes, T5 (smoking) in 30, T1 in 30... in end order, three only.
    EXPECT_EQ(rows[1].cells[0], QStringLiteral("-15m\n<T3>"));
    EXPECT_EQ(rows[1].cells[1], QStringLiteral("30m\n<T1>"));
    EXPECT_EQ(rows[1].cells[2], QStringLiteral("30m\n<*T5>"));
}

// A party of four is quoted no wait while a table of four stands free and not held: only the
// sizes with every table taken keep their tables to free up.
TEST_F(InfoPanelTest, ASizeWithATableFreeQuotesNoWait)
{
    AddBooking(1, 1, kDinner, today, QTime(18, 0), QStringLiteral("SEATED"), 4, QDateTime(today, QTime(18, 30)));
    AddBooking(2, 2, kDinner, today, QTime(18, 0), QStringLiteral("SEATED"), 2, QDateTime(today, QTime(18, 45)));
    auto table = [](float covers, long state, bool reserved = false, bool full = false, bool blocked = false) {
        TableStateRecord t;
        t.Covers = covers;
        t.DisplayState = state;
        t.ReservedTag = reserved;
        t.IsFull = full;
        t.DatedBlock = blocked;
        return t;
    };
    struct Case {
        const char* name;
        std::vector<TableStateRecord> tables;
        bool fourQuoted, twoQuoted;
    };
    const Case cases[] = {
        {"a four free", {table(4, kStateAvailable), table(2, kStateBlocked)}, false, true},
        {"a four held for a booking", {table(4, kStateAvailable, true)}, true, true},
        {"a four marked full", {table(4, kStateAvailable, false, true)}, true, true},
        {"a four blocked for the day", {table(4, kStateAvailable, false, false, true)}, true, true},
        {"a two and a four free", {table(2, kStateAvailable), table(4, kStateAvailable)}, false, false},
        {"every table taken", {table(4, kStateBlocked)}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WaitRow> rows;
        ASSERT_TRUE(ReadEstimateWaits(kPlan, rows, FreeTableSizes(c.tables)));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].covers, 2);
        EXPECT_EQ(!rows[0].cells[0].isEmpty(), c.twoQuoted);
        EXPECT_EQ(rows[1].covers, 4);
        EXPECT_EQ(!rows[1].cells[0].isEmpty(), c.fourQuoted);
    }
}

TEST_F(InfoPanelTest, TheMessageInPlaceOfThePlan)
{
    auto window = [](bool effective, bool closed, const QDate& from, const QDate& to) {
        PeriodWindow w;
        w.PeriodEffective = effective;
        w.PeriodClosed = closed;
        w.PeriodEffectiveFrom = from;
        w.PeriodEffectiveTo = to;
        return w;
    };
    qv::g().gDateFormat = QStringLiteral("yyyy/mm/dd");
    const QDate noStart(1900, 1, 1), noEnd(2999, 12, 31), from(2026, 4, 1), to(2026, 2, 28);
    EXPECT_TRUE(PeriodMessage(window(true, false, noStart, noEnd)).isEmpty());
    EXPECT_EQ(PeriodMessage(window(true, true, noStart, noEnd)), bas_common::GetLangText(4360));
    EXPECT_EQ(PeriodMessage(window(false, false, from, noEnd)), QStringLiteral("The meal period starts on 2026/04/01."));
    EXPECT_EQ(PeriodMessage(window(false, false, noStart, to)), QStringLiteral("The meal period ended on 2026/02/28."));
    EXPECT_EQ(PeriodMessage(window(false, false, from, QDate(2026, 5, 1))),
              QStringLiteral("The meal period runs from 2026/04/01 to 2026/05/01 only."));
    // A rest day outside the effective dates tells the dates.
    EXPECT_EQ(PeriodMessage(window(false, true, from, noEnd)), QStringLiteral("The meal period starts on 2026/04/01."));
}

TEST_F(InfoPanelTest, ARestDayOutsideTheDatesIsToldByItsDates)
{
    Exec("UPDATE P_MealPeriodItem SET wed_rest=-1, effective_from='2026-04-01 00:00:00' WHERE Service_Item_Id=2");
    TableLayoutLogic l(Request());
    Load(l);
    EXPECT_TRUE(l.Window().PeriodClosed);
    EXPECT_FALSE(l.Window().PeriodEffective);
    EXPECT_TRUE(PeriodMessage(l.Window()).contains(QStringLiteral("starts on")));
}

} // namespace
