// The printing forms on the offscreen platform, driven through their buttons, with a screenshot
// per language; and the printer output writing PDF files with Chinese text.
#include "PrintingFixture.h"
#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "printing/PageRecorder.h"
#include "printing/PaintSurfaces.h"
#include "printing/ui/CupsPrintDevices.h"
#include "printing/ui/PreviewPicture.h"
#include "printing/ui/RegisterScreens.h"
#include "printing/ui/frmMntPrinter.h"
#include "printing/ui/frmPickPrintoutTag.h"
#include "printing/ui/frmPreviewPrintOut.h"
#include "printing/ui/frmPreviewPrintSample.h"
#include "printing/ui/frmPrintLayoutSetup.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace {

using namespace printingtest;
using namespace PrintRoutines;

const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class PrintingForms : public PrintingTest {
protected:
    void TearDown() override
    {
        frmPrintLayoutSetup::SetFileChooser(nullptr);
        frmPrintLayoutSetup::SetTagChooser(nullptr);
        PrintingTest::TearDown();
    }
    static void Screenshot(QWidget& form, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
    }
    static void Show(QWidget& form)
    {
        form.show();
        QApplication::processEvents();
    }
    // A visible text with no Latin letter in it, for the Chinese screens.
    static void ExpectChinese(const QString& text)
    {
        for (QChar c : text) EXPECT_FALSE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) << text.toStdString();
    }
};

TEST_F(PrintingForms, ThePreviewPagesThroughAKitchenJobAndPrintsItWhole)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("UPDATE P_CheckDtls SET Printed=0");
        frmPreviewPrintOut preview;
        preview.SetPrintName(kOrderListAndKitchenTickets);
        preview.SetCheckId(1);
        preview.SetShowPrint(true);
        Show(preview);
        EXPECT_EQ(preview.windowTitle(), bas_common::GetLangText(3323));
        EXPECT_EQ(qvtest::Caption(preview, QStringLiteral("cmdPrint")), bas_common::GetLangText(3127));
        EXPECT_EQ(qvtest::Caption(preview, QStringLiteral("cmdNav0")), QStringLiteral("<< ") + bas_common::GetLangText(298));
        if (lang > 0) ExpectChinese(qvtest::Caption(preview, QStringLiteral("cmdExit")));
        // The whole picture scrolls: as tall as the order list drew it.
        const auto& surface = preview.Picture()->Surface();
        auto* picture = preview.findChild<QLabel*>(QStringLiteral("Picture1"));
        ASSERT_NE(picture, nullptr);
        const int border = 2 * printing_ui::PreviewPicture::kPaperMargin;
        EXPECT_EQ(picture->height(), static_cast<int>(surface.Height() / 15 + 0.5) + border);
        // The paper holds the widest line of the print-out, with a border round it.
        EXPECT_EQ(picture->width(), static_cast<int>(surface.PaperWidth() / 15 + 0.5) + border);
        EXPECT_LT(surface.Height(), 100000);
        Screenshot(preview, QStringLiteral("frmPreviewPrintOut"), lang);
        qvtest::Click(preview, QStringLiteral("cmdNav1"));
        EXPECT_EQ(preview.Logic()->Page(), 1);
        qvtest::Click(preview, QStringLiteral("cmdNav1"));
        qvtest::Click(preview, QStringLiteral("cmdNav1"));
        EXPECT_EQ(preview.Logic()->Page(), 2);
        Screenshot(preview, QStringLiteral("frmPreviewPrintOut-kitchen"), lang);
        qvtest::Click(preview, QStringLiteral("cmdPrint"));
        EXPECT_TRUE(preview.Result().reachedPrinter);
        EXPECT_FALSE(preview.isVisible());
        EXPECT_EQ(PrintedLines(), (std::vector<long>{1, 2, 3, 4, 5, 6, 8}));
    }
}

TEST_F(PrintingForms, LeavingThePreviewPrintsNothing)
{
    frmPreviewPrintOut preview;
    preview.SetPrintName(kAllKitchenTickets);
    preview.SetCheckId(1);
    preview.SetShowPrint(false);
    Show(preview);
    EXPECT_FALSE(qvtest::Shows(preview, QStringLiteral("cmdPrint")));
    qvtest::Click(preview, QStringLiteral("cmdExit"));
    EXPECT_TRUE(preview.CancelForm());
    EXPECT_FALSE(preview.Result().reachedPrinter);
    EXPECT_TRUE(Begun().isEmpty());
    EXPECT_TRUE(PrintedLines().empty());
}

