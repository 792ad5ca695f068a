// The output layer on the recording print system: text, line ends, tabs, pages and the
// documents of the printer output, one per queue.
#include "core/LangText.h"
#include "printing/RecordingOutput.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace qv::printing;
using Kind = PrintRecord::Kind;

class OutputTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        devices = std::make_shared<RecordingDevices>(QStringList{"TICKET", "HOT", "BAR"}, QStringLiteral("TICKET"), 4000, 1000);
        printer = std::make_unique<PrinterOutput>(devices);
    }
    std::vector<PrintRecord> Records(Kind kind) const
    {
        std::vector<PrintRecord> out;
        for (const auto& r : devices->journal->records)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    std::shared_ptr<RecordingDevices> devices;
    std::unique_ptr<PrinterOutput> printer;
};

TEST_F(OutputTest, TextGoesOnFromWhereItStoppedAndTabsStopEveryEightCharacters)
{
    printer->SetFontSize(10); // 120 twips a character, 230 a line
    printer->Print(QStringLiteral("ab\tc"), false);
    printer->Print(QStringLiteral("d\r\ne"), true);
    printer->Print(QStringLiteral("\tf"), true);
    const auto texts = devices->journal->Texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0].text, QStringLiteral("ab"));
    EXPECT_EQ(texts[0].x, 0);
    EXPECT_EQ(texts[1].text, QStringLiteral("c"));
    EXPECT_EQ(texts[1].x, 960); // the first stop after "ab"
    EXPECT_EQ(texts[2].text, QStringLiteral("d"));
    EXPECT_EQ(texts[2].x, 1080); // on the same line, after "c"
    // A CR LF starts the next line at the left edge.
    EXPECT_EQ(texts[3].text, QStringLiteral("e"));
    EXPECT_EQ(texts[3].x, 0);
    EXPECT_EQ(texts[3].y, 230);
    EXPECT_EQ(texts[4].text, QStringLiteral("f"));
    EXPECT_EQ(texts[4].x, 960);
    EXPECT_EQ(texts[4].y, 460);
    EXPECT_EQ(printer->CurrentX(), 0);
    EXPECT_EQ(printer->CurrentY(), 690);
    EXPECT_EQ(texts[0].font.name, QStringLiteral("Courier New"));
}

// x moves past a text by its width in the font it was drawn in, even when the font changes
// before the next text or before x is read.
TEST_F(OutputTest, TheNextTextFollowsInTheFontTheLastOneWasDrawnIn)
{
    printer->SetFontSize(10); // 120 twips a character
    printer->Print(QStringLiteral("abc"), false);
    printer->SetFontSize(20); // 240 twips a character
    printer->Print(QStringLiteral("d"), false);
    EXPECT_EQ(printer->CurrentX(), 360 + 240);
    printer->SetFontSize(10);
    printer->Print(QStringLiteral("ef"), false);
    printer->SetFontSize(30);
    EXPECT_EQ(printer->CurrentX(), 600 + 240);
    printer->SetCurrentX(100); // a position set outright is kept as set
    EXPECT_EQ(printer->CurrentX(), 100);
    const auto texts = devices->journal->Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].x, 360);
    EXPECT_EQ(texts[2].x, 600);
}

TEST_F(OutputTest, WideCharactersTakeTwoCells)
{
    printer->SetFontSize(10);
    EXPECT_EQ(printer->TextWidth(QStringLiteral("炒飯 A")), 6 * 120); // two wide, two narrow
}

TEST_F(OutputTest, EachQueueKeepsOneDocumentBegunWhenFirstDrawnUntilTheJobEnds)
{
    EXPECT_TRUE(printer->OpenDevices().isEmpty());
    EXPECT_TRUE(printer->SelectDevice(QStringLiteral("HOT")));
    EXPECT_TRUE(printer->OpenDevices().isEmpty()); // choosing draws nothing
    printer->Print(QStringLiteral("one"), true);
    EXPECT_TRUE(printer->SelectDevice(QStringLiteral("BAR")));
    printer->Print(QStringLiteral("two"), true);
    EXPECT_TRUE(printer->SelectDevice(QStringLiteral("HOT")));
    printer->NewPage();
    printer->Print(QStringLiteral("three"), true);
    EXPECT_EQ(printer->OpenDevices(), (QStringList{"HOT", "BAR"}));
    // A new page on the first queue went on its own document; the other stays on page 1.
    EXPECT_EQ(devices->journal->Find(QStringLiteral("three")).page, 2);
    EXPECT_EQ(devices->journal->Find(QStringLiteral("three")).y, 0);
    EXPECT_EQ(devices->journal->Find(QStringLiteral("two")).page, 1);
    printer->EndDoc();
    const auto ends = Records(Kind::End);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].device, QStringLiteral("HOT"));
    EXPECT_EQ(ends[1].device, QStringLiteral("BAR"));
    EXPECT_TRUE(printer->OpenDevices().isEmpty());
}

