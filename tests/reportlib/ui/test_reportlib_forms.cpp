// The report picker and the page preview on the offscreen platform, driven through their
// buttons with a screenshot per language: a fixture report previewed, turned, printed to a
// PDF-mode queue (a page, then the whole report) and saved as PDF.
#include "../ReportFixture.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "menu/MenuHooks.h"
#include "menu/SysFunction.h"
#include "printing/ui/CupsPrintDevices.h"
#include "reportlib/ui/RegisterScreens.h"
#include "reportlib/ui/frmMultiPgPreview.h"
#include "reportlib/ui/frmShowReport.h"
#include "support/UiTestSupport.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

namespace {

using namespace reporttest;

const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class ReportForms : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        reportlib_ui::RegisterScreens(qv::screens());
        // A PDF-mode queue in place of the print system; the previews measure with the fonts.
        pdfFolder = dir.path() + QStringLiteral("/queues");
        QDir().mkpath(pdfFolder);
        queues = std::make_shared<printing_ui::CupsPrintDevices>(pdfFolder, QStringList{"RPT"});
        ReportPrintDevices() = queues;
        ReportPreviewMetrics() = nullptr;
        RegisterFixture();
        AddRows(150);
        qv::g().gIsSuperUser = true;
    }
    void TearDown() override
    {
        frmMultiPgPreview::SetPdfFileChooser(nullptr);
        menu::hooks() = menu::MenuHooks();
        ReportTest::TearDown();
    }
    static void Screenshot(QWidget& form, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
    }
    static void ExpectChinese(const QString& text)
    {
        for (QChar c : text) EXPECT_FALSE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) << text.toStdString();
    }
    // Chooses the list entry of the report number.
    static void ChooseReport(frmShowReport& picker, int number, const QString& name)
    {
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("lvReport"));
        ASSERT_NE(list, nullptr);
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list->setCurrentItem(found.first());
        EXPECT_EQ(picker.SelectedReport(), number);
    }

    // The picker shown on the first report (the cashier report), from `from`.
    static void ShowFirstReportFrom(frmShowReport& picker, RptContext& ctx, const QDate& from)
    {
        picker.show();
        QApplication::processEvents();
        ChooseReport(picker, 1, ctx.GetReportNameText(QStringLiteral("RPT01")));
        picker.findChild<QDateEdit*>(QStringLiteral("dtpFromDate"))->setDate(from);
    }

    QString pdfFolder;
    std::shared_ptr<printing_ui::CupsPrintDevices> queues;
};

TEST_F(ReportForms, PickerPreviewsPrintsAPageAndSavesPdf)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        QFile::remove(queues->PdfFileOf(QStringLiteral("RPT")));
        RptSettings st = Settings(0, true);
        st.LabelLanguage = lang;
        RptContext ctx(st, queues);
        ReportCreators().erase(0);
        frmShowReport picker(ctx);
        picker.show();
        QApplication::processEvents();
        EXPECT_EQ(picker.windowTitle(), bas_common::GetLangText(4771));
        // The first report (the cashier report) without its class: Preview and Print stay off.
        auto* preview = picker.findChild<QPushButton*>(QStringLiteral("cmdShowReport"));
        EXPECT_FALSE(preview->isEnabled());
        ChooseReport(picker, 1, ctx.GetReportNameText(QStringLiteral("RPT01")));
        EXPECT_TRUE(preview->isEnabled());
        EXPECT_TRUE(qvtest::Shows(picker, QStringLiteral("fraCriteria1")));
        if (lang > 0) ExpectChinese(qvtest::Caption(picker, QStringLiteral("cmdExit")));
        picker.findChild<QDateEdit*>(QStringLiteral("dtpFromDate"))->setDate(QDate(2026, 7, 1));
        Screenshot(picker, QStringLiteral("frmShowReport"), lang);

        const QString pdf = dir.path() + QStringLiteral("/report-%1.pdf").arg(lang);
        frmMultiPgPreview::SetPdfFileChooser([pdf] { return pdf; });
        int seen = 0;
        qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
        script.On<frmMultiPgPreview>([&](frmMultiPgPreview& view) {
            ++seen;
            EXPECT_GE(view.Logic().PageNumber(), 1);
            if (lang > 0) ExpectChinese(qvtest::Caption(view, QStringLiteral("cmd_quit")));
            Screenshot(view, QStringLiteral("frmMultiPgPreview"), lang);
            qvtest::Click(view, QStringLiteral("cmdNextPage"));
            EXPECT_EQ(view.Logic().CurrentPage(), 1);
            qvtest::Click(view, QStringLiteral("cmdFullPage"));
            if (lang == 0) Screenshot(view, QStringLiteral("frmMultiPgPreview-fit"), lang);
            qvtest::Click(view, QStringLiteral("cmd_print"));
            EXPECT_TRUE(qvtest::Shows(view, QStringLiteral("picPrintOptions")));
            EXPECT_EQ(view.PrintChoice(), 3);
            EXPECT_EQ(view.findChild<QLineEdit*>(QStringLiteral("txtTo"))->text(),
                      QString::number(view.Logic().PageNumber() + 1));
            Screenshot(view, QStringLiteral("frmMultiPgPreview-print"), lang);
            view.findChild<QRadioButton*>(QStringLiteral("optPrint1"))->click();
            qvtest::Click(view, QStringLiteral("cmdPrint"));
            EXPECT_FALSE(qvtest::Shows(view, QStringLiteral("picPrintOptions")));
            qvtest::Click(view, QStringLiteral("cmdPdf"));
            qvtest::Click(view, QStringLiteral("cmd_quit"));
        });
        qvtest::Click(picker, QStringLiteral("cmdShowReport"));
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(FixtureReport::passes, lang + 1); // Exit: no second pass
        EXPECT_TRUE(QFileInfo(queues->PdfFileOf(QStringLiteral("RPT"))).size() > 0);
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
        ASSERT_FALSE(user.shown.empty());
        EXPECT_TRUE(user.shown.back().message.contains(pdf));
        qvtest::Click(picker, QStringLiteral("cmdExit"));
        EXPECT_FALSE(picker.isVisible());
    }
}

