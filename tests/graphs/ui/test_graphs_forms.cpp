// The graph viewer and its print preview on the offscreen platform, driven through their
// buttons, with a screenshot per language. The offscreen platform has no OpenGL: the 3D types
// are drawn flat here, and drawn in 3D by the program of the 3D charts.
#include "GraphFormsFixture.h"
#include "core/Screens.h"
#include "graphs/ui/RegisterScreens.h"
#include "graphs/ui/frmGraphPrintPreview.h"
#include "menu/MenuHooks.h"
#include "printing/PaintSurfaces.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QValueAxis>

using graphs_ui::frmGraph;
using graphs_ui::frmGraphPrintPreview;

namespace {

class GraphForms : public graphstest::GraphForms {
protected:
    void SetUp() override
    {
        graphstest::GraphForms::SetUp();
        // As on a workstation without OpenGL, whatever display the tests run on.
        graphs_ui::ChartView3D::SetAvailableForTests(false);
    }
};

TEST_F(GraphForms, TheViewerShowsTheSalesAndRedrawsThemInEveryChartType)
{
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        user.shown.clear();
        frmGraph f;
        Open(f, 1);
        // Opened on the database day and every later one, Show graph pressed for the user.
        EXPECT_FALSE(Child(f, "cmdShowGraph")->isEnabled());
        EXPECT_FALSE(Child(f, "cboCriteria")->isVisible());
        auto* grid = Child<QTableWidget>(f, "fxgData");
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 0)->text(), "Dinner");
        EXPECT_EQ(grid->item(0, 1)->text(), "185.0");
        EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), bas_common::GetLangText(3182));
        // The legend names the series beside the chart, in the chart's colours.
        QListWidget* legend = f.Panel().Legend();
        ASSERT_EQ(legend->count(), 1);
        EXPECT_EQ(legend->item(0)->text(), bas_common::GetLangText(3805));
        EXPECT_GE(legend->visualItemRect(legend->item(0)).height(), 40);
        for (int i = 0; i < 6; ++i) {
            Press(f, QStringLiteral("cmdch%1").arg(i));
            EXPECT_EQ(static_cast<int>(f.State().type), i);
            EXPECT_FALSE(f.Panel().Chart2D()->series().isEmpty());
            EXPECT_FALSE(f.Panel().Showing3D());
        }
        // Drawn flat, and said once for the three 3D types.
        EXPECT_EQ(Said(51051), 1);
        user.shown.clear();
        Press(f, "cmdrowcol0");
        EXPECT_TRUE(f.State().seriesInRows);
        // The periods are the series now, one legend entry each.
        EXPECT_EQ(legend->count(), 2);
        Press(f, "cmdrowcol1");
        Press(f, "cmdborder0");
        Press(f, "cmdshadow0");
        Press(f, "cmdeffect0");
        EXPECT_TRUE(f.State().border && f.State().shadow && f.State().hatchedWall);
        Press(f, "cmdch0");
        Child<QCheckBox>(f, "ckShowLegend")->click();
        EXPECT_FALSE(f.State().legend);
        Child<QCheckBox>(f, "ckShowLegend")->click();
        // The dates limit the figures: the from-date moves a day on, and the graph waits.
        Child<QDateEdit>(f, "dtpFromDate")->setDate(QDate(2026, 3, 3));
        EXPECT_TRUE(Child(f, "cmdShowGraph")->isEnabled());
        EXPECT_TRUE(Child(f, "lbpPrompt")->isVisible());
        EXPECT_EQ(grid->rowCount(), 0);
        Press(f, "cmdShowGraph");
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(grid->item(0, 1)->text(), "45.0");
        Child<QDateEdit>(f, "dtpFromDate")->setDate(QDate(2026, 3, 2));
        Press(f, "cmdShowGraph");
        EXPECT_TRUE(user.shown.empty());
        Shot(f, "frmGraph", lang);
        // Auto Rotate and Stop among the buttons: every one still in reach on a 1024 x 768 screen.
        EXPECT_EQ(qvtest::OutOfReachOnA1024By768Terminal(f), QStringList());
        {
            qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
            script.On<QDialog>([&](QDialog& tips) {
                EXPECT_EQ(tips.objectName(), "frmGraphTips");
                // The colour, the drag that turns a 3D chart and Auto Rotate.
                EXPECT_EQ(Child<QTextEdit>(tips, "txtTips")->toPlainText(), bas_common::GetLangText(51022) + u'\n' +
                                                                                bas_common::GetLangText(51047) + u'\n' +
                                                                                bas_common::GetLangText(51048));
                Shot(tips, "frmGraphTips", lang);
                Press(tips, "cmdCancel");
            });
            Press(f, "cmdtips");
        }
        f.close();
    }
}

