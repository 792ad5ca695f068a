// The 3D charts of the graph viewer, on a display with OpenGL (a virtual X display with Mesa's
// software renderer, which CTest starts for each test): each 3D type drawn in 3D, Auto Rotate
// and Stop, the drag that turns the view, colours by double-click, and the 3D picture saved and
// printed. A screenshot of each 3D type per language.
#include "GraphFormsFixture.h"
#include "graphs/ui/frmGraphPrintPreview.h"
#include "printing/PaintSurfaces.h"

#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QWindow>
#include <QtDataVisualization>
#include <dlfcn.h>
#include <link.h>

using graphs_ui::frmGraph;
using graphs_ui::frmGraphPrintPreview;

namespace {

// LeakSanitizer names the library of what is left allocated when the program ends; the OpenGL
// driver is unloaded with the X display before that, and what it keeps would be reported with
// no library to tell it by. Every library loaded by then stays loaded.
void KeepLibrariesLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class Graph3DForms : public graphstest::GraphForms {
protected:
    void SetUp() override
    {
        graphstest::GraphForms::SetUp();
        // Without OpenGL here these tests cannot show anything: they fail rather than pass unseen.
        ASSERT_TRUE(graphs_ui::ChartView3D::Available());
        KeepLibrariesLoaded();
    }
    // The window as the screen shows it, the 3D graph in it drawn as OpenGL draws it.
    static QImage Screen(frmGraph& f)
    {
        QCoreApplication::processEvents();
        QImage shot = f.grab().toImage();
        QWidget* box = f.Panel().View3D()->Widget();
        if (box && f.Panel().Showing3D()) {
            QPainter p(&shot);
            p.drawImage(box->mapTo(&f, QPoint(0, 0)), f.Panel().View3D()->Render(box->size()));
        }
        return shot;
    }
    // Lets the graph draw a few frames.
    static void Frames(int ms = 300) { QTest::qWait(ms); }
    static QWindow* GraphWindow(frmGraph& f) { return f.Panel().View3D()->Graph(); }
    // Pixels of the picture that are not white.
    static int Ink(const QImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
        return n;
    }
};

TEST_F(Graph3DForms, EachChartTypeDrawsAChartOfItsOwnIn3DWhereOpenGlIsThere)
{
    // Four cashiers' takings and tips: two series over four categories.
    Exec("INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName) VALUES (7, 'A', 'Ann'), (8, 'B', '陳大文'), "
         "(9, 'C', 'Chan'), (10, 'D', 'Dee')");
    Exec("UPDATE P_Check SET CashierID = 6 + id");
    Exec("INSERT INTO P_Payment (id, PayMethodId, CheckID, Amount, Tips, PaymentStatus) VALUES "
         "(1, 1, 1, 120, 12, 'C'), (2, 1, 2, 80, 4, 'C'), (3, 1, 3, 45, 9, 'C'), (4, 1, 4, 60, 3, 'C')");
    const char* const shots[] = {nullptr, "frmGraph-3DBar", nullptr, nullptr, "frmGraph-3DLine", "frmGraph-3DStep"};
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        user.shown.clear();
        frmGraph f;
        Open(f, 0);
        Child<QCheckBox>(f, "ckFrom")->click(); // every day
        Press(f, "cmdShowGraph");
        ASSERT_EQ(f.Grid().rows.size(), 4u);
        QSet<QByteArray> pictures;
        for (int type = 0; type < 6; ++type) {
            Press(f, QStringLiteral("cmdch%1").arg(type));
            const bool threeD = type == 1 || type == 4 || type == 5;
            EXPECT_EQ(f.Panel().Showing3D(), threeD) << type;
            const QImage picture = f.RenderChart(QSize(640, 400));
            pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
            if (shots[type]) {
                Frames();
                EXPECT_TRUE(Screen(f).save(ShotPath(shots[type], lang)));
            }
        }
        // Six types, six different charts; 3D was there, so nothing was said.
        EXPECT_EQ(pictures.size(), 6);
        EXPECT_EQ(Said(51051), 0);
        f.close();
    }
}

TEST_F(Graph3DForms, OnAFullHdScreenThe3DChartTakesTheRoomTheWindowGives)
{
    Exec("INSERT INTO P_Payment (id, PayMethodId, CheckID, Amount, Tips, PaymentStatus) VALUES "
         "(1, 1, 1, 120, 12, 'C'), (2, 1, 2, 80, 4, 'C')");
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmGraph f;
        Open(f, 0);
        f.resize(1920, 1080);
        Child<QCheckBox>(f, "ckFrom")->click();
        Press(f, "cmdShowGraph");
        Press(f, "cmdch1");
        Frames();
        QWidget* box = f.Panel().View3D()->Widget();
        ASSERT_NE(box, nullptr);
        // The chart grows with the window rather than keeping its 1024 x 768 size in a corner.
        EXPECT_GT(box->width(), 1200);
        EXPECT_GT(box->height(), 450);
        EXPECT_TRUE(Screen(f).save(ShotPath("frmGraph-3DBar-1920x1080", lang)));
        f.close();
    }
}

