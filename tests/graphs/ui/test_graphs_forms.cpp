// The graph viewer and its print preview on the offscreen platform, driven through their
// buttons, with a screenshot per language.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "graphs/GraphLogic.h"
#include "graphs/ui/RegisterScreens.h"
#include "menu/MenuHooks.h"
#include "graphs/ui/frmGraph.h"
#include "graphs/ui/frmGraphPrintPreview.h"
#include "printing/PaintSurfaces.h"
#include "printing/PrintRoutines.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QValueAxis>

using graphs_ui::frmGraph;
using graphs_ui::frmGraphPrintPreview;

namespace {

const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class GraphForms : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gCurrentTime = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        Exec("INSERT INTO P_Venue (id, VenueName) VALUES (1, 'Main Hall'), (2, 'Terrace')");
        Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (10, 1, 'T1'), (11, 1, 'T2'), (12, 2, 'P1')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, service_item) VALUES (5, 'Lunch'), (6, 'Dinner')");
        Exec("INSERT INTO P_Check (id, CheckDate, CheckStatus, service_item_id, ItemSubTotal) VALUES "
             "(1, '2026-03-02 00:00:00', 'C', 5, 120), (2, '2026-03-02 00:00:00', 'C', 6, 80), "
             "(3, '2026-03-03 00:00:00', 'C', 6, 45), (4, '2026-03-02 00:00:00', 'C', 6, 60)");
        Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (1, 10, 1), (2, 11, 2), (3, 12, 3), (4, 10, 4)");
    }
    void TearDown() override
    {
        PrintRoutines::SetPrintDevices(nullptr);
        QvTest::TearDown();
    }
    void Exec(const QString& sql) { qv::g().gConn->Execute(sql); }
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
    static void Open(frmGraph& f, int kind)
    {
        f.SetStatistic(*qv::graphs::MakeStatGraph(kind));
        f.SetTitleText(QStringLiteral("Sales"));
        f.resize(1024, 768);
        f.show();
        QCoreApplication::processEvents();
        // The whole window stands on a 1024 x 768 touch screen.
        EXPECT_LE(f.width(), 1024);
        EXPECT_LE(f.height(), 768);
    }
    static int Pages(const QString& pdf)
    {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        const QByteArray all = f.readAll();
        return static_cast<int>(all.count("/Type /Page") - all.count("/Type /Pages"));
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
        for (int i = 0; i < 6; ++i) {
            Press(f, QStringLiteral("cmdch%1").arg(i));
            EXPECT_EQ(static_cast<int>(f.State().type), i);
            EXPECT_FALSE(Child<QChartView>(f, "MSChart1")->chart()->series().isEmpty());
        }
        Press(f, "cmdrowcol0");
        EXPECT_TRUE(f.State().seriesInRows);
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
        {
            qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
            script.On<QDialog>([&](QDialog& tips) {
                EXPECT_EQ(tips.objectName(), "frmGraphTips");
                EXPECT_EQ(Child<QTextEdit>(tips, "txtTips")->toPlainText(), bas_common::GetLangText(51022));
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
    EXPECT_EQ(Child<QChartView>(f, "MSChart1")->chart()->title(), "Sales: Main Hall");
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
    QChart* chart = Child<QChartView>(f, "MSChart1")->chart();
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
    QChart* chart = Child<QChartView>(f, "MSChart1")->chart();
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
    EXPECT_TRUE(Child<QChartView>(f, "MSChart1")->chart()->series().isEmpty());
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

TEST_F(GraphForms, ALandscapeChartLeavesTheWorkstationPrinterAsItWas)
{
    auto pdf = std::make_shared<qv::printing::PdfPrintDevices>(dir.path(), QStringList{QStringLiteral("Office")});
    PrintRoutines::SetPrintDevices(pdf);
    // The guest checks and receipts print on this printer afterwards, in its own settings.
    const qv::printing::DocOptions before{1, 2, 1};
    PrintRoutines::Printer().SetDocOptions(before);
    frmGraph f;
    Open(f, 1);
    frmGraphPrintPreview p(f, &f);
    p.show();
    Child<QAction>(p, "mnuOrientation1")->trigger();
    ASSERT_EQ(p.Page().Orientation(), 2);
    EXPECT_TRUE(p.PrintChart());
    EXPECT_EQ(Pages(pdf->FileOf(QStringLiteral("Office"))), 1);
    EXPECT_EQ(PrintRoutines::Printer().Options(), before);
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