TEST_F(GraphForms, ACriterionLimitsTheGraphAndNamesItInTheTitle)
{
    frmGraph f;
    Open(f, 9); // sales by table, per venue
    auto* list = Child<QComboBox>(f, "cboCriteria");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), "Main Hall");
    auto* grid = Child<QTableWidget>(f, "fxgData");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(f.Panel().Title(), "Sales: Main Hall");
    list->setCurrentIndex(1);
    Q_EMIT list->activated(1);
    EXPECT_TRUE(Child(f, "cmdShowGraph")->isEnabled());
    Press(f, "cmdShowGraph");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "P1");
    // Up to the 2nd only: the terrace sold on the 3rd.
    Child<QCheckBox>(f, "ckTo")->click();
    Press(f, "cmdShowGraph");
    EXPECT_EQ(grid->rowCount(), 0);
}

TEST_F(GraphForms, EveryGridRowHasItsOwnBarEvenWhenNamesRepeat)
{
    // A second venue of the same name, and one without a name.
    Exec("INSERT INTO P_Venue (id, VenueName) VALUES (3, 'Main Hall'), (4, '')");
    Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (13, 3, 'T3'), (14, 4, 'T4')");
    Exec("INSERT INTO P_Check (id, CheckDate, CheckStatus, service_item_id, ItemSubTotal) VALUES "
         "(5, '2026-03-02 00:00:00', 'C', 5, 70), (6, '2026-03-02 00:00:00', 'C', 5, 30)");
    Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (5, 13, 5), (6, 14, 6)");
    frmGraph f;
    Open(f, 3);
    auto* grid = Child<QTableWidget>(f, "fxgData");
    ASSERT_EQ(grid->rowCount(), 4);
    QChart* chart = f.Panel().Chart2D();
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    auto* bars = qobject_cast<QBarSeries*>(chart->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 1);
    ASSERT_EQ(axis->count(), grid->rowCount());
    // Each bar stands under the name of its own grid row.
    for (int r = 0; r < grid->rowCount(); ++r) {
        EXPECT_EQ(axis->at(r).trimmed(), grid->item(r, 0)->text()) << r;
        EXPECT_EQ(QString::number(bars->barSets()[0]->at(r), 'f', 1), grid->item(r, 1)->text()) << r;
    }
}

TEST_F(GraphForms, ABarBelowZeroStandsOnTheChart)
{
    // A venue whose refunds outweigh its sales.
    Exec("INSERT INTO P_Venue (id, VenueName) VALUES (3, 'Bar')");
    Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (13, 3, 'B1')");
    Exec("INSERT INTO P_Check (id, CheckDate, CheckStatus, service_item_id, ItemSubTotal) VALUES "
         "(5, '2026-03-02 00:00:00', 'C', 5, -40)");
    Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (5, 13, 5)");
    frmGraph f;
    Open(f, 3);
    auto* grid = Child<QTableWidget>(f, "fxgData");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), "Bar");
    QChart* chart = f.Panel().Chart2D();
    for (int type : {0, 3}) {
        Press(f, QStringLiteral("cmdch%1").arg(type));
        auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
        ASSERT_NE(axis, nullptr);
        EXPECT_LT(axis->min(), -40) << type;
        EXPECT_GT(axis->max(), 260) << type;
    }
}

