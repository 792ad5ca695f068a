// The table screen's arithmetic: time slots and the meal-period window, the counters, the fit
// of the plan and the places of a table's parts, with the figures the screen is built to.
#include "core/AppState.h"
#include "floorplan/LayoutCalc.h"
#include "floorplan/TableMarks.h"
#include "support/TestSupport.h"

using namespace qv::floorplan;

namespace {

class LayoutCalc : public qvtest::QvTest {};

modMealPeriod::MealPeriodHours Hours(QTime from, QTime to, bool nextDay, bool rest = false)
{
    modMealPeriod::MealPeriodHours h;
    h.fromTime = QDateTime(QDate(1899, 12, 30), from);
    h.toTime = QDateTime(QDate(1899, 12, 30), to);
    h.runsPastMidnight = nextDay;
    h.restDay = rest;
    h.effectiveFrom = QDate(1900, 1, 1);
    h.effectiveTo = QDate(2999, 12, 31);
    return h;
}

TEST_F(LayoutCalc, SlotsCoverTheDayOrRunPastMidnightToThePeriodsEnd)
{
    const QDate day(2026, 3, 4);
    PeriodWindow w;
    CalcPeriodWindow(w, Hours(QTime(11, 0), QTime(15, 0), false), day, 15);
    ASSERT_EQ(w.TimeSlotKeys.size(), 96);
    EXPECT_EQ(w.TimeSlotKeys.first(), 0);
    EXPECT_EQ(w.TimeSlotLabels.first(), QStringLiteral("12:00 AM"));
    EXPECT_EQ(w.TimeSlotKeys.last(), 2345);
    EXPECT_EQ(w.TimeSlotLabels.last(), QStringLiteral("11:45 PM"));
    EXPECT_EQ(w.DayEnd, QDateTime(day, QTime(23, 59, 59)));
    EXPECT_EQ(w.PeriodStart, QDateTime(day, QTime(11, 0)));
    EXPECT_EQ(w.PeriodEnd, QDateTime(day, QTime(15, 0)));

    // A dinner to 02:00: the day runs on to the period's end, the keys past midnight from 10000.
    CalcPeriodWindow(w, Hours(QTime(18, 0), QTime(2, 0), true), day, 15);
    EXPECT_TRUE(w.PeriodNextDay);
    EXPECT_EQ(w.DayEnd, QDateTime(day.addDays(1), QTime(2, 0)));
    EXPECT_EQ(w.PeriodEnd, w.DayEnd);
    EXPECT_EQ(w.TimeSlotKeys.size(), 96 + 8);
    EXPECT_EQ(w.TimeSlotKeys[96], 10000);
    EXPECT_EQ(w.TimeSlotKeys.last(), 10145);
    EXPECT_EQ(w.TimeSlotLabels.last(), QStringLiteral("01:45 AM"));

    // A period that runs on late into the next day stops at its end, not two days on.
    CalcPeriodWindow(w, Hours(QTime(10, 0), QTime(23, 50), true), day, 15);
    EXPECT_EQ(w.TimeSlotKeys.size(), 2 * 96);
    EXPECT_EQ(w.TimeSlotKeys.last(), 12345);
    EXPECT_EQ(w.TimeSlotLabels.last(), QStringLiteral("11:45 PM"));

    // Another interval.
    CalcPeriodWindow(w, Hours(QTime(11, 0), QTime(15, 0), false), day, 60);
    EXPECT_EQ(w.TimeSlotKeys.size(), 24);
    EXPECT_EQ(w.TimeSlotKeys.last(), 2300);
}

TEST_F(LayoutCalc, RestDayKeepsTheLastWindowAndDatesOutsideTheEffectiveOnesAreMarked)
{
    const QDate day(2026, 3, 4);
    PeriodWindow w;
    CalcPeriodWindow(w, Hours(QTime(18, 0), QTime(22, 0), false), day, 15);
    const QDateTime start = w.PeriodStart;
    CalcPeriodWindow(w, Hours(QTime(9, 0), QTime(10, 0), false, true), day.addDays(1), 15);
    EXPECT_TRUE(w.PeriodClosed);
    EXPECT_EQ(w.PeriodStart, start);

    auto h = Hours(QTime(18, 0), QTime(22, 0), false);
    h.effectiveFrom = QDate(2026, 4, 1);
    CalcPeriodWindow(w, h, day, 15);
    EXPECT_FALSE(w.PeriodClosed);
    EXPECT_FALSE(w.PeriodEffective);
    h.effectiveFrom = QDate(2026, 3, 4);
    h.effectiveTo = QDate(2026, 3, 4);
    CalcPeriodWindow(w, h, day, 15);
    EXPECT_TRUE(w.PeriodEffective);
}

TEST_F(LayoutCalc, PeriodLabelIsRedOutsideThePeriod)
{
    qv::g().gDateFormat = QStringLiteral("yyyy/mm/dd");
    PeriodWindow w;
    CalcPeriodWindow(w, Hours(QTime(18, 0), QTime(22, 0), false), QDate(2026, 3, 4), 15);
    bool in = false;
    PeriodStartEndText(w, QDateTime(QDate(2026, 3, 4), QTime(18, 0)), in);
    EXPECT_TRUE(in);
    PeriodStartEndText(w, QDateTime(QDate(2026, 3, 4), QTime(22, 0)), in);
    EXPECT_TRUE(in);
    PeriodStartEndText(w, QDateTime(QDate(2026, 3, 4), QTime(22, 0, 1)), in);
    EXPECT_FALSE(in);
    PeriodStartEndText(w, QDateTime(QDate(2026, 3, 4), QTime(17, 59)), in);
    EXPECT_FALSE(in);
}

TEST_F(LayoutCalc, PeriodLabelShowsTimesAndDatesAsTheLanguageAndSettingsDo)
{
    auto& s = qv::g();
    PeriodWindow w;
    CalcPeriodWindow(w, Hours(QTime(18, 0), QTime(2, 0), true), QDate(2026, 3, 4), 15);
    const struct {
        long lang;
        const char* dateFormat;
        const char* label;
    } cases[] = {
        {0, "yyyy/mm/dd", "06:00 PM(2026/03/04) - 02:00 AM (2026/03/05)"},
        {0, "mm/dd/yy", "06:00 PM(03/04/26) - 02:00 AM (03/05/26)"},
        {1, "yyyy/mm/dd", "下午 06:00(2026/03/04) - 上午 02:00 (2026/03/05)"},
        {2, "dd/mm/yyyy", "下午 06:00(04/03/2026) - 上午 02:00 (05/03/2026)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        s.gLangIndex = c.lang;
        s.gDateFormat = QString::fromLatin1(c.dateFormat);
        bool in = false;
        EXPECT_EQ(PeriodStartEndText(w, QDateTime(QDate(2026, 3, 4), QTime(19, 0)), in), QString::fromUtf8(c.label));
    }
    s.gLangIndex = 0;
}

TEST_F(LayoutCalc, CountersCountEachTableOnceAndFillTheTemplate)
{
    auto table = [](long state, bool reserved, bool dated = false, long byPeriod = 1, bool known = false) {
        TableStateRecord t;
        t.DisplayState = state;
        t.ReservedTag = reserved;
        t.DatedBlock = dated;
        t.BlockByPeriod = byPeriod;
        t.BlockTimeKnown = known;
        return t;
    };
    const std::vector<TableStateRecord> tables{table(kStateArrived, false),
                                               table(kStateSeated, false),
                                               table(kStateOrdered, false),
                                               table(kStateBillRequest, false),
                                               table(kStateBilled, false), // billed is neither walk-in nor free
                                               table(kStateAvailable, true),
                                               table(kStateSeated, true), // the booking tag wins
                                               table(kStateBlocked, false),
                                               table(kStateAvailable, false, true, 0),
                                               table(kStateAvailable, false, true, 1, true),
                                               table(kStateAvailable, false, true, 1, false),
                                               table(kStateAvailable, false)};
    const StateCounts c = CountTableStates(tables);
    EXPECT_EQ(c.walkIn, 4);
    EXPECT_EQ(c.seated, 1);
    EXPECT_EQ(c.reserved, 2);
    EXPECT_EQ(c.locked, 3);
    EXPECT_EQ(FormatCounters(QStringLiteral("WK:#W RV:#R ST:#S LK:#L AV:#A TT:#T WL:#X"), c, {12, 3}),
              QStringLiteral("WK:4 RV:2 ST:1 LK:3 AV:3 TT:12 WL:3"));
}

TEST_F(LayoutCalc, FitTakesTheSmallerFactorOfPictureAndView)
{
    EXPECT_DOUBLE_EQ(LayoutScaleFactor(true, 9000, 4500, 7500, 4500), 1.0);
    EXPECT_DOUBLE_EQ(LayoutScaleFactor(true, 6000, 4500, 7500, 4500), 0.8);
    EXPECT_DOUBLE_EQ(LayoutScaleFactor(false, 6000, 4500, 7500, 4500), 1.0);
    // A picture size of 0 gives 1 on that axis.
    EXPECT_DOUBLE_EQ(LayoutScaleFactor(true, 6000, 2250, 0, 4500), 0.5);
    EXPECT_DOUBLE_EQ(LayoutScaleFactor(true, 6000, 4500, 0, 0), 1.0);
}

TEST_F(LayoutCalc, ScalingRoundsHalfToEvenAndScalesTheStepsNotTheSizes)
{
    std::vector<TableStateRecord> tables(3);
    const std::vector<DesignGeometry> design{{1005, 1015, 3, 1}, {2000, 500, 400, 0}, {-30, 0, 5, 5}};
    ApplyLayoutScale(tables, design, 0.5);
    EXPECT_EQ(tables[0].PosLeft, 502);
    EXPECT_EQ(tables[0].PosTop, 508);
    EXPECT_EQ(tables[0].ShapeWidth, 2); // 1.5 steps: drawn 600 wide, not 400
    EXPECT_EQ(SizeTableShape(0, 0, tables[0].ShapeWidth, 0).shape.width(), 600);
    EXPECT_EQ(tables[0].ShapeHeight, 0);
    // Steps stay within 0..162, so a drawn size never leaves the set-up's range.
    EXPECT_EQ(tables[1].ShapeWidth, 162);
    EXPECT_EQ(tables[1].ShapeHeight, 0);
    EXPECT_EQ(tables[2].PosLeft, -15);
    ApplyLayoutScale(tables, design, 1.0);
    EXPECT_EQ(tables[0].PosLeft, 1005);
    EXPECT_EQ(tables[0].ShapeWidth, 3);
}

TEST_F(LayoutCalc, ShapesOutsideTheSixKindsAreRectanglesAndSquaresTakeTheSmallerSide)
{
    EXPECT_EQ(ShapeOf(3), ShapeKind::Circle);
    EXPECT_EQ(ShapeOf(5), ShapeKind::RoundedSquare);
    EXPECT_EQ(ShapeOf(6), ShapeKind::Rectangle);
    EXPECT_EQ(ShapeOf(-1), ShapeKind::Rectangle);
    EXPECT_EQ(ShapeOutline(ShapeKind::Circle, QRectF(0, 0, 1000, 600)), QRectF(200, 0, 600, 600));
    EXPECT_EQ(ShapeOutline(ShapeKind::Oval, QRectF(0, 0, 1000, 600)), QRectF(0, 0, 1000, 600));
}

TEST_F(LayoutCalc, TableSizeAndIconPlaces)
{
    // No steps: a 200 square with a label 200 × 180, the shape 10 above the label.
    TableGeometry g = SizeTableShape(500, 500, 0, 0);
    EXPECT_EQ(g.shape.size(), QSizeF(200, 200));
    EXPECT_EQ(g.label.size(), QSizeF(200, 180));
    EXPECT_DOUBLE_EQ(g.shape.top(), 490);
    // 4 × 2 steps: shape 1000 × 600, label 1000 × 540, shape 30 above the label.
    g = SizeTableShape(500, 500, 4, 2);
    EXPECT_EQ(g.shape.size(), QSizeF(1000, 600));
    EXPECT_EQ(g.label.size(), QSizeF(1000, 540));
    EXPECT_DOUBLE_EQ(g.shape.top(), 470);
    EXPECT_DOUBLE_EQ(g.shape.left(), 500);
    EXPECT_EQ(g.blockDate.size(), g.label.size());

    // A label at (2000, 1000) of 1000 × 900.
    g = SizeTableShape(2000, 1000, 4, 4);
    ASSERT_EQ(g.label, QRectF(2000, 1000, 1000, 900));
    EXPECT_EQ(g.smoke.topLeft(), QPointF(2667, 1000));
    EXPECT_EQ(g.flag.topLeft(), QPointF(2100, 1360));
    EXPECT_EQ(g.tabStatus.topLeft(), QPointF(2500, 1450));
    EXPECT_EQ(g.tableFull.topLeft(), QPointF(2000, 1450));
    EXPECT_DOUBLE_EQ(g.diningTime.top(), 1910);
    EXPECT_EQ(g.blockDate.topLeft(), QPointF(2050, 1000));
    // The member-only icon 50 above the smoking icon's bottom edge; the tag half its height up.
    EXPECT_DOUBLE_EQ(g.memberOnly.top(), 1000 + 285 - 50);
    EXPECT_DOUBLE_EQ(g.reserveTag.top(), 1000 - 120);
    EXPECT_DOUBLE_EQ(g.reserveTag.left(), 2700);
    EXPECT_DOUBLE_EQ(g.reserved.top(), 1000 - 120);
    EXPECT_DOUBLE_EQ(g.specialDate.top(), 1120);

    // Labels 1400 and 1200 wide: the smoking icon 933 and 800 to the right.
    EXPECT_DOUBLE_EQ(SizeTableShape(0, 0, 6, 1).smoke.left(), 933);
    EXPECT_DOUBLE_EQ(SizeTableShape(0, 0, 5, 1).smoke.left(), 800);
}

// Marks never lie on a table's name and covers, nor on each other, for every shape and size
// of table, with every mark on or only the second mark of each corner, and for a name wider or
// taller than its table. Each mark keeps to its own corner; the booking's tag stands above the
// table and the dining time below it.
TEST_F(LayoutCalc, TableMarksNeverCoverTheNameOrEachOther)
{
    const struct {
        const char* what;
        ShapeKind kind;
        int widthSteps, heightSteps;
        QSizeF text;
    } cases[] = {
        {"rectangle", ShapeKind::Rectangle, 4, 3, {350, 540}},
        {"small square", ShapeKind::Square, 1, 1, {350, 540}},
        {"smallest square", ShapeKind::Square, 0, 0, {350, 540}},
        {"circle", ShapeKind::Circle, 3, 3, {350, 540}},
        {"small circle", ShapeKind::Circle, 1, 1, {420, 540}},
        {"oval", ShapeKind::Oval, 6, 2, {350, 540}},
        {"rounded", ShapeKind::RoundedRectangle, 5, 3, {350, 540}},
        {"rounded square", ShapeKind::RoundedSquare, 2, 2, {350, 540}},
        {"large", ShapeKind::Rectangle, 14, 9, {350, 540}},
        {"long name, small table", ShapeKind::Rectangle, 1, 1, {1300, 540}},
        {"three lines on a low table", ShapeKind::Rectangle, 5, 1, {700, 810}},
        {"long name on a circle", ShapeKind::Circle, 2, 2, {900, 540}},
    };
    std::array<bool, kTableMarkCount> all{};
    all.fill(true);
    std::array<bool, kTableMarkCount> seconds{};
    for (TableMark m : {TableMark::SpecialDate, TableMark::Smoke, TableMark::MemberOnly, TableMark::BlockDate})
        seconds[static_cast<size_t>(m)] = true;
    for (const auto& c : cases)
        for (const auto& shown : {all, seconds}) {
            SCOPED_TRACE(std::string(c.what) + (shown == all ? ", every mark" : ", second marks"));
            const TableGeometry g = SizeTableShape(3000, 2000, c.widthSteps, c.heightSteps);
            MarkRequest q;
            q.box = g.shape;
            q.kind = c.kind;
            q.text = QRectF(g.label.center() - QPointF(c.text.width() / 2, c.text.height() / 2), c.text);
            q.shown = shown;
            q.badge = QSizeF(760, 240);
            q.diningTime = QSizeF(500, 240);
            const MarkPlaces p = PlaceTableMarks(q);
            const QRectF outline = ShapeOutline(c.kind, g.shape);
            std::vector<QRectF> placed{p.badge, p.diningTime};
            for (int i = 0; i < kTableMarkCount; ++i) {
                const QRectF& r = p.marks[static_cast<size_t>(i)];
                ASSERT_EQ(r.isEmpty(), !shown[static_cast<size_t>(i)]) << i;
                if (r.isEmpty()) continue;
                // Its corner: the clock and special date top left, the flag and smoke top right,
                // the kitchen and member marks bottom right, the full and block marks bottom left.
                const bool left = i == 0 || i == 1 || i == 6 || i == 7;
                const bool top = i <= 3;
                EXPECT_EQ(r.center().x() < outline.center().x(), left) << i;
                EXPECT_EQ(r.center().y() < outline.center().y(), top) << i;
                // Near the table: beyond the name's overhang, no further off than a second mark
                // beside the first.
                EXPECT_LE(std::max({outline.left() - r.right(), r.left() - outline.right(), 0.0}),
                          std::max(c.text.width() - outline.width(), 0.0) / 2 + 2 * (r.width() + 20))
                    << i;
                placed.push_back(r);
            }
            for (size_t i = 0; i < placed.size(); ++i) {
                EXPECT_FALSE(placed[i].intersects(q.text)) << i;
                for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(placed[i].intersects(placed[j])) << i << " " << j;
            }
            EXPECT_LE(p.badge.bottom(), outline.top());
            EXPECT_GE(p.diningTime.top(), outline.bottom());
            EXPECT_TRUE(p.Bounds().contains(p.Mark(TableMark::SpecialDate)));
        }
}

// Where a name leaves room, a mark sits half on the shape's corner; on a round table on its rim.
TEST_F(LayoutCalc, TableMarksSitOnTheCornersOfTheShape)
{
    MarkRequest q;
    q.box = QRectF(0, 0, 1200, 900);
    q.text = QRectF(475, 180, 250, 540); // "T1" over "(4)"
    q.shown[static_cast<size_t>(TableMark::Reserved)] = true;
    q.shown[static_cast<size_t>(TableMark::TabStatus)] = true;
    MarkPlaces p = PlaceTableMarks(q);
    EXPECT_EQ(p.Mark(TableMark::Reserved).center(), QPointF(0, 0));
    EXPECT_EQ(p.Mark(TableMark::TabStatus).center(), QPointF(1200, 900));
    EXPECT_EQ(p.Mark(TableMark::Reserved).width(), 300);
    EXPECT_TRUE(p.Mark(TableMark::Flag).isEmpty());
    q.kind = ShapeKind::Circle; // a circle 900 across, centred in the box
    p = PlaceTableMarks(q);
    EXPECT_NEAR(p.Mark(TableMark::Reserved).center().x(), 600 - 450 * 0.7071, 0.5);
    EXPECT_NEAR(p.Mark(TableMark::Reserved).center().y(), 450 - 450 * 0.7071, 0.5);
    // Smaller and larger tables keep the marks readable: 15 to 24 pixels a side.
    EXPECT_EQ(MarkSide(QRectF(0, 0, 200, 200)), 225);
    EXPECT_EQ(MarkSide(QRectF(0, 0, 3000, 3000)), 360);
}

// A plan smaller than its pane grows to fill it and keeps its shape; a larger one keeps its size.
TEST_F(LayoutCalc, APlanGrowsToFillItsPane)
{
    const struct {
        QSizeF pane, plan;
        double zoom;
    } cases[] = {
        {{1000, 500}, {600, 400}, 1.25},  // the height decides
        {{1600, 900}, {600, 400}, 2.25},  // a 1920x1080 screen
        {{700, 900}, {600, 400}, 700.0 / 600}, // the width decides
        {{500, 300}, {600, 400}, 1.0},    // larger than the pane: scrolled, or shrunk by the fit
        {{5000, 5000}, {100, 100}, 3.0},  // at most three times
        {{1000, 500}, {0, 0}, 1.0},       // nothing to show
        {{0, 0}, {600, 400}, 1.0},        // a pane not laid out yet
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(PaneZoom(c.pane, c.plan), c.zoom) << c.pane.width() << "x" << c.pane.height() << " " << c.plan.width();
}

TEST_F(LayoutCalc, TimeGridSharesItsSizeWhenSmallOrFitted)
{
    GridFit f = FitStatusGrid(10, 9, 9000, 5000, false);
    ASSERT_TRUE(f.rowHeight.has_value());
    EXPECT_EQ(*f.rowHeight, 420);
    EXPECT_EQ(f.columnWidth, 980);
    f = FitStatusGrid(97, 21, 9000, 5000, false);
    EXPECT_FALSE(f.rowHeight.has_value());
    EXPECT_EQ(f.columnWidth, 800);
    f = FitStatusGrid(97, 21, 9000, 5000, true);
    EXPECT_EQ(f.columnWidth, 409); // 428.57 - 20, rounded
}

} // namespace
