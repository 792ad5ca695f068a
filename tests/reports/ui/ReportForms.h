#pragma once
// The report forms on the offscreen platform over a report fixture: the library's screens
// registered, a PDF-mode report queue in the test's folder, screenshots per label language, the
// picker's report chosen by its catalogue name and the picker's main path through Preview and
// Print All.
#include "core/Screens.h"
#include "printing/ui/CupsPrintDevices.h"
#include "reportlib/ReportCriteria.h"
#include "reportlib/ui/RegisterScreens.h"
#include "reportlib/ui/frmMultiPgPreview.h"
#include "reportlib/ui/frmShowReport.h"
#include "support/UiTestSupport.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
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
    // Fills the picker's criteria of the report: its day (`from`), its months or its dates.
    static void SetRange(frmShowReport& picker, int number, QDate from, QDate to)
    {
        using qv::reportlib::CriteriaKind;
        switch (qv::reportlib::CriteriaKindOf(number)) {
        case CriteriaKind::SingleDate: picker.findChild<QDateEdit*>(QStringLiteral("dtpDate"))->setDate(from); break;
        case CriteriaKind::MonthRange:
            picker.findChild<QLineEdit*>(QStringLiteral("txtFromMM"))->setText(from.toString(QStringLiteral("yyyyMM")));
            picker.findChild<QLineEdit*>(QStringLiteral("txtToMM"))->setText(to.toString(QStringLiteral("yyyyMM")));
            break;
        case CriteriaKind::DateRange:
            picker.findChild<QDateEdit*>(QStringLiteral("dtpFromDate"))->setDate(from);
            picker.findChild<QDateEdit*>(QStringLiteral("dtpToDate"))->setDate(to);
            break;
        default: break;
        }
    }
    // The picker's main path for one report in the label language `lang`: choose it, set its
    // range, Preview; `onPreview` sees the preview once (its screenshot), whose Print All then
    // prints the report to the PDF queue; Exit closes the picker. Nothing is told to the user.
    void PreviewAndPrintFromPicker(int number, int lang, QDate from, QDate to,
                                   const std::function<void(frmMultiPgPreview&)>& onPreview)
    {
        QFile::remove(queues->PdfFileOf(QStringLiteral("RPT")));
        qv::reportlib::RptSettings st = this->Settings();
        st.LabelLanguage = lang;
        qv::reportlib::RptContext ctx(st, queues);
        frmShowReport picker(ctx);
        picker.show();
        QApplication::processEvents();
        SelectReport(picker, ctx, number);
        if (this->HasFatalFailure()) return;
        SetRange(picker, number, from, to);
        int seen = 0;
        qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
        script.On<frmMultiPgPreview>([&](frmMultiPgPreview& view) {
            ++seen;
            onPreview(view);
            qvtest::Click(view, QStringLiteral("cmd_print"));
            qvtest::Click(view, QStringLiteral("cmdPrint")); // Print All is chosen at opening
        });
        qvtest::Click(picker, QStringLiteral("cmdShowReport"));
        EXPECT_EQ(seen, 1);
        EXPECT_GT(QFileInfo(queues->PdfFileOf(QStringLiteral("RPT"))).size(), 0);
        EXPECT_TRUE(this->user.shown.empty()) << (this->user.shown.empty() ? "" : this->user.shown[0].message.toStdString());
        qvtest::Click(picker, QStringLiteral("cmdExit"));
        EXPECT_FALSE(picker.isVisible());
    }

    QString pdfFolder;
    std::shared_ptr<printing_ui::CupsPrintDevices> queues;
};

} // namespace reportforms