TEST_F(GraphForms, AnEmptyCriterionListIsSaidAndNoQueryRuns)
{
    Exec("UPDATE P_Venue SET rec_status = 'I'");
    frmGraph f;
    Open(f, 7);
    EXPECT_TRUE(Said(51026));
    EXPECT_FALSE(f.ChartShown());
    EXPECT_EQ(Child<QTableWidget>(f, "fxgData")->rowCount(), 0);
}

TEST_F(GraphForms, AFailingStatementIsSaidOnceAndLeavesTheGraphCleared)
{
    Exec("DROP VIEW qStatSalesByVenue");
    frmGraph f;
    Open(f, 3);
    EXPECT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(Child(f, "cmdShowGraph")->isEnabled());
    EXPECT_EQ(Child<QTableWidget>(f, "fxgData")->rowCount(), 0);
    EXPECT_TRUE(f.Panel().Chart2D()->series().isEmpty());
}

TEST_F(GraphForms, SaveWritesThePictureAndACancelledDialogIsNoError)
{
    frmGraph f;
    Open(f, 1);
    const QString png = dir.filePath("chart.png");
    f.pickSaveFile = [&] { return png; };
    Press(f, "cmdSave");
    EXPECT_TRUE(QImage(png).width() > 0);
    const QString bmp = dir.filePath("chart.bmp");
    f.pickSaveFile = [&] { return bmp; };
    Press(f, "cmdSave");
    EXPECT_EQ(QImageReader(bmp).format(), "bmp");
    // A name typed without an extension gets one, also in a folder whose name has a dot.
    ASSERT_TRUE(QDir(dir.path()).mkdir("q.v"));
    f.pickSaveFile = [&] { return dir.filePath("q.v/sales"); };
    Press(f, "cmdSave");
    EXPECT_EQ(QImageReader(dir.filePath("q.v/sales.png")).format(), "png");
    f.pickSaveFile = [] { return QString(); };
    Press(f, "cmdSave");
    EXPECT_TRUE(user.shown.empty());
    f.pickSaveFile = [&] { return dir.filePath("no/such/folder/chart.png"); };
    Press(f, "cmdSave");
    EXPECT_TRUE(Said(51024));
    // A cancelled colour dialog changes nothing; a chosen colour colours the series.
    f.pickColour = [](const QColor&) { return QColor(); };
    f.ChooseSeriesColour(0);
    EXPECT_TRUE(f.State().seriesColours.empty());
    f.pickColour = [](const QColor&) { return QColor(255, 160, 48); };
    f.ChooseSeriesColour(0);
    EXPECT_EQ(f.State().seriesColours.at(0), 0x30A0FF);
}

TEST_F(GraphForms, ThePreviewPrintsAPagePerCopyOnAPdfQueue)
{
    auto pdf = std::make_shared<qv::printing::PdfPrintDevices>(dir.path(), QStringList{QStringLiteral("Office")});
    PrintRoutines::SetPrintDevices(pdf);
    for (long lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        user.shown.clear();
        frmGraph f;
        bool opened = false;
        f.openPreview = [&](frmGraph& viewer) {
            opened = true;
            frmGraphPrintPreview p(viewer, &viewer);
            p.show();
            QCoreApplication::processEvents();
            EXPECT_LE(p.width(), 1024);
            EXPECT_LE(p.height(), 768);
            const QSizeF portrait = p.Page().PageSize();
            Child<QAction>(p, "mnuOrientation1")->trigger();
            EXPECT_EQ(p.Page().PageSize(), portrait.transposed());
            Child<QAction>(p, "mnuOrientation1")->trigger(); // already landscape: no turn
            EXPECT_EQ(p.Page().PageSize(), portrait.transposed());
            Child<QAction>(p, "pq12")->trigger();
            EXPECT_EQ(p.Page().Dpi(), 600);
            Child<QAction>(p, "pq10")->trigger();
            Child<QAction>(p, "noc12")->trigger();
            EXPECT_EQ(p.Page().Copies(), 3);
            Child<QScrollBar>(p, "HScroll2")->setValue(50);
            EXPECT_EQ(Child<QLabel>(p, "Label1")->text(), "50%");
            Child<QScrollBar>(p, "chtscroll1")->setValue(30);
            Shot(p, "frmGraphPrintPreview", lang);
            Press(p, "cmdPrint");
            EXPECT_TRUE(Said(3804));
            EXPECT_EQ(Pages(pdf->FileOf(QStringLiteral("Office"))), 3);
            Press(p, "cmdCancel");
        };
        Open(f, 1);
        Press(f, "cmdView");
        EXPECT_TRUE(opened);
        f.close();
    }
}