TEST_F(Graph3DForms, BarsAndStepsStandInARowPerSeriesInTheSeriesColours)
{
    frmGraph f;
    Open(f, 1);
    Press(f, "cmdrowcol0"); // series Dinner and Lunch; categories: the amount column
    f.pickColour = [](const QColor&) { return QColor(255, 160, 48); };
    f.ChooseSeriesColour(1);
    Press(f, "cmdch1");
    auto* bars = qobject_cast<Q3DBars*>(f.Panel().View3D()->Graph());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->seriesList().size(), 1);
    QBar3DSeries* series = bars->seriesList()[0];
    ASSERT_EQ(series->dataProxy()->rowCount(), 2);
    EXPECT_EQ(series->dataProxy()->rowLabels(), (QStringList{"Dinner", "Lunch"}));
    EXPECT_FLOAT_EQ(series->dataProxy()->itemAt(0, 0)->value(), 185);
    EXPECT_FLOAT_EQ(series->dataProxy()->itemAt(1, 0)->value(), 120);
    EXPECT_EQ(series->rowColors(),
              (QList<QColor>{qv::printing::ColorOf(qv::graphs::SeriesColour(f.State(), 0)), QColor(255, 160, 48)}));
    EXPECT_GT(bars->barSpacing().width(), 0);
    // The axes are named in the interface language.
    EXPECT_EQ(bars->rowAxis()->title(), bas_common::GetLangText(3182));
    EXPECT_TRUE(bars->rowAxis()->isTitleVisible());
    EXPECT_EQ(bars->valueAxis()->title(), bas_common::GetLangText(3805));
    // The step: the same bars with no room between the categories.
    Press(f, "cmdch5");
    EXPECT_EQ(f.Panel().View3D()->Graph(), bars);
    EXPECT_EQ(bars->barSpacing().width(), 0);
    // The line: a ribbon per series, each in its own row.
    Press(f, "cmdch4");
    auto* ribbons = qobject_cast<Q3DSurface*>(f.Panel().View3D()->Graph());
    ASSERT_NE(ribbons, nullptr);
    ASSERT_EQ(ribbons->seriesList().size(), 2);
    for (int s = 0; s < 2; ++s) {
        QSurface3DSeries* ribbon = ribbons->seriesList()[s];
        ASSERT_EQ(ribbon->dataProxy()->rowCount(), 2) << s;
        EXPECT_NEAR(ribbon->dataProxy()->itemAt(0, 0)->z(), s - 0.3, 1e-6);
        EXPECT_FLOAT_EQ(ribbon->dataProxy()->itemAt(0, 0)->y(), s == 0 ? 185 : 120);
    }
    EXPECT_EQ(ribbons->seriesList()[1]->baseColor(), QColor(255, 160, 48));
    // The title and the legend are the panel's, in 3D too.
    EXPECT_EQ(f.Panel().Title(), "Sales");
    EXPECT_EQ(f.Panel().Legend()->count(), 2);
    EXPECT_TRUE(f.Panel().Legend()->isVisible());
}

TEST_F(Graph3DForms, AZoomed3DChartStaysInItsAreaAndTheGridBelowStaysSeen)
{
    frmGraph f;
    Open(f, 1);
    Press(f, "cmdch1");
    // The first move leaves "Fit to screen", the next zooms: twice the natural size.
    auto* zoom = Child<QScrollBar>(f, "ZoomScroll");
    zoom->setValue(50);
    zoom->setValue(100);
    Frames();
    auto* grid = Child<QTableWidget>(f, "fxgData");
    const QRect panel(f.Panel().mapTo(&f, QPoint(0, 0)), f.Panel().size());
    const QRect below(grid->mapTo(&f, QPoint(0, 0)), grid->size());
    ASSERT_TRUE(panel.intersects(below)); // the chart reaches past its area, over the grid
    // On the screen the grid is seen where it stands, not the chart's window.
    const QImage screen = f.screen()->grabWindow(f.winId()).toImage();
    const QImage drawn = grid->grab().toImage();
    int same = 0, all = 0;
    for (int y = 0; y < drawn.height(); y += 3)
        for (int x = 0; x < drawn.width(); x += 3, ++all)
            if (screen.pixelColor(below.topLeft() + QPoint(x, y)) == drawn.pixelColor(x, y)) ++same;
    EXPECT_GT(same, all * 9 / 10);
}

