// The layout canvas's arithmetic in twips: figures, the place of a new table, drops, the shape
// list, the size steps, the picture's step buttons, the viewport and the scroll ranges.
#include "floorsetup/LayoutCanvasCalc.h"

#include <gtest/gtest.h>

using namespace qv::floorsetup::canvas;

TEST(LayoutCanvasCalc, AFigureIsSizedFromItsStepsWithItsMarksBesideTheLabel)
{
    const Figure f = FigureAt(1000, 500, 1, 1);
    EXPECT_EQ(f.shape.size(), QSizeF(400, 400));
    EXPECT_EQ(f.label, QRectF(1000, 500, 400, 360));
    EXPECT_DOUBLE_EQ(f.shape.top(), 480); // 20 above the label
    EXPECT_DOUBLE_EQ(f.shape.left(), 1000);
    EXPECT_EQ(f.smoke.topLeft(), QPointF(1267, 500)); // 400 / 1.5 rounded
    EXPECT_DOUBLE_EQ(f.memberOnly.top() - f.smoke.top(), 235);

    // A circle of 3 by 1 steps: 400 across, in the middle of its 800 × 400 box.
    const Figure c = FigureAt(0, 0, 3, 1);
    EXPECT_EQ(c.shape.size(), QSizeF(800, 400));
    EXPECT_EQ(Outline(3, c.shape), QRectF(200, -20, 400, 400));
    EXPECT_EQ(Outline(2, c.shape), c.shape);
    EXPECT_EQ(FigureCaption(QStringLiteral("T12"), 4), QStringLiteral("T12\r\n(4)"));
    EXPECT_EQ(FigureCaption(QStringLiteral("T1"), 2.5), QStringLiteral("T1\r\n(2.5)"));
}

TEST(LayoutCanvasCalc, ANewTableStepsAsideFromLabelsStandingWhereItWouldGo)
{
    const struct {
        std::vector<QPoint> earlier;
        QPoint expected;
    } cases[] = {
        {{}, {100, 100}},
        {{{100, 100}}, {200, 100}},
        {{{100, 100}, {200, 100}}, {300, 100}},
        // The other order: the label at 200 is passed before the new one gets there.
        {{{200, 100}, {100, 100}}, {200, 100}},
        {{{100, 150}}, {100, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(NewTablePosition(c.earlier), c.expected);
}

TEST(LayoutCanvasCalc, ADropPutsTheLabelsCentreOnThePoint)
{
    EXPECT_EQ(DropPosition(1000, 1000, 600, 360), QPoint(700, 820));
    // On the picture standing at (500, 300), its point (1000, 1000) is the canvas point (1500, 1300).
    EXPECT_EQ(DropPosition(1500, 1300, 600, 360), QPoint(1200, 1120));
    EXPECT_EQ(DropPosition(100, 100, 400, 360), QPoint(-100, -80)); // no limit at the edge
}

TEST(LayoutCanvasCalc, TheShapeListMapsBothWays)
{
    EXPECT_EQ(ShapeOfListIndex(0), 3);
    EXPECT_EQ(ShapeOfListIndex(1), 0);
    EXPECT_EQ(ShapeOfListIndex(2), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ListIndexOfShape(ShapeOfListIndex(i)), i);
    EXPECT_EQ(ListIndexOfShape(4), -1); // a stored shape the list lacks leaves it alone
}

TEST(LayoutCanvasCalc, StepsAreKeptWithinWhatTheEditorAndTheFloorPlanDraw)
{
    EXPECT_DOUBLE_EQ(StepsOfSize(600), 2);
    EXPECT_EQ(StoredSteps(qv::Value::null()), 1);
    EXPECT_EQ(StoredSteps(qv::Value(0)), 1);
    EXPECT_EQ(StoredSteps(qv::Value(5)), 5);
    EXPECT_EQ(StoredSteps(qv::Value(500)), qv::floorplan::kMaxShapeSteps);
    EXPECT_EQ(StoredSteps(qv::Value(-4)), 0);
}

TEST(LayoutCanvasCalc, ThePictureStepButtonsStayAboveZero)
{
    const struct {
        long value;
        int button;
        bool up;
        long expected;
    } cases[] = {
        {800, 0, false, 800}, {1800, 0, false, 800},  {7755, 3, true, 7805}, {50, 1, false, 50},
        {51, 1, false, 1},    {1000, 2, false, 1000}, {4725, 0, true, 5725},
    };
    for (const auto& c : cases) EXPECT_EQ(PictureStep(c.value, c.button, c.up), c.expected) << c.value << ' ' << c.button;
    EXPECT_EQ(BoxTwips(QStringLiteral("9000")), 9000);
    EXPECT_EQ(BoxTwips(QStringLiteral("12.5cm")), 12);
    EXPECT_EQ(BoxTwips(QStringLiteral("-40")), 0);
}

// The plan's picture size is stored in 32-bit columns and read back as such by the floor plan:
// a longer number would come back as another size, or a negative one.
TEST(LayoutCanvasCalc, APictureSizeStaysWithinWhatThePlanStores)
{
    constexpr long kMost = 2147483647;
    const struct {
        const char* typed;
        long expected;
    } boxes[] = {{"2147483647", kMost}, {"3000000000", kMost}, {"99999999999999999999", kMost}, {"1e30", kMost}};
    for (const auto& b : boxes) EXPECT_EQ(BoxTwips(QString::fromLatin1(b.typed)), b.expected) << b.typed;
    EXPECT_EQ(PictureStep(kMost - 10, 2, true), kMost);
    EXPECT_EQ(PictureStep(kMost - 10, 3, true), kMost);
    EXPECT_EQ(PictureStep(kMost, 0, false), kMost - 1000);
}

TEST(LayoutCanvasCalc, TheViewportAndScrollRangesFollowTheWindow)
{
    const Viewport v = ViewportFor(12000, 8000);
    EXPECT_EQ(v.viewport, QSizeF(11500, 5900));
    EXPECT_EQ(v.canvas, QSizeF(23000, 11800));
    const Viewport tiny = ViewportFor(300, 1000);
    EXPECT_EQ(tiny.viewport, QSizeF(0, 0));

    // Ranges from the canvas after the resize, steps never below 1.
    const ScrollRange h = ScrollFor(v.canvas.width(), v.viewport.width());
    EXPECT_EQ(h.maximum, 11500);
    EXPECT_EQ(h.largeStep, 1150);
    EXPECT_EQ(h.smallStep, 115);
    const ScrollRange small = ScrollFor(1030, 1000);
    EXPECT_EQ(small.maximum, 30);
    EXPECT_EQ(small.smallStep, 1);
    EXPECT_EQ(small.largeStep, 3);
    EXPECT_EQ(ScrollFor(0, 0).largeStep, 1);
}
