#pragma once
// The report forms on the offscreen platform over a report fixture: the library's screens
// registered, a PDF-mode report queue in the test's folder, screenshots per label language, and
// the picker's report chosen by its catalogue name.
#include "core/Screens.h"
#include "printing/ui/CupsPrintDevices.h"
#include "reportlib/ui/RegisterScreens.h"
#include "reportlib/ui/frmShowReport.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <QListWidget>
#include <gtest/gtest.h>

namespace reportforms {

inline const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

template <class Fixture>
class ReportForms : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        reportlib_ui::RegisterScreens(qv::screens());
        pdfFolder = this->dir.path() + QStringLiteral("/queues");
        QDir().mkpath(pdfFolder);
        queues = std::make_shared<printing_ui::CupsPrintDevices>(pdfFolder, QStringList{"RPT"});
        qv::reportlib::ReportPrintDevices() = queues;
        qv::reportlib::ReportPreviewMetrics() = nullptr;
        qv::g().gIsSuperUser = true;
    }
    static void Screenshot(QWidget& form, const QString& name, int lang)
    {
        qvtest::SaveScreenshot(form, QV_SCREENSHOT_DIR, name, lang);
    }
    // Chooses the report of that number in the picker's list by its name in the label language.
    static void SelectReport(frmShowReport& picker, qv::reportlib::RptContext& ctx, int number)
    {
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("lvReport"));
        ASSERT_NE(list, nullptr);
        const QString name = ctx.GetReportNameText(QStringLiteral("RPT%1").arg(number, 2, 10, QChar(u'0')));
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->setCurrentItem(found.first());
        ASSERT_EQ(picker.SelectedReport(), number);
    }

    QString pdfFolder;
    std::shared_ptr<printing_ui::CupsPrintDevices> queues;
};

} // namespace reportforms