TEST_F(PrintingForms, TheTagPickerHandsBackTheTagOfTheLineChosen)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmPickPrintoutTag picker;
        Show(picker);
        auto* list = picker.findChild<QListWidget*>(QStringLiteral("lstTag"));
        ASSERT_EQ(list->count(), 13);
        EXPECT_EQ(list->item(4)->text(), qv::printing::TagPickerLine(4));
        // Nothing chosen: the button does nothing.
        qvtest::Click(picker, QStringLiteral("cmdPick"));
        EXPECT_TRUE(picker.isVisible());
        list->setCurrentRow(4);
        Screenshot(picker, QStringLiteral("frmPickPrintoutTag"), lang);
        qvtest::Click(picker, QStringLiteral("cmdPick"));
        EXPECT_EQ(picker.TagSelected(), QStringLiteral("<FAX_NO>"));
        EXPECT_FALSE(picker.CancelForm());
    }
}

TEST_F(PrintingForms, TheLayoutEditorInsertsATagLoadsALogoShowsTheSampleAndSaves)
{
    const QString logo = dir.path() + QStringLiteral("/logo.png");
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    ASSERT_TRUE(picture.save(logo));
    frmPrintLayoutSetup::SetFileChooser([&](QWidget*, const QString&) { return logo; });
    frmPrintLayoutSetup::SetTagChooser([](QWidget*) { return QStringLiteral("<CHECK_NO>"); });
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmPrintLayoutSetup editor;
        Show(editor);
        EXPECT_EQ(editor.windowTitle(), bas_common::GetLangText(3315));
        EXPECT_EQ(qvtest::Caption(editor, QStringLiteral("lbpPrintName")), bas_common::GetLangText(3611));
        auto* head = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtHeadLines"));
        auto* body = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtBodyLines"));
        EXPECT_EQ(body->toPlainText(), qv::printing::PrintLayoutSetupLogic::ToEditor(bas_common::GetRptText(1)));
        // The selected word gives way to the tag.
        head->setPlainText(QStringLiteral("Bill WORD"));
        QTextCursor cursor = head->textCursor();
        cursor.setPosition(5);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        head->setTextCursor(cursor);
        qvtest::Click(editor, QStringLiteral("cmdInsertTag0"));
        EXPECT_EQ(head->toPlainText(), QStringLiteral("Bill <CHECK_NO>"));
        qvtest::Click(editor, QStringLiteral("cmdLoadLogo"));
        EXPECT_EQ(editor.Logic().NewLogo(), QStringLiteral("Pn_1_logo.png"));
        Screenshot(editor, QStringLiteral("frmPrintLayoutSetup"), lang);
        {
            qvtest::DialogScript script;
            script.On<frmPreviewPrintSample>([&](frmPreviewPrintSample& sample) {
                EXPECT_EQ(sample.windowTitle(), bas_common::GetLangText(3736));
                Screenshot(sample, QStringLiteral("frmPreviewPrintSample"), lang);
                qvtest::Click(sample, QStringLiteral("cmdClose"));
            });
            qvtest::Click(editor, QStringLiteral("cmdPreview"));
        }
        qvtest::Click(editor, QStringLiteral("cmdOk"));
        EXPECT_FALSE(editor.CancelForm());
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(One("SELECT HeadLines FROM P_CheckPrintLayout WHERE id=1").toString(), QStringLiteral("Bill <CHECK_NO>"));
        EXPECT_EQ(One("SELECT LogoFileName FROM P_CheckPrintLayout WHERE id=1").toString(), QStringLiteral("Pn_1_logo.png"));
        EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Pn_1_logo.png")));
    }
}

