// The listing reports through the report picker and the page preview on the offscreen platform:
// pick the report, set its dates where it asks for them, Preview, a screenshot of the preview per
// language, Print All to a PDF-mode queue, Exit. The reservation manager's Print shows its list.
#include "../ListingFixture.h"
#include "ReportForms.h"
#include "core/Clock.h"
#include "core/Screens.h"
#include "printing/ui/CupsPrintDevices.h"
#include "reportlib/ui/RegisterScreens.h"
#include "reportlib/ui/frmMultiPgPreview.h"
#include "reportlib/ui/frmShowReport.h"
#include "reservations/ui/RegisterScreens.h"
#include "reservations/ui/frmManageReserve.h"
#include "support/UiTestSupport.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

using namespace listingtest;

QString Join(const QStringList& lines) { return lines.join(u'\n'); }

class ListingForms : public reportforms::ReportForms<ListingTest> {
protected:
    void SetUp() override
    {
        ReportForms::SetUp();
        AddAll();
    }
    // Print All from the preview's print panel, after its screenshot.
    void PrintAllFrom(frmMultiPgPreview& view, const QString& name, int lang)
    {
        qvtest::SaveScreenshot(view, QV_SCREENSHOT_DIR, name, lang);
        qvtest::Click(view, QStringLiteral("cmd_print"));
        qvtest::Click(view, QStringLiteral("cmdPrint")); // Print All is chosen at opening
    }
};

struct Case {
    int number;
    const char* className;
};

TEST_F(ListingForms, EachReportPreviewsAndPrintsFromThePicker)
{
    const Case cases[] = {{21, "clsFoodItem"},        {22, "clsListMenu"},           {25, "clsListEmployee"},
                          {28, "clsListEmplClockIO"}, {30, "clsTopCustomer"},        {31, "clsWaitingAnalysis"},
                          {33, "clsListReservation"}, {34, "clsListVenueFloorTable"}};
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.className).arg(lang).toStdString());
            PreviewAndPrintFromPicker(c.number, lang, QDate(2026, 7, 6), QDate(2026, 7, 7),
                                      [&](frmMultiPgPreview& view) { Screenshot(view, QString::fromLatin1(c.className), lang); });
            if (HasFatalFailure()) return;
        }
    }
}

// The manager's Print: its own list of the day in the reservation list, without a range line;
// its table filter runs on the printed list's view too.
TEST_F(ListingForms, TheReservationManagerPrintsItsList)
{
    reservations_ui::RegisterScreens(qv::screens());
    Exec(QStringLiteral("INSERT INTO P_TableReserved (booking_id, table_id) VALUES (1, 10), (3, 20)"));
    const QDateTime day(QDate(2026, 7, 6), QTime(10, 0));
    qv::clock::SetOverride(day);
    qv::g().gCurrentTime = day;
    QStringList lines;
    auto shown = [&](int lang, const QString& name) {
        return [&, lang, name](frmMultiPgPreview& view) {
            lines = Listing(ReplayLines(*view.Logic().Engine().Pages()));
            PrintAllFrom(view, name, lang);
        };
    };
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        QFile::remove(queues->PdfFileOf(QStringLiteral("RPT")));
        frmManageReserve manager;
        manager.show();
        QApplication::processEvents();
        lines.clear();
        qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
        script.On<frmMultiPgPreview>(shown(lang, QStringLiteral("clsListReservation-manager")));
        qvtest::Click(manager, QStringLiteral("cmdPrint"));
        // The day's two bookings, the next day's none.
        EXPECT_EQ(lines.filter(QStringLiteral("|M001|Ann Lee|")).size(), 1) << Join(lines).toStdString();
        EXPECT_EQ(lines.filter(QStringLiteral("|M002|Ben|")).size(), 1);
        EXPECT_TRUE(lines.filter(QStringLiteral("Tom|")).isEmpty());
        EXPECT_GT(QFileInfo(queues->PdfFileOf(QStringLiteral("RPT"))).size(), 0);
        EXPECT_TRUE(user.shown.empty()) << (user.shown.empty() ? "" : user.shown[0].message.toStdString());
        qvtest::Click(manager, QStringLiteral("cmdExit"));
    }
    // One table: the bookings holding it.
    qv::reservations::ManageFilter filter;
    filter.fromDate = day.date();
    filter.tableId = 10;
    lines.clear();
    qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
    script.On<frmMultiPgPreview>(shown(0, QStringLiteral("clsListReservation-table")));
    reservations_ui::PrintReserveList(filter);
    EXPECT_EQ(lines.filter(QStringLiteral("|M001|Ann Lee|")).size(), 1) << Join(lines).toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("|M002|Ben|")).isEmpty());
    EXPECT_TRUE(user.shown.empty()) << (user.shown.empty() ? "" : user.shown[0].message.toStdString());
}

} // namespace
