// The listings and stock reports through the report picker and the page preview on the
// offscreen platform: pick the report, set its dates where it asks for them, Preview, a
// screenshot of the preview per language, Print All to a PDF-mode queue, Exit.
#include "../InventoryFixture.h"
#include "ReportForms.h"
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

using reportforms::kLanguages;

class InventoryReportForms : public reportforms::ReportForms<InventoryReportTest> {
protected:
    void SetUp() override
    {
        ReportForms::SetUp();
        AddAll();
    }
};

struct Case {
    int number;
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
            PreviewAndPrintFromPicker(c.number, lang, QDate(2026, 7, 6), QDate(2026, 7, 7), [&](frmMultiPgPreview& view) {
                // The orders of the period: one page each.
                EXPECT_EQ(view.Logic().PageNumber(), c.number == 39 ? 1 : 0);
                const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
                ASSERT_TRUE(QDir().mkpath(folder));
                EXPECT_TRUE(view.grab().save(folder + u'/' + QString::fromLatin1(c.className) + u'-' +
                                             QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png")));
            });
            if (HasFatalFailure()) return;
        }
    }
}

} // namespace