TEST_F(GraphForms, TheChartPrintsOnTheDefaultQueueAndLeavesTheTicketPrinterAsItWas)
{
    auto pdf = std::make_shared<qv::printing::PdfPrintDevices>(dir.path(), QStringList{"Office", "Kitchen"});
    PrintRoutines::SetPrintDevices(pdf);
    // The last ticket left the workstation's printer on the kitchen's queue, in its own
    // settings; the guest checks and tickets print there afterwards.
    ASSERT_TRUE(PrintRoutines::Printer().SelectDevice("Kitchen"));
    const qv::printing::DocOptions before{1, 2, 1};
    PrintRoutines::Printer().SetDocOptions(before);
    frmGraph f;
    Open(f, 1);
    frmGraphPrintPreview p(f, &f);
    p.show();
    Child<QAction>(p, "mnuOrientation1")->trigger();
    ASSERT_EQ(p.Page().Orientation(), 2);
    EXPECT_TRUE(p.PrintChart());
    EXPECT_EQ(Pages(pdf->FileOf("Office")), 1);
    EXPECT_FALSE(QFile::exists(pdf->FileOf("Kitchen")));
    EXPECT_EQ(PrintRoutines::Printer().CurrentDevice(), "Kitchen");
    EXPECT_EQ(PrintRoutines::Printer().Options(), before);
}

TEST_F(GraphForms, ThePreviewPrintsOnTheQueuePickedAndSavesThePageAsPdf)
{
    auto pdf = std::make_shared<qv::printing::PdfPrintDevices>(dir.path(), QStringList{"Office", "Plotter"});
    PrintRoutines::SetPrintDevices(pdf);
    frmGraph f;
    Open(f, 1);
    frmGraphPrintPreview p(f, &f);
    p.show();
    auto* queues = Child<QComboBox>(p, "cboPrinter");
    ASSERT_EQ(queues->count(), 2);
    EXPECT_EQ(queues->currentText(), "Office");
    queues->setCurrentIndex(1);
    Q_EMIT queues->activated(1);
    EXPECT_EQ(p.Printer().Queue(), "Plotter");
    Press(p, "cmdPrint");
    EXPECT_EQ(Pages(pdf->FileOf("Plotter")), 1);
    EXPECT_FALSE(QFile::exists(pdf->FileOf("Office")));
    // Save PDF: a name typed without its ending gets it; the page is the queue's.
    const QString chart = dir.filePath("chart");
    p.pickPdfFile = [&] { return chart; };
    user.shown.clear();
    Press(p, "cmdPdf");
    EXPECT_EQ(Pages(chart + ".pdf"), 1);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::FillPercentMarks(bas_common::GetLangText(50021), {chart + ".pdf"}));
    // The same name again: asked before the file is replaced; "no" keeps it as it was.
    const QDateTime written = QFileInfo(chart + ".pdf").lastModified();
    user.Answer(qv::vbNo);
    EXPECT_FALSE(p.SavePdf());
    EXPECT_EQ(QFileInfo(chart + ".pdf").lastModified(), written);
    // Cancelled: nothing said, nothing written.
    user.shown.clear();
    p.pickPdfFile = [] { return QString(); };
    EXPECT_FALSE(p.SavePdf());
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(GraphForms, WithoutOpenGlEach3DTypeIsDrawnAsItsFlatType)
{
    frmGraph f;
    Open(f, 1);
    struct Case {
        int button;
        bool bars;
        int points; // of the first line
    };
    // Two periods: a line point each, a step holds each value across its category.
    const Case cases[] = {{1, true, 0}, {4, false, 2}, {5, false, 4}};
    for (const Case& c : cases) {
        Press(f, QStringLiteral("cmdch%1").arg(c.button));
        const auto series = f.Panel().Chart2D()->series();
        ASSERT_EQ(series.size(), 1) << c.button;
        if (c.bars) {
            EXPECT_NE(qobject_cast<QBarSeries*>(series[0]), nullptr) << c.button;
        } else {
            auto* line = qobject_cast<QLineSeries*>(series[0]);
            ASSERT_NE(line, nullptr) << c.button;
            EXPECT_EQ(line->count(), c.points) << c.button;
        }
    }
    EXPECT_EQ(Said(51051), 1);
    // Auto Rotate and Stop on a flat chart do no harm; the picture is still made.
    Press(f, "cmdRotate");
    QTest::qWait(100);
    Press(f, "cmdStopRotate");
    EXPECT_FALSE(f.Rotating());
    EXPECT_FALSE(f.RenderChart(QSize(300, 200)).isNull());
}

