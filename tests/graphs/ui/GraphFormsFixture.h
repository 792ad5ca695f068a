#pragma once
// The small restaurant both graph form programs open the viewer on (the offscreen one and the
// one of the 3D charts, which needs an OpenGL display), and their helpers.
#include "core/AppState.h"
#include "core/LangText.h"
#include "graphs/GraphLogic.h"
#include "graphs/ui/ChartPanel.h"
#include "graphs/ui/ChartView3D.h"
#include "graphs/ui/frmGraph.h"
#include "printing/PrintRoutines.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTest>

namespace graphstest {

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
        graphs_ui::ChartView3D::SetAvailableForTests(std::nullopt);
        QvTest::TearDown();
    }
    void Exec(const QString& sql) { qv::g().gConn->Execute(sql); }
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        return qvtest::Child<W>(form, name);
    }
    static void Press(QWidget& form, const QString& name) { qvtest::ClickEnabled(form, name); }
    static QString ShotPath(const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(qvtest::kScreenshotLanguages[lang]) +
               QStringLiteral(".png");
    }
    static void Shot(QWidget& w, const char* form, long lang)
    {
        // The chart lays its axes out over a few rounds of events.
        QTest::qWait(200);
        qvtest::SaveScreenshot(w, QV_SCREENSHOT_DIR, QString::fromLatin1(form), lang);
    }
    int Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        return static_cast<int>(
            std::count_if(user.shown.begin(), user.shown.end(), [&t](const auto& s) { return s.message.contains(t); }));
    }
    static void Open(graphs_ui::frmGraph& f, int kind)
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
    // Double-clicks the legend entry of a row as a finger or the mouse would.
    static void DoubleClickLegend(graphs_ui::frmGraph& f, int row)
    {
        QListWidget* legend = f.Panel().Legend();
        ASSERT_LT(row, legend->count());
        const QPoint at = legend->visualItemRect(legend->item(row)).center();
        // As the system sends it: a click, a press, then the double-click and its release.
        QTest::mouseClick(legend->viewport(), Qt::LeftButton, {}, at);
        QTest::mousePress(legend->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(legend->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};

} // namespace graphstest
