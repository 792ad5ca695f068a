// The sales reports through the report picker and the page preview on the offscreen platform:
// pick the report, set its dates or months, Preview, a screenshot of the preview per language, Print All
// to a PDF-mode queue, Exit.
#include "../SalesFixture.h"
#include "ReportForms.h"
#include "core/LangText.h"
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
#include <QLineEdit>
#include <QListWidget>

namespace {

using namespace salestest;

using reportforms::kLanguages;

class SalesForms : public reportforms::ReportForms<SalesTest> {
protected:
    void SetUp() override
    {
        ReportForms::SetUp();
        AddSalesDetail();
    }
};

struct Case {
    int number;
    const char* className;
    // The range of one page of the report: one day, one venue or one section.
    QDate from = QDate(2026, 7, 6);
    QDate to = QDate(2026, 7, 7);
};

TEST_F(SalesForms, EachReportPreviewsAndPrintsFromThePicker)
{
    const QDate first(2026, 7, 6), second(2026, 7, 7);
    const Case cases[] = {{0, "clsCashierReport"},
                          {1, "clsCheckDiscount"},
                          {3, "clsCreditCard"},
                          {4, "clsDailySales", second, second},
                          {5, "clsDetailItem"},
                          {6, "clsDiscountVoid"},
                          {7, "clsItemDiscount"},
                          {9, "clsPaymentHistory"},
                          {11, "clsPeriodSalesBreakdown"},
                          {12, "clsSalesHistory"},
                          {13, "clsSurCharge"},
                          {14, "clsVoidCheck"},
                          {15, "clsVoidItem"},
                          {16, "clsVoidPayment"},
                          {17, "clsCheckByPayType"},
                          {18, "clsDailyCheck", first, first},
                          {20, "clsHourSalesBreakDown", second, second},
                          {29, "clsServerPerformance"},
                          {32, "clsPayOut"}};
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.className).arg(lang).toStdString());
            PreviewAndPrintFromPicker(c.number, lang, c.from, c.to, [&](frmMultiPgPreview& view) {
                EXPECT_EQ(view.Logic().PageNumber(), 0); // the last page's index: one page
                Screenshot(view, QString::fromLatin1(c.className), lang);
            });
            if (HasFatalFailure()) return;
        }
    }
}

} // namespace