TEST_F(ReportForms, PrintAllRunsTheReportAgainOnTheQueue)
{
    RptContext ctx(Settings(0, true), queues);
    frmShowReport picker(ctx);
    ShowFirstReportFrom(picker, ctx, QDate(2026, 7, 1));
    qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
    script.On<frmMultiPgPreview>([&](frmMultiPgPreview& view) {
        qvtest::Click(view, QStringLiteral("cmd_print"));
        qvtest::Click(view, QStringLiteral("cmdPrint")); // Print All is chosen at opening
    });
    qvtest::Click(picker, QStringLiteral("cmdShowReport"));
    EXPECT_EQ(FixtureReport::passes, 2);
    EXPECT_GT(QFileInfo(queues->PdfFileOf(QStringLiteral("RPT"))).size(), 0);
    EXPECT_TRUE(user.shown.empty());
}

// A from month after the to month runs the from month alone, and the to month box shows it.
TEST_F(ReportForms, ReversedMonthsShowTheMonthThatRan)
{
    ReportCreators()[2] = [] { return std::make_unique<FixtureReport>(); };
    RptContext ctx(Settings(0, true), queues);
    frmShowReport picker(ctx);
    picker.show();
    QApplication::processEvents();
    ChooseReport(picker, 2, ctx.GetReportNameText(QStringLiteral("RPT02")));
    auto* from = picker.findChild<QLineEdit*>(QStringLiteral("txtFromMM"));
    auto* to = picker.findChild<QLineEdit*>(QStringLiteral("txtToMM"));
    from->setText(QStringLiteral("200512"));
    to->setText(QStringLiteral("200501"));
    qvtest::Click(picker, QStringLiteral("cmdPrint"));
    EXPECT_EQ(to->text(), QStringLiteral("200512"));
    EXPECT_TRUE(user.shown.empty());
}

// A PDF name chosen without its ending is saved with ".pdf" added; the file dialog never asked
// about that file, so an existing one is replaced only when the user says so.
TEST_F(ReportForms, SavePdfAsksBeforeReplacingTheFileWithTheEndingAdded)
{
    struct Case {
        int answer;
        bool replaced;
    };
    for (const Case& c : {Case{qv::vbNo, false}, Case{qv::vbYes, true}}) {
        SCOPED_TRACE(c.answer);
        const QString chosen = dir.path() + QStringLiteral("/sales");
        const QString pdf = chosen + QStringLiteral(".pdf");
        QFile::remove(pdf);
        {
            QFile kept(pdf);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("kept");
        }
        user.shown.clear();
        user.Answer(c.answer);
        frmMultiPgPreview::SetPdfFileChooser([chosen] { return chosen; });
        RptContext ctx(Settings(0, true), queues);
        frmShowReport picker(ctx);
        ShowFirstReportFrom(picker, ctx, QDate(2026, 7, 1));
        qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
        script.On<frmMultiPgPreview>([&](frmMultiPgPreview& view) {
            qvtest::Click(view, QStringLiteral("cmdPdf"));
            qvtest::Click(view, QStringLiteral("cmd_quit"));
        });
        qvtest::Click(picker, QStringLiteral("cmdShowReport"));
        ASSERT_FALSE(user.shown.empty());
        // The question names the file it would replace.
        EXPECT_TRUE(user.shown[0].message.startsWith(pdf + QStringLiteral(" "))) << user.shown[0].message.toStdString();
        EXPECT_EQ(user.shown[0].style & qv::vbYesNo, qv::vbYesNo);
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.startsWith("%PDF"), c.replaced);
        EXPECT_EQ(bytes == "kept", !c.replaced);
        // Saved is said only of a file that was written.
        EXPECT_EQ(user.shown.size(), c.replaced ? 2u : 1u);
    }
}