TEST_F(PrintingForms, RestoringDefaultsIsOffWhereALayoutHasNone)
{
    frmPrintLayoutSetup editor;
    Show(editor);
    EXPECT_TRUE(editor.findChild<QPushButton*>(QStringLiteral("cmdRestoreDefault"))->isEnabled());
    auto* head = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtHeadLines"));
    head->setPlainText(QStringLiteral("edited"));
    qvtest::Click(editor, QStringLiteral("cmdRestoreDefault"));
    EXPECT_EQ(head->toPlainText(), qv::printing::PrintLayoutSetupLogic::ToEditor(bas_common::GetRptText(3)));
    user.Answer(qv::vbNo);
    qvtest::Click(editor, QStringLiteral("cmdNav1"));
    qvtest::Click(editor, QStringLiteral("cmdNav1"));
    EXPECT_EQ(qvtest::Caption(editor, QStringLiteral("lbpPrintName")), bas_common::GetLangText(3356));
    EXPECT_FALSE(editor.findChild<QPushButton*>(QStringLiteral("cmdRestoreDefault"))->isEnabled());
    EXPECT_TRUE(editor.findChild<QPlainTextEdit*>(QStringLiteral("txtBodyLines"))->toPlainText().isEmpty());
    qvtest::Click(editor, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(editor.CancelForm());
    EXPECT_NE(One("SELECT HeadLines FROM P_CheckPrintLayout WHERE id=1").toString(), QStringLiteral("edited"));
}

TEST_F(PrintingForms, ASaveOnAMovePastAnEndThatFindsTheLayoutChangedElsewhereShowsItsTextsAndOkKeepsThem)
{
    frmPrintLayoutSetup editor;
    Show(editor);
    auto* head = editor.findChild<QPlainTextEdit*>(QStringLiteral("txtHeadLines"));
    head->setPlainText(QStringLiteral("mine"));
    // Another workstation saves the first layout meanwhile.
    Exec("UPDATE P_CheckPrintLayout SET HeadLines='theirs', LastUpdated='2026-03-04 18:31:00' WHERE id=1");
    user.Answer(qv::vbYes);
    qvtest::Click(editor, QStringLiteral("cmdNav0"));
    EXPECT_TRUE(Shown(96003));
    EXPECT_EQ(head->toPlainText(), QStringLiteral("theirs"));
    qvtest::Click(editor, QStringLiteral("cmdOk"));
    EXPECT_EQ(One("SELECT HeadLines FROM P_CheckPrintLayout WHERE id=1").toString(), QStringLiteral("theirs"));
}

TEST_F(PrintingForms, ThePrinterMaintenanceAddsEditsAndDeletesThroughItsButtons)
{
    qv::coreHooks().PrinterNames.Install([] { return QStringList{"HOT", "TICKET"}; });
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_Printer WHERE id>2");
        frmMntPrinter form;
        Show(form);
        EXPECT_EQ(form.windowTitle(), bas_common::GetLangText(3435));
        auto* flex = form.findChild<QTableWidget*>(QStringLiteral("flex"));
        auto* name = form.findChild<QLineEdit*>(QStringLiteral("txtPrinterName"));
        auto* device = form.findChild<QComboBox*>(QStringLiteral("cboPrinterDevice"));
        ASSERT_EQ(flex->rowCount(), 2);
        EXPECT_EQ(name->text(), QStringLiteral("Hot line"));
        EXPECT_EQ(device->currentText(), QStringLiteral("HOT"));
        EXPECT_FALSE(name->isEnabled());
        if (lang > 0) ExpectChinese(qvtest::Caption(form, QStringLiteral("cmdNew")));
        Screenshot(form, QStringLiteral("frmMntPrinter"), lang);
        // A header click sorts by the name, ascending then descending, and marks the header.
        Q_EMIT flex->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Bar"));
        EXPECT_TRUE(flex->horizontalHeaderItem(1)->text().endsWith(u'v'));
        Q_EMIT flex->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Hot line"));
        EXPECT_TRUE(flex->horizontalHeaderItem(1)->text().endsWith(u'^'));

        qvtest::Click(form, QStringLiteral("cmdNew"));
        EXPECT_TRUE(name->isEnabled());
        EXPECT_FALSE(flex->isEnabled());
        name->setText(QStringLiteral("Pass"));
        device->setCurrentIndex(2);
        Q_EMIT device->activated(2);
        qvtest::Click(form, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Shown(3171));
        ASSERT_EQ(flex->rowCount(), 3);
        EXPECT_EQ(flex->currentRow(), 2);
        EXPECT_EQ(name->text(), QStringLiteral("Pass"));
        EXPECT_EQ(One("SELECT DeviceName FROM P_Printer WHERE PrinterName='Pass'").toString(), QStringLiteral("TICKET"));

        // The bar's queue is not on this workstation: editing its name keeps it.
        flex->selectRow(1);
        EXPECT_EQ(device->currentIndex(), 0);
        qvtest::Click(form, QStringLiteral("cmdEdit"));
        name->setText(QStringLiteral("Bar counter"));
        qvtest::Click(form, QStringLiteral("cmdSave"));
        EXPECT_EQ(One("SELECT DeviceName FROM P_Printer WHERE id=2").toString(), QStringLiteral("BAR"));
        Exec("UPDATE P_Printer SET PrinterName='Bar' WHERE id=2");

        user.safeConfirmAnswers = {true};
        flex->selectRow(2);
        qvtest::Click(form, QStringLiteral("cmdDelete"));
        EXPECT_EQ(flex->rowCount(), 2);
        qvtest::Click(form, QStringLiteral("cmdClose"));
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(PrintingForms, EditingAPrinterRenamedElsewhereSinceItWasShownOverwritesNothing)
{
    qv::coreHooks().PrinterNames.Install([] { return QStringList{"HOT", "TICKET"}; });
    Exec("UPDATE P_Printer SET LastUpdated='2026-03-04 18:00:00' WHERE id=1");
    frmMntPrinter form;
    Show(form);
    auto* name = form.findChild<QLineEdit*>(QStringLiteral("txtPrinterName"));
    ASSERT_EQ(name->text(), QStringLiteral("Hot line"));
    // Another workstation renames the printer while this one still shows the old name.
    Exec("UPDATE P_Printer SET PrinterName='Grill', LastUpdated='2026-03-04 18:05:00' WHERE id=1");
    qvtest::Click(form, QStringLiteral("cmdEdit"));
    auto* device = form.findChild<QComboBox*>(QStringLiteral("cboPrinterDevice"));
    device->setCurrentIndex(2);
    Q_EMIT device->activated(2);
    qvtest::Click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(One("SELECT PrinterName FROM P_Printer WHERE id=1").toString(), QStringLiteral("Grill"));
    EXPECT_EQ(One("SELECT DeviceName FROM P_Printer WHERE id=1").toString(), QStringLiteral("HOT"));
    EXPECT_TRUE(Shown(96003));
    EXPECT_FALSE(Shown(3171));
    // The list and the fields show the printer as it is now.
    EXPECT_EQ(name->text(), QStringLiteral("Grill"));

    // The same for a printer further down the list: it stays the one shown.
    auto* flex = form.findChild<QTableWidget*>(QStringLiteral("flex"));
    flex->selectRow(1);
    ASSERT_EQ(name->text(), QStringLiteral("Bar"));
    Exec("UPDATE P_Printer SET PrinterName='Cocktail bar', LastUpdated='2026-03-04 18:06:00' WHERE id=2");
    qvtest::Click(form, QStringLiteral("cmdEdit"));
    name->setText(QStringLiteral("Bar and lounge"));
    qvtest::Click(form, QStringLiteral("cmdSave"));
    EXPECT_EQ(One("SELECT PrinterName FROM P_Printer WHERE id=2").toString(), QStringLiteral("Cocktail bar"));
    EXPECT_EQ(flex->currentRow(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Cocktail bar"));
}

TEST_F(PrintingForms, ThePrintersMenuCodesOpenTheirForms)
{
    printing_ui::RegisterScreens(qv::screens());
    EXPECT_TRUE(qv::screens().Has(QStringLiteral("PRINTFMT")));
    EXPECT_TRUE(qv::screens().Has(QStringLiteral("MNTPRINTER")));
    qvtest::DialogScript script;
    script.On<frmMntPrinter>([](frmMntPrinter& f) { qvtest::Click(f, QStringLiteral("cmdClose")); });
    script.On<frmPrintLayoutSetup>([](frmPrintLayoutSetup& f) { qvtest::Click(f, QStringLiteral("cmdCancel")); });
    EXPECT_TRUE(qv::screens().Open(QStringLiteral("MNTPRINTER")));
    EXPECT_TRUE(qv::screens().Open(QStringLiteral("PRINTFMT")));
    // The preview is the business rules' when the workstation asks for one.
    qv::printing::hooks().ShowPreview.Remove();
    printing_ui::RegisterScreens(qv::screens());
    SetPrintDevices(devices);
    qvtest::DialogScript preview;
    preview.On<frmPreviewPrintOut>([](frmPreviewPrintOut& f) { qvtest::Click(f, QStringLiteral("cmdPrint")); });
    qv::rules::hooks().PrintReceipt(1, true);
    EXPECT_EQ(Begun(), QStringList{"TICKET"});
}

// ---- PDF ----

TEST_F(PrintingForms, ThePrinterOutputWritesPdfFilesThatCarryChinese)
{
    const QString folder = dir.path() + QStringLiteral("/pdf");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto cups = std::make_shared<printing_ui::CupsPrintDevices>(folder, QStringList{"TICKET", "廚房 HOT", "BAR"});
    SetPrintDevices(cups);
    Exec("UPDATE P_Printer SET DeviceName='廚房 HOT' WHERE id=1");
    Exec("UPDATE P_Kitchen SET KitchenLangID=2 WHERE id=1"); // the kitchen reads the Chinese descriptions
    qv::g().gItemDescLang1 = false;                          // names in the second language: Chinese
    SetCheckPrintJob(1, 0, false, 0);
    const PrintResult r = GoPrint(Printer(), kOrderListAndKitchenTickets);
    ASSERT_TRUE(r.reachedPrinter);
    for (const QString& queue : {QStringLiteral("TICKET"), QStringLiteral("廚房 HOT"), QStringLiteral("BAR")}) {
        SCOPED_TRACE(queue.toStdString());
        QFile pdf(cups->PdfFileOf(queue));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        // The fixed-pitch font, with the Chinese font for the Han characters.
        EXPECT_TRUE(bytes.contains("LiberationMono"));
        if (queue != QLatin1String("BAR")) {
            EXPECT_TRUE(bytes.contains("CJK")) << "no Chinese font embedded";
        }
    }
}

TEST_F(PrintingForms, APainterOutputDrawsOnAPdfWriterWithTheWidthsOfCourierNew)
{
    const QString folder = dir.path() + QStringLiteral("/pdfwriter");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto pdf = std::make_shared<qv::printing::PdfPrintDevices>(folder, QStringList{"A4"});
    qv::printing::PrinterOutput out(pdf);
    out.SetFontSize(10);
    // Courier New, and so Liberation Mono, is 0.6 of its size wide a character.
    EXPECT_NEAR(out.TextWidth(QStringLiteral("0123456789")), 10 * 120, 12);
    out.Print(QStringLiteral("炒飯 Fried rice"), true);
    out.EndDoc();
    QFile file(pdf->FileOf(QStringLiteral("A4")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 1000);
}

// A text followed on the same line moves x on by its own width, whatever texts of other widths
// and lengths were drawn and measured before it on the same output.
TEST_F(PrintingForms, EachTextFollowedOnTheLineMovesOnByItsOwnWidth)
{
    const auto output = [] {
        auto o = std::make_unique<qv::printing::PreviewOutput>(std::make_unique<qv::printing::MeasureSurface>(11000, 15000));
        o->SetFontName(QStringLiteral("Times New Roman"));
        o->SetFontSize(12);
        return o;
    };
    auto shared = output();
    for (const char* text : {"WWWW", "iiii", "WWWW", "ii", "iiiiiiiiii", "WW", "W", "WWWWWWWWWWWW", "iiii"}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromLatin1(text);
        auto fresh = output();
        fresh->Print(t, false);
        for (int twice = 0; twice < 2; ++twice) {
            shared->SetCurrentX(100);
            shared->Print(t, false);
            EXPECT_DOUBLE_EQ(shared->CurrentX(), fresh->CurrentX() + 100);
        }
    }
}

// The measuring surface keeps each font it has measured: fonts taken in turn, and the Han
// faces of the other language, measure as a font built afresh does.
TEST_F(PrintingForms, MeasuringFontsInTurnGivesTheMetricsOfEachFont)
{
    qv::printing::MeasureSurface surface(11000, 15000);
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(static_cast<int>(1200 / 0.0254 + 0.5));
    device.setDotsPerMeterY(static_cast<int>(1200 / 0.0254 + 0.5));
    const double scale = device.logicalDpiX() / 1440.0;
    qv::printing::PrintFont body;
    body.size = 10;
    qv::printing::PrintFont title = body;
    title.name = QStringLiteral("Times New Roman");
    title.size = 16;
    title.bold = true;
    const QString text = QStringLiteral("Page : 12 炒飯");
    const long lang = qv::g().gLangIndex;
    for (long l : {0L, 2L}) {
        qv::g().gLangIndex = l;
        for (int round = 0; round < 2; ++round)
            for (const auto& f : {body, title, body}) {
                const QFontMetricsF fresh(qv::printing::MapFont(f), &device);
                EXPECT_DOUBLE_EQ(surface.TextWidth(f, text), fresh.horizontalAdvance(text) / scale);
                EXPECT_DOUBLE_EQ(surface.LineHeight(f), fresh.height() / scale);
            }
    }
    qv::g().gLangIndex = lang;
}

TEST_F(PrintingForms, APreviewPictureShowsWhatWasDrawn)
{
    printing_ui::PreviewPicture picture(4535);
    picture.resize(400, 300);
    auto& out = picture.Output();
    out.SetFontSize(12);
    out.Print(QStringLiteral("Hello 你好"), true);
    out.SetHeight(2000);
    picture.Refresh();
    const QImage shown = picture.Surface().Render();
    EXPECT_EQ(shown.height(), 2000 / 15);
    bool ink = false;
    for (int y = 0; y < 20 && !ink; ++y)
        for (int x = 0; x < 100 && !ink; ++x) ink = shown.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(ink);
}

// The painter's own drawing of a page, to hold the screen's picture of it against.
class PainterPage : public qv::printing::PainterSurface {
public:
    explicit PainterPage(QImage* image) : PainterSurface(image, nullptr, QString())
    {
        Painter().setRenderHint(QPainter::Antialiasing);
        Painter().setRenderHint(QPainter::TextAntialiasing);
    }
};

// A report page on the screen shows its texts as the painter draws them, whichever way each is
// drawn: fixed-pitch texts straight from their glyphs; Chinese, underlined and proportional ones
// by the painter. Each keeps its own colour, also after a text the painter drew.
TEST(RecordedPages, APageOnTheScreenShowsItsTextsAsThePainterDrawsThem)
{
    using qv::printing::PrintFont;
    qv::printing::PageRecorder pages(std::make_unique<qv::printing::MeasureSurface>(11 * 1440, 3 * 1440));
    PrintFont mono;
    mono.size = 10;
    PrintFont red = mono;
    red.foreColor = 0x0000FF; // BGR
    PrintFont underlined = mono;
    underlined.underline = true;
    PrintFont title;
    title.name = QStringLiteral("Times New Roman");
    title.size = 14;
    title.bold = true;
    PrintFont redUnderlined = underlined;
    redUnderlined.foreColor = red.foreColor;
    pages.DrawText(title, 720, 100, QStringLiteral("Golden Dragon"));
    pages.DrawText(mono, 720, 700, QStringLiteral("Cleaning          220.0   2025/12/27 05:23 pm"));
    pages.DrawText(mono, 720, 1000, QStringLiteral("炒飯 Fried rice"));
    pages.DrawText(red, 720, 1300, QStringLiteral("**** PRINTING CANCLED ****"));
    pages.DrawText(underlined, 720, 1600, QStringLiteral("Total"));
    pages.DrawText(redUnderlined, 720, 1900, QStringLiteral("Void"));
    pages.DrawText(mono, 720, 2200, QStringLiteral("Petty cash         40.0"));
    // From a fraction of a pixel, over another text, and past the edge of the paper.
    pages.DrawText(mono, 731, 2500, QStringLiteral("0123456789 Fraction"));
    pages.DrawText(red, 725, 2800, QStringLiteral("Overlap"));
    pages.DrawText(mono, 727, 2805, QStringLiteral("Overlap"));
    pages.DrawText(mono, 11 * 1440 - 300, 3100, QStringLiteral("Past the edge"));
    pages.End();

    const QImage shown = qv::printing::RenderRecordedPage(pages, 0);
    QImage painted(shown.size(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(shown.height(), 3 * 96);
    painted.setDotsPerMeterX(shown.dotsPerMeterX());
    painted.setDotsPerMeterY(shown.dotsPerMeterY());
    painted.fill(Qt::white);
    {
        PainterPage surface(&painted);
        ASSERT_TRUE(pages.Replay(0, surface));
        surface.End();
    }
    // Pixel for pixel: a glyph's ink is the painter's own, from the place the painter puts it.
    EXPECT_TRUE(shown == painted);
    // The ink of a band of the page (y in twips): its pixels, and those shown apart from painted.
    const double scale = 96.0 / 1440;
    const auto band = [&](int top, int bottom, auto&& wanted) {
        int ink = 0, apart = 0;
        for (int y = int(top * scale); y < int(bottom * scale) && y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor a = shown.pixelColor(x, y), b = painted.pixelColor(x, y);
                if (a != QColor(Qt::white)) ink += wanted(a) ? 1 : 0;
                const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                        std::abs(a.blue() - b.blue())});
                if (d > 96) ++apart;
            }
        return std::pair{ink, apart};
    };
    const auto any = [](const QColor&) { return true; };
    const auto reddish = [](const QColor& c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
    for (const auto& [top, bottom] :
         {std::pair{100, 500}, {700, 950}, {1000, 1250}, {1300, 1550}, {1600, 1850}, {1900, 2150}, {2200, 2450},
          {2500, 2750}, {2800, 3050}, {3100, 3350}}) {
        SCOPED_TRACE(top);
        const auto [ink, apart] = band(top, bottom, any);
        EXPECT_GT(ink, 50);
        EXPECT_LE(apart, ink / 50); // glyph for glyph where the painter put them
    }
    // Each in its own colour, whoever drew the text before.
    EXPECT_GT(band(1300, 1550, reddish).first, 50);
    EXPECT_EQ(band(1600, 1850, reddish).first, 0);
    EXPECT_GT(band(1900, 2150, reddish).first, 20);
    EXPECT_EQ(band(2200, 2450, reddish).first, 0);
}

// Rules on the screen are the painter's own lines, pixel for pixel: across and down, thinner
// and wider than a pixel, from fractions of a pixel, in colour, over text, past the paper's
// edges; drawn a second time (on the next page) from the ink kept of the first. Slanting lines
// and boxes are the painter's too.
TEST(RecordedPages, RulesOnTheScreenAreThePaintersLines)
{
    using qv::printing::PrintShape;
    struct Rule {
        const char* name;
        double x1, y1, x2, y2, pen; // twips
        long color;
        PrintShape::Kind kind = PrintShape::Kind::Line;
    };
    const Rule rules[] = {
        {"the footer's rule across the page", 0, 2950, 11 * 1440, 2950, 14.4, 0},
        {"a hairline", 720, 200, 9000, 200, 0, 0},
        {"from a fraction of a pixel", 731.3, 407.7, 8000.1, 407.7, 14.4, 0},
        {"a pixel and a half, red", 100, 611.1, 5000, 611.1, 22.5, 0x0000FF},
        {"a thick rule over text", 600, 760, 9000, 760, 60, 0},
        {"down the page", 5003.3, 100, 5003.3, 2800, 14.4, 0},
        {"right to left", 9000, 1500.5, 1000, 1500.5, 30, 0x00FF00},
        {"past the edges", -300, 1800, 12 * 1440, 1800, 14.4, 0},
        {"off the top", 300, -2, 3000, -2, 60, 0},
        {"slanting", 300, 2000, 4000, 2400, 14.4, 0},
        {"a box", 6000, 2000, 8000, 2400, 14.4, 0, PrintShape::Kind::Box},
    };
    qv::printing::PageRecorder pages(std::make_unique<qv::printing::MeasureSurface>(11 * 1440, 3 * 1440));
    qv::printing::PrintFont mono;
    mono.size = 10;
    for (int page = 0; page < 2; ++page) {
        pages.DrawText(mono, 720, 700, QStringLiteral("Cleaning          220.0   2025/12/27 05:23 pm"));
        for (const Rule& r : rules) {
            PrintShape s;
            s.kind = r.kind;
            s.x1 = r.x1;
            s.y1 = r.y1;
            s.x2 = r.x2;
            s.y2 = r.y2;
            s.penWidth = r.pen;
            s.lineColor = r.color;
            pages.DrawShape(s);
        }
        pages.NewPage();
    }
    pages.End();
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        const QImage shown = qv::printing::RenderRecordedPage(pages, page);
        QImage painted(shown.size(), QImage::Format_ARGB32_Premultiplied);
        painted.setDotsPerMeterX(shown.dotsPerMeterX());
        painted.setDotsPerMeterY(shown.dotsPerMeterY());
        painted.fill(Qt::white);
        {
            PainterPage surface(&painted);
            ASSERT_TRUE(pages.Replay(page, surface));
            surface.End();
        }
        // Where they differ, the first pixel apart and the rule it lies on.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != painted.pixel(x, y)) {
                    ADD_FAILURE() << "apart at " << x << "," << y << ": " << std::hex << shown.pixel(x, y) << " "
                                  << painted.pixel(x, y);
                    y = shown.height();
                    break;
                }
        // Every rule left its ink.
        const double scale = 96.0 / 1440;
        for (const Rule& r : rules) {
            SCOPED_TRACE(r.name);
            const int x = std::clamp(int((r.x1 + r.x2) / 2 * scale), 0, shown.width() - 1);
            // A box's ink is its outline.
            const int y = int((r.kind == PrintShape::Kind::Box ? r.y1 : (r.y1 + r.y2) / 2) * scale);
            if (y < 0) continue;
            bool ink = false;
            for (int dy = -2; dy <= 2 && !ink; ++dy)
                if (y + dy >= 0 && y + dy < shown.height()) ink = shown.pixelColor(x, y + dy) != QColor(Qt::white);
            EXPECT_TRUE(ink);
        }
    }
}

// The first page drawn ahead on a worker thread, while the pages after it are laid out, is the
// page drawn here: its fonts, Chinese text, rules and colours alike, also where some of it was
// drawn ahead before the page was done (a report's header while its rows are read). It is
// handed over once; a later look, or one at another resolution, draws the page again.
TEST(RecordedPages, TheFirstPageDrawnAheadIsThePageDrawnHere)
{
    using qv::printing::PageRecorder;
    using qv::printing::PrintFont;
    const auto record = [](PageRecorder& pages) {
        PrintFont mono;
        mono.size = 10;
        PrintFont title;
        title.name = QStringLiteral("Times New Roman");
        title.size = 16;
        title.bold = true;
        PrintFont red = mono;
        red.foreColor = 0x0000FF;
        qv::printing::PrintShape rule;
        rule.kind = qv::printing::PrintShape::Kind::Line;
        rule.x1 = 0;
        rule.x2 = 11 * 1440;
        rule.y1 = rule.y2 = 2950;
        rule.penWidth = 90;
        pages.DrawText(title, 720, 100, QStringLiteral("Golden Dragon"));
        pages.DrawAhead();
        pages.DrawText(mono, 720, 700, QStringLiteral("Cleaning          220.0   2025/12/27 05:23 pm"));
        // A text on the line of one drawn ahead, in its font, leaves out the y and font it shares.
        pages.DrawAhead();
        pages.DrawText(mono, 4000, 700, QStringLiteral("Sam"));
        pages.DrawText(mono, 720, 1000, QStringLiteral("炒飯 Fried rice"));
        pages.DrawText(red, 731, 1300, QStringLiteral("**** No Record found ****"));
        pages.DrawShape(rule);
        pages.DrawAhead();
        pages.DrawAhead(); // nothing more to draw
        pages.NewPage();
        pages.DrawAhead(); // the first page is done
        pages.DrawText(mono, 720, 700, QStringLiteral("Page two"));
        pages.End();
    };
    PageRecorder ahead(std::make_unique<qv::printing::MeasureSurface>(11 * 1440, 3 * 1440));
    ahead.PrerenderFirstPage(qv::printing::kPreviewDpi);
    record(ahead);
    PageRecorder here(std::make_unique<qv::printing::MeasureSurface>(11 * 1440, 3 * 1440));
    record(here);

    const QImage drawnHere = qv::printing::RenderRecordedPage(here, 0);
    ASSERT_EQ(drawnHere.height(), 3 * 96);
    const QImage first = ahead.TakeFirstPage(qv::printing::kPreviewDpi);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first == drawnHere);
    EXPECT_EQ(first.dotsPerMeterX(), drawnHere.dotsPerMeterX());
    EXPECT_TRUE(ahead.TakeFirstPage(qv::printing::kPreviewDpi).isNull()); // handed over once
    EXPECT_TRUE(qv::printing::RenderRecordedPage(ahead, 0) == drawnHere);
    EXPECT_TRUE(qv::printing::RenderRecordedPage(ahead, 1) == qv::printing::RenderRecordedPage(here, 1));

    {
        // A document dropped before its first page ends leaves the drawing thread free.
        PageRecorder dropped(std::make_unique<qv::printing::MeasureSurface>(11 * 1440, 3 * 1440));
        dropped.PrerenderFirstPage(qv::printing::kPreviewDpi);
    }
    PageRecorder other(std::make_unique<qv::printing::MeasureSurface>(11 * 1440, 3 * 1440));
    other.PrerenderFirstPage(qv::printing::kPreviewDpi);
    record(other);
    EXPECT_TRUE(qv::printing::RenderRecordedPage(other, 0, 72) == qv::printing::RenderRecordedPage(here, 0, 72));
    EXPECT_TRUE(qv::printing::RenderRecordedPage(other, 0) == drawnHere);
}

} // namespace

namespace {

// The picture's paper holds every line drawn on it: a line running past the print-out's width
// widens the paper, with the narrowest left margin on the right as well.
TEST(PreviewPaper, ThePaperWidensToHoldTheWidestLine)
{
    const qv::printing::PrintFont font;
    struct Case {
        const char* name;
        double x;      // where the line starts, twips
        int overhang;  // how far past the 3000-twip width the line is made to end: <0 inside
    };
    const Case cases[] = {
        {"nothing drawn", -1, 0},
        {"a line well inside", 200, -1000},
        {"a line past the edge", 200, 500},
        {"a line past the edge from the very left", 0, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qv::printing::PictureSurface paper(3000, 2000);
        if (c.x < 0) {
            EXPECT_EQ(paper.PaperWidth(), 3000);
            continue;
        }
        // A line as long as the case needs, in whole characters.
        QString text;
        while (c.x + paper.TextWidth(font, text) < 3000 + c.overhang && text.size() < 500) text += u'-';
        paper.DrawText(font, c.x, 100, text);
        const double right = c.x + paper.TextWidth(font, text);
        if (right <= 3000)
            EXPECT_EQ(paper.PaperWidth(), 3000);
        else
            EXPECT_DOUBLE_EQ(paper.PaperWidth(), right + c.x);
        EXPECT_EQ(paper.Render().width(), static_cast<int>(paper.PaperWidth() / 15 + 0.5));
    }
}

} // namespace