TEST_F(Graph3DForms, AutoRotateTurnsTheViewAndStopKeepsTheAngleReached)
{
    frmGraph f;
    Open(f, 1);
    Press(f, "cmdch1");
    const auto before = f.Panel().Camera();
    Press(f, "cmdRotate");
    EXPECT_TRUE(f.Rotating());
    // Software OpenGL takes its time over the first frames.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Panel().Camera().first != before.first; }, 20000));
    const auto turning = f.Panel().Camera();
    EXPECT_EQ(turning.second, before.second); // the elevation stays
    Press(f, "cmdStopRotate");
    EXPECT_FALSE(f.Rotating());
    const auto stopped = f.Panel().Camera();
    Frames(300);
    EXPECT_EQ(f.Panel().Camera(), stopped);
    EXPECT_NEAR(f.State().rotation, stopped.first, 1e-3);
    // The view is kept for the next 3D chart.
    Press(f, "cmdch4");
    EXPECT_NEAR(f.Panel().Camera().first, stopped.first, 1e-3);
}

TEST_F(Graph3DForms, DraggingWithAFingerOrTheMouseTurnsTheView)
{
    frmGraph f;
    Open(f, 1);
    Press(f, "cmdch1");
    Frames();
    QWindow* window = GraphWindow(f);
    ASSERT_NE(window, nullptr);
    const auto before = f.Panel().Camera();
    const QPoint from(window->width() / 2, window->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step) {
        QTest::mouseMove(window, from + QPoint(20 * step, 0));
        Frames(30);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(100, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Panel().Camera().first != before.first; }, 20000));
    // The turn is the user's: Auto Rotate goes on from it.
    Press(f, "cmdRotate");
    Press(f, "cmdStopRotate");
    EXPECT_NE(f.State().rotation, before.first);
}

TEST_F(Graph3DForms, ADoubleClickOnA3DSeriesOrItsLegendEntryAsksForItsColour)
{
    frmGraph f;
    Open(f, 1);
    Press(f, "cmdrowcol0");
    Press(f, "cmdch1");
    Frames();
    std::vector<QColor> offered;
    f.pickColour = [&](const QColor& current) {
        offered.push_back(current);
        return QColor(10, 20, 30);
    };
    auto* bars = qobject_cast<Q3DBars*>(f.Panel().View3D()->Graph());
    ASSERT_NE(bars, nullptr);
    QBar3DSeries* series = bars->seriesList()[0];
    // A tap selects a bar to show its figure: no colour is asked for.
    series->setSelectedBar(QPoint(1, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(offered.empty());
    // A double-click asks which bar lies under it (here none: the corner is empty), and the bar
    // found then is the series whose colour is asked for.
    QTest::mouseDClick(GraphWindow(f), Qt::LeftButton, {}, QPoint(3, 3));
    Frames();
    EXPECT_TRUE(offered.empty());
    series->setSelectedBar(QPoint(1, 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], qv::printing::ColorOf(qv::graphs::SeriesColour(qv::graphs::ChartState(), 1)));
    bars = qobject_cast<Q3DBars*>(f.Panel().View3D()->Graph());
    EXPECT_EQ(bars->seriesList()[0]->rowColors().value(1), QColor(10, 20, 30));
    // The legend entry does the same.
    DoubleClickLegend(f, 0);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(bars->seriesList()[0]->rowColors().value(0), QColor(10, 20, 30));
}

TEST_F(Graph3DForms, TheSavedAndPrintedPictureHoldsThe3DChart)
{
    auto pdf = std::make_shared<qv::printing::PdfPrintDevices>(dir.path(), QStringList{"Office"});
    PrintRoutines::SetPrintDevices(pdf);
    frmGraph f;
    Open(f, 1);
    Press(f, "cmdch1");
    // The picture has the 3D graph where the panel shows it, not an empty box.
    QWidget* box = f.Panel().View3D()->Widget();
    ASSERT_NE(box, nullptr);
    const QRect inPanel(box->mapTo(&f.Panel(), QPoint(0, 0)), box->size());
    const QImage picture = f.RenderChart(f.Panel().size());
    EXPECT_GT(Ink(picture.copy(inPanel)), inPanel.width() * inPanel.height() / 4 / 20);
    const QString png = dir.filePath("chart3d.png");
    f.pickSaveFile = [&] { return png; };
    Press(f, "cmdSave");
    EXPECT_GT(Ink(QImage(png).copy(inPanel)), inPanel.width() * inPanel.height() / 4 / 20);
    // At a printer's resolution it is drawn at that resolution.
    const QImage print = f.RenderChart(QSize(320, 200), 300);
    EXPECT_EQ(print.size(), QSize(1000, 625));
    EXPECT_GT(Ink(print), 1000);
    frmGraphPrintPreview p(f, &f);
    p.show();
    EXPECT_TRUE(p.PrintChart());
    EXPECT_EQ(Pages(pdf->FileOf("Office")), 1);
    p.pickPdfFile = [&] { return dir.filePath("chart3d.pdf"); };
    EXPECT_TRUE(p.SavePdf());
    EXPECT_EQ(Pages(dir.filePath("chart3d.pdf")), 1);
}

} // namespace