TEST_F(GraphForms, ADoubleClickOnALegendEntryAsksForThatSeriesColour)
{
    frmGraph f;
    Open(f, 1);
    Press(f, "cmdrowcol0"); // the two periods are the series
    QColor offered;
    f.pickColour = [&](const QColor& current) {
        offered = current;
        return QColor(255, 160, 48);
    };
    DoubleClickLegend(f, 1);
    EXPECT_EQ(offered, qv::printing::ColorOf(qv::graphs::SeriesColour(qv::graphs::ChartState(), 1)));
    EXPECT_EQ(f.State().seriesColours.at(1), 0x30A0FF);
    auto* bars = qobject_cast<QBarSeries*>(f.Panel().Chart2D()->series().value(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->barSets()[1]->color(), QColor(255, 160, 48));
    EXPECT_EQ(f.Panel().Legend()->item(1)->icon().pixmap(24, 24).toImage().pixelColor(12, 12), QColor(255, 160, 48));
    // The pie's entries are its slices, all of the one series.
    Press(f, "cmdrowcol1");
    Press(f, "cmdch2");
    f.pickColour = [](const QColor&) { return QColor(10, 20, 30); };
    DoubleClickLegend(f, 1);
    EXPECT_EQ(f.State().seriesColours.at(0), 0x1E140A);
}

TEST_F(GraphForms, PrintingWithoutAQueueSaysSoAndNeverThatItPrinted)
{
    PrintRoutines::SetPrintDevices(std::make_shared<qv::printing::NoPrintDevices>());
    frmGraph f;
    Open(f, 1);
    frmGraphPrintPreview p(f, &f);
    p.show();
    EXPECT_FALSE(p.PrintChart());
    EXPECT_TRUE(Said(96001));
    EXPECT_FALSE(Said(3804));
}

TEST_F(GraphForms, TheSeventeenStatisticsAreOnTheMenu)
{
    qv::ScreenRegistry registry;
    graphs_ui::RegisterScreens(registry);
    for (int kind = 0; kind <= 16; ++kind) EXPECT_TRUE(registry.Has(qv::graphs::MenuCodeOfKind(kind))) << kind;
    // The menu's own opener reaches the chart too, not only the codes.
    EXPECT_TRUE(menu::hooks().ShowStatGraph.Installed());
    menu::hooks().ShowStatGraph = {};
}

} // namespace