// An empty date field opens its calendar near the days a report is run for, not on January
// 1900: the to date on the month of the from date, a field with no from date on today's month.
TEST_F(ReportForms, EmptyDateCalendarOpensNearTheReportDays)
{
    struct Case {
        QDate from;
        QDate shown; // the month the to date's calendar opens on
    };
    const Case cases[] = {{QDate(2025, 3, 10), QDate(2025, 3, 1)}, {QDate(1900, 1, 1), QDate(2026, 7, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString());
        RptContext ctx(Settings(0, true), queues);
        frmShowReport picker(ctx);
        ShowFirstReportFrom(picker, ctx, c.from);
        auto* to = picker.findChild<QDateEdit*>(QStringLiteral("dtpToDate"));
        QTest::mouseClick(to, Qt::LeftButton, {}, QPoint(to->width() - 10, to->height() / 2));
        QCalendarWidget* calendar = to->calendarWidget();
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->yearShown(), c.shown.year());
        EXPECT_EQ(calendar->monthShown(), c.shown.month());
        // A day picked there becomes the to date.
        EXPECT_EQ(to->date(), QDate(1900, 1, 1));
        Q_EMIT calendar->clicked(QDate(c.shown.year(), c.shown.month(), 20));
        EXPECT_EQ(to->date(), QDate(c.shown.year(), c.shown.month(), 20));
        EXPECT_FALSE(calendar->isVisible());
    }
}

// The page keys pressed on the print options leave the page and the options as they are.
TEST_F(ReportForms, PageKeysOnThePrintOptionsKeepThem)
{
    RptContext ctx(Settings(0, true), queues);
    frmShowReport picker(ctx);
    ShowFirstReportFrom(picker, ctx, QDate(2026, 7, 1));
    qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
    script.On<frmMultiPgPreview>([&](frmMultiPgPreview& view) {
        qvtest::Click(view, QStringLiteral("cmdNextPage"));
        ASSERT_EQ(view.Logic().CurrentPage(), 1);
        qvtest::Click(view, QStringLiteral("cmd_print"));
        auto* option = view.findChild<QRadioButton*>(QStringLiteral("optPrint1"));
        option->click();
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown, Qt::Key_G}) {
            SCOPED_TRACE(key);
            option->setFocus();
            QTest::keyClick(option, key);
            EXPECT_EQ(view.Logic().CurrentPage(), 1);
            EXPECT_TRUE(qvtest::Shows(view, QStringLiteral("picPrintOptions")));
        }
        EXPECT_TRUE(user.inputAsked.empty());
        // Away from the options the keys turn the pages.
        view.findChild<QWidget*>(QStringLiteral("Picture1"))->setFocus();
        QTest::keyClick(&view, Qt::Key_End);
        EXPECT_EQ(view.Logic().CurrentPage(), view.Logic().PageNumber());
        qvtest::Click(view, QStringLiteral("cmd_quit"));
    });
    qvtest::Click(picker, QStringLiteral("cmdShowReport"));
    EXPECT_EQ(FixtureReport::passes, 1);
}

// A date range without dates is refused with its message and runs nothing; the input stays.
TEST_F(ReportForms, NoDateRunsNothing)
{
    RptContext ctx(Settings(0, true), queues);
    frmShowReport picker(ctx);
    ShowFirstReportFrom(picker, ctx, QDate(1900, 1, 1));
    qvtest::Click(picker, QStringLiteral("cmdShowReport"));
    EXPECT_EQ(FixtureReport::passes, 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(4624));
    EXPECT_TRUE(picker.isVisible());
}

// A login group without report rights sees an empty list and a message.
TEST_F(ReportForms, NoRightsEmptyListAndAMessage)
{
    RptContext ctx(Settings(0, false), queues);
    frmShowReport picker(ctx);
    picker.show();
    QApplication::processEvents();
    EXPECT_EQ(picker.findChild<QListWidget*>(QStringLiteral("lvReport"))->count(), 0);
    EXPECT_TRUE(qvtest::Shows(picker, QStringLiteral("lblNoRights")));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(50001));
    EXPECT_FALSE(picker.findChild<QPushButton*>(QStringLiteral("cmdShowReport"))->isEnabled());
}

// REPORT opens the picker through the main menu's routine that the forms library installs.
TEST_F(ReportForms, ReportMenuCodeOpensThePicker)
{
    EXPECT_TRUE(qv::screens().Has(QStringLiteral("REPORT")));
    EXPECT_TRUE(menu::hooks().OpenReportPicker.Installed());
    EXPECT_TRUE(menu::hooks().RunReport.Installed());
    int pickers = 0;
    qvtest::DialogScript script;
    script.On<frmShowReport>([&](frmShowReport& picker) {
        ++pickers;
        qvtest::Click(picker, QStringLiteral("cmdExit"));
    });
    EXPECT_TRUE(qv::screens().Open(QStringLiteral("REPORT")));
    EXPECT_EQ(pickers, 1);
}

} // namespace
