// The listings and stock reports through the report picker and the page preview on the
// offscreen platform: pick the report, set its dates where it asks for them, Preview, a
// screenshot of the preview per language, Print All to a PDF-mode queue, Exit.
#include "../InventoryFixture.h"
#include "core/Screens.h"
#include "printing/ui/CupsPrintDevices.h"
#include "reportlib/ui/RegisterScreens.h"
#include "reportlib/ui/frmMultiPgPreview.h"
#include "reportlib/ui/frmShowReport.h"
#include "support/UiTestSupport.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace {

using namespace invtest;

// One test drives nine reports through three label languages, 27 passes in all, each with its own
// report context and picker window. The fixture prepares the data and a print queue that writes
// PDF files, and the test holds that same queue object to find out where the output lands. The
// preview is handled by a script registered before the button that opens it is clicked, and the
// checks on page count, output and messages surround that click.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class InventoryReportForms : public InventoryReportTest {
protected:
    void SetUp() override
    {
        InventoryReportTest::SetUp();
        reportlib_ui::RegisterScreens(qv::screens());
        pdfFolder = dir.path() + QStringLiteral("/queues");
        QDir().mkpath(pdfFolder);
        // The one queue object is shared by the global device slot, each pass's RptContext and the
        // test's own lookup of the PDF path.
        queues = std::make_shared<printing_ui::CupsPrintDevices>(pdfFolder, QStringList{"RPT"});
        ReportPrintDevices() = queues;
        ReportPreviewMetrics() = nullptr;
        qv::g().gIsSuperUser = true;
        AddAll();
    }

    QString pdfFolder;
    std::shared_ptr<printing_ui::CupsPrintDevices> queues;
};

struct Case {
    int number;
    // Only labels the trace and names the screenshot; the report itself is chosen by number.
    const char* className;
};

TEST_F(InventoryReportForms, EachReportPreviewsAndPrintsFromThePicker)
{
    const Case cases[] = {{23, "clsCustomerList"},   {24, "clsListMealPeriod"}, {26, "clsListFoodPrice"},
                          {27, "clsListFormula"},    {35, "clsInventoryCount"}, {36, "clsRecipeCostList"},
                          {37, "clsInventoryLevel"}, {38, "clsInventoryUsage"}, {39, "clsPurchaseOrder"}};
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.className)).arg(lang).toStdString());
            // Every pass prints to the same file, so a PDF left by the previous pass would satisfy
            // the size check below.
            QFile::remove(queues->PdfFileOf(QStringLiteral("RPT")));
            RptSettings st = Settings();
            st.LabelLanguage = lang;
            RptContext ctx(st, queues);
            frmShowReport picker(ctx);
            picker.show();
            QApplication::processEvents();
            auto* list = picker.findChild<QListWidget*>(QStringLiteral("lvReport"));
            ASSERT_NE(list, nullptr);
            // The number is padded to two digits, so 23 gives RPT23 and 5 would give RPT05. The
            // list is searched by displayed text, so the name has to come from the context that
            // carries this pass's label language.
            const QString name = ctx.GetReportNameText(QStringLiteral("RPT%1").arg(c.number, 2, 10, QChar(u'0')));
            const auto found = list->findItems(name, Qt::MatchExactly);
            ASSERT_FALSE(found.isEmpty()) << name.toStdString();
            list->setCurrentItem(found.first());
            ASSERT_EQ(picker.SelectedReport(), c.number);
            if (CriteriaKindOf(c.number) == CriteriaKind::DateRange) {
                picker.findChild<QDateEdit*>(QStringLiteral("dtpFromDate"))->setDate(QDate(2026, 7, 6));
                picker.findChild<QDateEdit*>(QStringLiteral("dtpToDate"))->setDate(QDate(2026, 7, 7));
            }
            int seen = 0;
            qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
            // The page number is the zero-based index of the last page: 1 for report 39 means two
            // pages, 0 means a single one.
            script.On<frmMultiPgPreview>([&](frmMultiPgPreview& view) {
                ++seen;
                // The orders of the period: one page each.
                EXPECT_EQ(view.Logic().PageNumber(), c.number == 39 ? 1 : 0);
                const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
                ASSERT_TRUE(QDir().mkpath(folder));
                // For example clsCustomerList-zh-Hant.png when lang is 1.
                EXPECT_TRUE(view.grab().save(folder + u'/' + QString::fromLatin1(c.className) + u'-' +
                                             QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png")));
                qvtest::Click(view, QStringLiteral("cmd_print"));
                qvtest::Click(view, QStringLiteral("cmdPrint")); // Print All is chosen at opening
            });
            qvtest::Click(picker, QStringLiteral("cmdShowReport"));
            // Catches a preview that never opened, in which case the expectations inside the
            // handler would not have run at all.
            EXPECT_EQ(seen, 1);
            EXPECT_GT(QFileInfo(queues->PdfFileOf(QStringLiteral("RPT"))).size(), 0);
            EXPECT_TRUE(user.shown.empty()) << (user.shown.empty() ? "" : user.shown[0].message.toStdString());
            qvtest::Click(picker, QStringLiteral("cmdExit"));
            EXPECT_FALSE(picker.isVisible());
        }
    }
}

} // namespace