TEST_F(OutputTest, QueuesAreChosenByTheirExactName)
{
    printer->SelectDevice(QStringLiteral("HOT"));
    EXPECT_FALSE(printer->SelectDevice(QString()));
    EXPECT_FALSE(printer->SelectDevice(QStringLiteral("hot")));
    EXPECT_FALSE(printer->SelectDevice(QStringLiteral("GONE")));
    EXPECT_EQ(printer->CurrentDevice(), QStringLiteral("HOT"));
    printer->SelectDefault();
    printer->Print(QStringLiteral("x"), true);
    EXPECT_EQ(printer->OpenDevices(), QStringList{"TICKET"});
}

TEST_F(OutputTest, ANewPageBeforeAnythingIsDrawnEjectsNoBlankSheet)
{
    printer->NewPage();
    printer->Print(QStringLiteral("x"), true);
    printer->NewPage();
    printer->NewPage();
    EXPECT_EQ(Records(Kind::NewPage).size(), 1u);
}

TEST_F(OutputTest, ALineThatWouldRunOffThePageStartsTheNextPage)
{
    printer->SetFontSize(10); // 230 a line, pages of 1000 twips
    for (int i = 0; i < 5; ++i) printer->Print(QString::number(i), true);
    EXPECT_EQ(devices->journal->Find(QStringLiteral("3")).page, 1);
    EXPECT_EQ(devices->journal->Find(QStringLiteral("4")).page, 2);
    EXPECT_EQ(devices->journal->Find(QStringLiteral("4")).y, 0);
}

TEST_F(OutputTest, ALineMovedToTheNextPageKeepsItsPlaceOnTheLine)
{
    printer->SetFontSize(10); // 230 a line, pages of 1000 twips
    for (int i = 0; i < 4; ++i) printer->Print(QString::number(i), true);
    // A right-aligned amount, then an indented text on the same line, that no longer fit.
    printer->SetCurrentX(2500);
    printer->Print(QStringLiteral("12.0"), false);
    printer->SetCurrentX(200);
    printer->Print(QStringLiteral("Soup"), true);
    const PrintRecord amount = devices->journal->Find(QStringLiteral("12.0"));
    EXPECT_EQ(amount.page, 2);
    EXPECT_EQ(amount.x, 2500);
    EXPECT_EQ(amount.y, 0);
    const PrintRecord name = devices->journal->Find(QStringLiteral("Soup"));
    EXPECT_EQ(name.page, 2);
    EXPECT_EQ(name.x, 200);
    EXPECT_EQ(name.y, 0);
}

TEST_F(OutputTest, AQueueThatRefusesTheEndDropsTheOtherDocuments)
{
    devices->refuseEnd.insert(QStringLiteral("HOT"));
    printer->SelectDevice(QStringLiteral("HOT"));
    printer->Print(QStringLiteral("one"), true);
    printer->SelectDevice(QStringLiteral("BAR"));
    printer->Print(QStringLiteral("two"), true);
    EXPECT_THROW(printer->EndDoc(), PrintError);
    EXPECT_EQ(Records(Kind::End).size(), 0u);
    ASSERT_EQ(Records(Kind::Abort).size(), 2u);
    EXPECT_EQ(Records(Kind::Abort)[1].device, QStringLiteral("BAR"));
    EXPECT_TRUE(printer->OpenDevices().isEmpty());
}

TEST_F(OutputTest, WithoutAnyQueueTheFirstDrawingFailsWithNoPrinterInstalled)
{
    PrinterOutput none(std::make_shared<RecordingDevices>(QStringList{}));
    try {
        none.Print(QStringLiteral("x"), true);
        FAIL() << "drawing without a queue";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.message(), bas_common::GetLangText(96001));
    }
}

TEST_F(OutputTest, APreviewIsClearedAndGivenItsHeightAndHasNoPages)
{
    PreviewOutput preview(std::make_unique<RecordingSurface>(devices->journal, QStringLiteral("preview"), 4535, 100000));
    EXPECT_FALSE(preview.IsPrinter());
    preview.Print(QStringLiteral("x"), true);
    preview.NewPage();
    preview.EndDoc();
    preview.Cls();
    EXPECT_EQ(preview.CurrentY(), 0);
    preview.SetHeight(1234);
    EXPECT_EQ(preview.Height(), 1234);
    EXPECT_EQ(Records(Kind::NewPage).size(), 0u);
    EXPECT_EQ(Records(Kind::End).size(), 0u);
    EXPECT_EQ(Records(Kind::Clear).size(), 1u);
}

// Whether a text holds a control character, whatever its length and wherever the character
// sits, beside characters just above it and far beyond Latin-1.
TEST(PrintOutputText, ControlCharactersAreFoundAnywhere)
{
    const char16_t fillers[] = {u' ', u'a', 0x7F, 0x8000, 0xFFFF, 0x3000};
    const char16_t probes[] = {0x00, 0x0A, 0x0D, 0x1F, 0x20, 0x21, 0x8000, 0x801F, 0xFFFF};
    for (qsizetype n = 0; n <= 9; ++n)
        for (const char16_t filler : fillers)
            for (qsizetype at = 0; at <= n; ++at)
                for (const char16_t probe : probes) {
                    QString text(n, QChar(filler));
                    if (at < n) text[at] = QChar(probe);
                    const bool expected = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
                    EXPECT_EQ(qv::printing::HasControlChars(text), expected)
                        << "length " << n << ", filler " << int(filler) << ", " << int(probe) << " at " << at;
                }
}

} // namespace
