// The page engine on the recording print system: header, footer, the page-full rule at its
// boundary, report values cut, padded and aligned, wrapping, rules and boxes, the text
// utilities. The recording metrics: a character is 0.6 of the size wide (10 pt: 120 twips),
// a line 1.15 of it high (10 pt: 230 twips, 11 pt: 253).
#include "ReportFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace reporttest;

class Engine : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        engine = std::make_unique<clsMultiPgPreview>(devices, QStringLiteral("RPT"));
        engine->SetClock([this] { return QDateTime(QDate(2005, 7, 17), QTime(8, 54)); });
        engine->pStartDoc();
        engine->SetFontSize(10);
    }
    QStringList Lines() { return devices->journal->Lines(QStringLiteral("RPT")); }
    std::unique_ptr<clsMultiPgPreview> engine;
};

TEST_F(Engine, PaperOfTheQueue)
{
    EXPECT_DOUBLE_EQ(engine->GetPaperWidth(), 8);
    EXPECT_DOUBLE_EQ(engine->GetPaperHeight(), 11);
    EXPECT_EQ(engine->GetPage(), 1);
}

TEST_F(Engine, HeaderPrintsPageDateTitlesRangeAndHeadline)
{
    engine->pReportHeader(QStringLiteral("Golden Dragon"), QStringLiteral("Daily sales"), QStringLiteral("07/01/2005 - 07/15/2005"),
                          QStringLiteral("Item   Amount\r\n----   ------"), 1.0);
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Page : 1|Golden Dragon|Sun. Jul. 17, 2005 @ 8:54 AM"));
    EXPECT_EQ(lines[1], QStringLiteral("Daily sales"));
    EXPECT_EQ(lines[2], QStringLiteral("(07/01/2005 - 07/15/2005)"));
    EXPECT_EQ(lines[3], QStringLiteral("Item   Amount"));
    EXPECT_EQ(lines[4], QStringLiteral("----   ------"));
    const PrintRecord title = devices->journal->Find(QStringLiteral("Golden Dragon"));
    EXPECT_EQ(title.font.name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(title.font.bold);
    EXPECT_TRUE(title.font.italic);
    EXPECT_EQ(title.font.size, 16);
    EXPECT_DOUBLE_EQ(devices->journal->Find(QStringLiteral("Item   Amount")).x, 1440);
    // The report's own font is back after the header.
    EXPECT_EQ(engine->FontSize(), 10);
    EXPECT_EQ(engine->FontName(), QStringLiteral("Courier New"));
}

// A site without a business name still gets page, date, title, range and headline.
TEST_F(Engine, HeaderWithoutBusinessName)
{
    engine->pReportHeader(QString(), QStringLiteral("Daily sales"), QStringLiteral(" - "), QStringLiteral("Item"));
    const QStringList lines = Lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Page : 1|Sun. Jul. 17, 2005 @ 8:54 AM"));
    EXPECT_EQ(lines[1], QStringLiteral("Daily sales"));
    EXPECT_EQ(lines[2], QStringLiteral("Item")); // a range of " - " prints no line
}

TEST_F(Engine, EmptyHeaderOnANewEnginePrintsNothing)
{
    engine->pReportHeader();
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_DOUBLE_EQ(engine->CurrentY(), 0);
}

TEST_F(Engine, FooterAtTheBottomWithRule)
{
    engine->pFooter();
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("Printed: Sun. July 17, 2005 @ 8:54 AM|Pg. 1"));
    const PrintRecord text = devices->journal->Find(QStringLiteral("Pg. 1"));
    // Two 10-point lines above the bottom, below a rule and its gaps.
    EXPECT_NEAR(text.y, kPaperH - 2 * 230 + 2 * 0.03 * 1440, 0.01);
    EXPECT_NEAR(text.x + 5 * 120, kPaperW - 0.5 * 1440, 0.01);
    ASSERT_EQ(devices->journal->Count(PrintRecord::Kind::Shape), 1);
}

// The line end that brings the next line and two 10-point footer lines exactly to the bottom
// breaks the page; one twip above it does not.
TEST_F(Engine, PageFullRuleAtItsBoundary)
{
    engine->pReportHeader(QStringLiteral("T"));
    const double boundary = kPaperH - 230 - 2 * 230 - 230; // before the line end
    for (const double y : {boundary - 1, boundary}) {
        devices->journal->Clear();
        engine->SetCurrentY(y / 1440);
        engine->pReportLF();
        const int pages = devices->journal->Count(PrintRecord::Kind::NewPage);
        EXPECT_EQ(pages, y == boundary ? 1 : 0) << y;
    }
    // After the break the header is printed again on page 2.
    EXPECT_EQ(engine->GetPage(), 2);
    EXPECT_TRUE(Lines().contains(QStringLiteral("Page : 2|T|Sun. Jul. 17, 2005 @ 8:54 AM")));
}

TEST_F(Engine, ReportValuesCutPaddedAndAligned)
{
    struct Case {
        QVariant value;
        double max;
        int align;
        QString text;
        double x; // twips
    };
    const Case cases[] = {
        {QStringLiteral("12.50"), 10, 1, QStringLiteral("     12.50"), 720},
        {QStringLiteral("Twelve chars"), 5, 0, QStringLiteral("Twelv"), 720},
        {QStringLiteral("Short"), 10, 0, QStringLiteral("Short"), 720},
        // An amount wider than its field grows to the left and keeps every digit.
        {QStringLiteral("1234567.89"), 6, 1, QStringLiteral("1234567.89"), 720 - 4 * 120},
        {123, -1, 0, QStringLiteral("123"), 720},
    };
    for (const Case& c : cases) {
        devices->journal->Clear();
        engine->pReportline(c.value, 0.5, c.max, false, c.align);
        const auto texts = devices->journal->Texts();
        ASSERT_EQ(texts.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_DOUBLE_EQ(texts[0].x, c.x) << c.text.toStdString();
    }
}

TEST_F(Engine, NullValueStaysOrEndsTheLine)
{
    engine->SetCurrentX(2);
    const double y = engine->CurrentY();
    engine->pReportline(QVariant(), 1, -1, true);
    EXPECT_DOUBLE_EQ(engine->CurrentX(), 2);
    EXPECT_DOUBLE_EQ(engine->CurrentY(), y);
    engine->pReportline(QVariant(), 1, -1, false);
    EXPECT_NEAR(engine->CurrentY(), y + 230.0 / 1440, 1e-9);
    EXPECT_TRUE(devices->journal->Texts().empty());
}

// Lines laid out ahead (while a report's rows are read) and printed later print as their values
// would, page breaks, headers and footers included: values padded, cut, grown to the left or
// empty alike. A line that cannot be printed as laid out (a value with a tab or a line break, a
// font changed since) is refused and printed value by value instead; a printer takes none.
TEST_F(ReportTest, LinesLaidOutAheadPrintAsTheirValuesWould)
{
    struct Value {
        QString text;
        double left, width;
        int align;
    };
    const auto row = [](int i) {
        std::vector<Value> v = {
            {QStringLiteral("Cleaning %1").arg(i), 0.5, -1, 0},
            {QStringLiteral("%1.50").arg(i * 37), 2.5, 10, 1},
            {QStringLiteral("A description far too long for its column %1").arg(i), 3.6, 12, 0},
            {i % 4 == 0 ? QString() : QStringLiteral("Sam"), 5, 10, 0},
            {QStringLiteral("12345678901%1").arg(i), 6.9, 6, 1}, // wider than its field
        };
        if (i % 17 == 5) v[0].text = QStringLiteral("Tab\there");
        if (i % 23 == 7) v[3].text = QStringLiteral("Two\r\nlines");
        return v;
    };
    constexpr int kRows = 130; // some pages
    constexpr int kBoldFrom = 100;
    const auto engineOf = [](bool preview) {
        auto e = std::make_unique<clsMultiPgPreview>(nullptr, QString());
        e->SetSendToPrinter(!preview);
        e->SetPreviewMetrics([](double w, double h) {
            return std::make_unique<qv::printing::RecordingSurface>(std::make_shared<PrintJournal>(), QString(), w, h);
        });
        e->SetClock([] { return QDateTime(QDate(2005, 7, 17), QTime(8, 54)); });
        e->pStartDoc();
        e->SetFontSize(10);
        e->pReportHeader(QStringLiteral("Golden Dragon"), QStringLiteral("Pay-outs"), QString(),
                         QStringLiteral("Name\r\n----"));
        return e;
    };
    const auto journal = [](const clsMultiPgPreview& e) {
        auto j = std::make_shared<PrintJournal>();
        qv::printing::RecordingSurface surface(j, QStringLiteral("RPT"), kPaperW, kPaperH);
        for (int p = 0; p < e.PageCount(); ++p) {
            if (p > 0) surface.NewPage();
            EXPECT_TRUE(e.Pages()->Replay(p, surface));
        }
        QStringList drawn;
        for (const PrintRecord& r : j->Texts())
            drawn << QStringLiteral("%1 %2,%3 %4%5 %6")
                         .arg(r.page)
                         .arg(r.x)
                         .arg(r.y)
                         .arg(r.font.name)
                         .arg(r.font.bold ? QStringLiteral(" bold") : QString())
                         .arg(r.text);
        return drawn;
    };

    auto byValue = engineOf(true);
    for (int i = 0; i < kRows; ++i) {
        if (i == kBoldFrom) byValue->SetFontBold(true);
        for (const Value& v : row(i)) byValue->pReportline(v.text, v.left, v.width, true, v.align);
        byValue->pReportLF();
    }
    byValue->pEndDoc();

    auto ahead = engineOf(true);
    ASSERT_TRUE(ahead->CanDraftLines());
    std::vector<clsMultiPgPreview::DraftLine> lines(kRows);
    for (int i = 0; i < kRows; ++i)
        for (const Value& v : row(i)) ahead->pDraftValue(lines[static_cast<size_t>(i)], v.text, v.left, v.width, v.align);
    int drafted = 0;
    for (int i = 0; i < kRows; ++i) {
        SCOPED_TRACE(i);
        if (i == kBoldFrom) ahead->SetFontBold(true);
        const bool plain = i % 17 != 5 && i % 23 != 7 && i < kBoldFrom;
        const bool printed = ahead->pPrintDraft(lines[static_cast<size_t>(i)]);
        EXPECT_EQ(printed, plain);
        if (printed) {
            ++drafted;
            continue;
        }
        for (const Value& v : row(i)) ahead->pReportline(v.text, v.left, v.width, true, v.align);
        ahead->pReportLF();
    }
    ahead->pEndDoc();
    EXPECT_GT(drafted, 80);
    ASSERT_GE(byValue->PageCount(), 3);
    EXPECT_EQ(ahead->PageCount(), byValue->PageCount());
    EXPECT_EQ(journal(*ahead), journal(*byValue));

    // A line whose values were laid out between another's, or in the document before, is
    // printed value by value.
    auto more = engineOf(true);
    clsMultiPgPreview::DraftLine a, b, earlier;
    more->pDraftValue(earlier, QStringLiteral("Before"), 0.5);
    more->pStartDoc();
    more->pDraftValue(a, QStringLiteral("A1"), 0.5);
    more->pDraftValue(b, QStringLiteral("B1"), 0.5);
    more->pDraftValue(a, QStringLiteral("A2"), 2);
    EXPECT_FALSE(more->pPrintDraft(a));
    EXPECT_TRUE(more->pPrintDraft(b));
    EXPECT_FALSE(more->pPrintDraft(earlier));
    more->pEndDoc();

    // A printer lays out nothing ahead.
    auto printer = std::make_unique<clsMultiPgPreview>(devices, QStringLiteral("RPT"));
    printer->pStartDoc();
    EXPECT_FALSE(printer->CanDraftLines());
    clsMultiPgPreview::DraftLine line;
    printer->pDraftValue(line, QStringLiteral("Cleaning"), 0.5);
    EXPECT_FALSE(printer->pPrintDraft(line));
    printer->pEndDoc();
    EXPECT_TRUE(devices->journal->Texts().empty());
}

// A row whose last value is empty still ends its line with the page-full test: the next row
// starts on the new page whole, not with its first value over the footer and the rest overleaf.
TEST_F(Engine, RowEndingInAnEmptyValueBreaksThePageBeforeTheNextRow)
{
    engine->pReportHeader(QStringLiteral("T"));
    constexpr int kRows = 150; // three pages and more
    for (int i = 0; i < kRows; ++i) {
        engine->pReportline(QStringLiteral("A%1").arg(i), 0.5);
        engine->pReportline(QStringLiteral("B%1").arg(i), 2);
        engine->pReportline(i % 3 == 0 ? QStringLiteral("C%1").arg(i) : QString(), 4, -1, false);
    }
    ASSERT_GE(engine->GetPage(), 3);
    const QStringList lines = Lines();
    for (int i = 0; i < kRows; ++i) {
        const QString row = QStringLiteral("A%1|B%1").arg(i);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(row); }), 1) << i;
    }
    // No value of a row reaches the footer's rule.
    const double footerTop = kPaperH - 2 * 230;
    for (const PrintRecord& r : devices->journal->Texts())
        if (r.text.startsWith(u'A')) EXPECT_LE(r.y + 230, footerTop) << r.text.toStdString();
}

// The last line of a wrapped or centred text ends with the page-full test as every other line:
// the row printed after column headings starts on the new page whole.
TEST_F(Engine, RowAfterAWrappedTextStaysWhole)
{
    for (int member = 0; member < 3; ++member) {
        devices->journal->Clear();
        clsMultiPgPreview e(devices, QStringLiteral("RPT"));
        e.pStartDoc();
        e.SetFontSize(10);
        e.pReportHeader(QStringLiteral("T"));
        constexpr int kBlocks = 80; // three pages and more
        for (int i = 0; i < kBlocks; ++i) {
            const QString heading = QStringLiteral("Head %1\r\n-------").arg(i);
            if (member == 0) e.pMultiline(heading, 0.5);
            if (member == 1) e.pReportline2(heading, 0.5);
            if (member == 2) e.pCenterMultiline(heading, 0, -1, false);
            e.pReportline(QStringLiteral("A%1").arg(i), 0.5);
            e.pReportline(QStringLiteral("B%1").arg(i), 2, -1, false);
        }
        ASSERT_GE(e.GetPage(), 3) << member;
        const QStringList lines = Lines();
        for (int i = 0; i < kBlocks; ++i) EXPECT_TRUE(lines.contains(QStringLiteral("A%1|B%1").arg(i))) << member << " row " << i;
        e.pEndDoc();
    }
}

TEST_F(Engine, WrapsAtBlanksAndCutsLongWords)
{
    // "one two " is 8 characters: 960 twips; the column a little wider.
    engine->pMultiline(QStringLiteral("one two three"), 1, 1 + 970.0 / 1440);
    EXPECT_EQ(Lines(), (QStringList{"one two ", "three"}));
    devices->journal->Clear();
    engine->pMultiline(QStringLiteral("one two three"), 1, 1 + 970.0 / 1440, QStringLiteral("- "));
    EXPECT_EQ(Lines(), (QStringList{"one two ", "- three"}));
    devices->journal->Clear();
    // A word of 40 characters in 1 inch (12 characters): pieces one short of the overflow.
    engine->pMultiline(QString(40, u'x'), 1, 2);
    const QStringList pieces = Lines();
    ASSERT_GE(pieces.size(), 4);
    EXPECT_EQ(pieces[0].size(), 11);
    EXPECT_EQ(pieces.join(QString()).size(), 40);
    devices->journal->Clear();
    // A carriage return always starts a new line.
    engine->pMultiline(QStringLiteral("ab\r\ncd"), 1, 7);
    EXPECT_EQ(Lines(), (QStringList{"ab", "cd"}));
    devices->journal->Clear();
    // Lines that fit end at their return; one that does not wraps at its blank as any text.
    engine->pMultiline(QStringLiteral("ab\r\none two three\r\ncd\r\none two three"), 1, 1 + 970.0 / 1440);
    EXPECT_EQ(Lines(), (QStringList{"ab", "one two", "three", "cd", "one two", "three"}));
    // The same text again (as the column headings of every page) wraps alike; in another width,
    // indent or font size it wraps for that one.
    const QString text = QStringLiteral("one two three");
    struct Again {
        double right;
        const char* indent;
        int size;
        QStringList lines;
    };
    const Again again[] = {
        {1 + 970.0 / 1440, "", 10, {"one two ", "three"}},
        {1 + 970.0 / 1440, "", 10, {"one two ", "three"}},
        {1 + 1700.0 / 1440, "", 10, {"one two three"}},
        {1 + 970.0 / 1440, "- ", 10, {"one two ", "- three"}},
        {1 + 970.0 / 1440, "", 5, {"one two three"}},
        {1 + 970.0 / 1440, "", 10, {"one two ", "three"}},
    };
    for (const Again& a : again) {
        SCOPED_TRACE(a.right);
        devices->journal->Clear();
        engine->SetFontSize(a.size);
        engine->pMultiline(text, 1, a.right, QString::fromLatin1(a.indent));
        EXPECT_EQ(Lines(), a.lines);
    }
}

// A text of many lines wrapped over a page break prints each of its lines once, also where the
// page's header wraps a text of its own (a business name of two lines) at the break.
TEST_F(Engine, AWrappedTextGoesOnWhereTheNextPageHeaderWrapsItsOwn)
{
    engine->pReportHeader(QStringLiteral("Golden\r\nDragon"));
    QStringList lines;
    for (int i = 0; i < 200; ++i) lines << QStringLiteral("line %1").arg(i);
    engine->pMultiline(lines.join(QStringLiteral("\r\n")), 0.5, 7);
    ASSERT_GE(engine->GetPage(), 3);
    const QStringList printed = Lines();
    for (const QString& line : lines)
        EXPECT_EQ(printed.count(line), 1) << line.toStdString();
    EXPECT_EQ(printed.count(QStringLiteral("Dragon")), engine->GetPage());
}

// Wrapping a long text measures each character's line, not the whole rest of the text at every
// line: the work grows with the text's length, not with its square.
TEST_F(ReportTest, WrappingALongTextMeasuresInProportionToIt)
{
    class CountingSurface : public qv::printing::RecordingSurface {
    public:
        CountingSurface(qint64* measured, double w, double h)
            : RecordingSurface(std::make_shared<PrintJournal>(), QString(), w, h), measured_(measured)
        {}
        double TextWidth(const qv::printing::PrintFont& font, const QString& text) const override
        {
            *measured_ += text.size();
            return RecordingSurface::TextWidth(font, text);
        }

    private:
        qint64* measured_;
    };
    QString words;
    for (int i = 0; words.size() < 40000; ++i) words += QStringLiteral("word%1 ").arg(i);
    // Without a return the whole rest could be one line; before one, the paragraph up to it.
    for (const QString& text : {words, words + QStringLiteral("\r\nend")}) {
        qint64 measured = 0;
        clsMultiPgPreview e(devices, QStringLiteral("RPT"));
        e.SetSendToPrinter(false);
        e.SetPreviewMetrics([&](double w, double h) { return std::make_unique<CountingSurface>(&measured, w, h); });
        e.pStartDoc();
        e.SetFontSize(10);
        measured = 0;
        e.pMultiline(text, 0.5, 3.5); // 36 characters a line
        EXPECT_LT(measured, 100 * text.size()) << text.size();
        e.pEndDoc();
        // Every word is printed, in its order.
        QStringList printed;
        for (const QString& line : ReplayLines(*e.Pages()))
            if (line != QStringLiteral("--") && !line.contains(QStringLiteral("|Pg. ")))
                printed += line.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(printed.join(u' '), text.simplified());
    }
}

TEST_F(Engine, PrintHandsOverWideTextToTheWrapping)
{
    // 8 inches of paper hold 96 characters at 10 pt; a text ending exactly at the edge prints.
    engine->pPrint(QString(96, u'a'), 0);
    EXPECT_EQ(Lines().size(), 1);
    devices->journal->Clear();
    engine->pPrint(QString(97, u'a'), 0);
    EXPECT_EQ(Lines().size(), 2);
}

TEST_F(Engine, RightJustAndCenter)
{
    engine->pRightJust(QStringLiteral("abc"), -1, false);
    EXPECT_DOUBLE_EQ(devices->journal->Find(QStringLiteral("abc")).x, kPaperW - 360);
    engine->pRightTab(QStringLiteral("def"));
    EXPECT_DOUBLE_EQ(devices->journal->Find(QStringLiteral("def")).x, kPaperW - 360 - 144);
    engine->pCenter(QStringLiteral("mid"));
    EXPECT_DOUBLE_EQ(devices->journal->Find(QStringLiteral("mid")).x, (kPaperW - 360) / 2);
}

TEST_F(Engine, RulesBoxesAndCircles)
{
    engine->SetCurrentX(2);
    engine->pLine(2, 1); // a right end left of the start runs to the edge
    engine->pBox();
    engine->pCircle(4, 5, 1, 0xFF, -1, 0, 0.5);
    std::vector<qv::printing::PrintShape> shapes;
    for (const auto& r : devices->journal->records)
        if (r.kind == PrintRecord::Kind::Shape) shapes.push_back(r.shape);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, qv::printing::PrintShape::Kind::Line);
    EXPECT_DOUBLE_EQ(shapes[0].x1, 2 * 1440);
    EXPECT_DOUBLE_EQ(shapes[0].x2, kPaperW);
    EXPECT_EQ(shapes[1].kind, qv::printing::PrintShape::Kind::Box);
    EXPECT_DOUBLE_EQ(shapes[1].x2 - shapes[1].x1, kPaperW);
    EXPECT_DOUBLE_EQ(shapes[1].y2 - shapes[1].y1, 230);
    EXPECT_EQ(shapes[1].fillStyle, 1);
    EXPECT_EQ(shapes[2].kind, qv::printing::PrintShape::Kind::Ellipse);
    EXPECT_DOUBLE_EQ(shapes[2].y2 - shapes[2].y1, 1440); // half the height of its width
    EXPECT_EQ(shapes[2].fillStyle, 0);
    EXPECT_EQ(shapes[2].fillColor, 0xFF);
    // The circle leaves the position at its centre.
    EXPECT_DOUBLE_EQ(engine->CurrentX(), 4);
}

TEST_F(Engine, FontStylesColoursAndSymbolsReachTheOutput)
{
    engine->SetFontItalic(true);
    engine->SetFontUnderline(true);
    engine->SetFontStrikethru(true);
    engine->SetForeColor(0x0000FF);
    engine->SetBackColor(0x00FFFF);
    engine->pPrint(QStringLiteral("styled"), 1, false);
    const PrintRecord r = devices->journal->Find(QStringLiteral("styled"));
    EXPECT_TRUE(r.font.italic && r.font.underline && r.font.strikeout);
    EXPECT_EQ(r.font.foreColor, 0x0000FF);
    EXPECT_EQ(r.font.backColor, 0x00FFFF);
    engine->SetBackColor(-1);
    EXPECT_TRUE(engine->FontTransparent());
    engine->pBullet(1);
    EXPECT_EQ(devices->journal->Texts().back().text, QString(QChar(0x2022)) + QStringLiteral("  "));
    EXPECT_EQ(devices->journal->Texts().back().font.name, QStringLiteral("Symbol"));
    engine->pSpaces(2, 1, true);
    EXPECT_EQ(devices->journal->Texts().back().text, QString(QChar(0x2234)));
    EXPECT_EQ(engine->ForeColor(), 0x0000FF); // put back after the fill
}

TEST_F(Engine, TextUtilities)
{
    EXPECT_EQ(clsMultiPgPreview::GetRemoveCRLF(QStringLiteral("A\r\nB\nC")), QStringLiteral("A B C"));
    EXPECT_EQ(clsMultiPgPreview::GetRemoveCRLF(QStringLiteral("\n\nAB")), QStringLiteral("AB"));
    EXPECT_EQ(clsMultiPgPreview::GetFormalCase(QStringLiteral("mcdonald")), QStringLiteral("McDonald"));
    EXPECT_EQ(clsMultiPgPreview::GetFormalCase(QStringLiteral("john o'neil-smith")), QStringLiteral("John O'Neil-Smith"));
    EXPECT_EQ(clsMultiPgPreview::GetStripQuotes(QStringLiteral("\"")), QString());
    EXPECT_EQ(clsMultiPgPreview::GetStripQuotes(QStringLiteral("\"abc\"")), QStringLiteral("abc"));
}

TEST_F(Engine, PrinterEndLeavesPreviewMode)
{
    engine->pPrint(QStringLiteral("x"), 1, false);
    engine->pEndDoc();
    EXPECT_FALSE(engine->SendToPrinter());
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::End, QStringLiteral("RPT")), 1);
}

// Orientation, copies and colour reach the queue with the document; landscape turns the page.
TEST_F(ReportTest, DocumentOptionsReachTheQueue)
{
    clsMultiPgPreview e(devices, QStringLiteral("RPT"));
    e.SetOrientation(2);
    e.SetPrintCopies(3);
    e.SetColorMode(1);
    e.pStartDoc();
    EXPECT_DOUBLE_EQ(e.GetPaperWidth(), 11);
    const PrintRecord begin = devices->journal->records.front();
    EXPECT_EQ(begin.kind, PrintRecord::Kind::Begin);
    EXPECT_EQ(begin.options, (qv::printing::DocOptions{2, 3, 1}));
    e.Abandon();
}

// Without a queue a preview still has a page: A4 less 5 mm a side (Letter where inches rule).
TEST_F(ReportTest, PreviewWithoutPrinterHasAPage)
{
    clsMultiPgPreview e(std::make_shared<qv::printing::NoPrintDevices>());
    e.SetSendToPrinter(false);
    e.pStartDoc();
    EXPECT_GT(e.GetPaperWidth(), 7.5);
    EXPECT_GT(e.GetPaperHeight(), 10.4);
    clsMultiPgPreview p(std::make_shared<qv::printing::NoPrintDevices>());
    EXPECT_THROW(p.pStartDoc(), qv::printing::PrintError);
}

} // namespace

namespace {

using qv::printing::PrintFont;

// One drawing as text, every field at full precision, so two journals compare exactly.
QStringList Drawn(const PrintJournal& journal)
{
    QStringList out;
    const auto n = [](double v) { return QString::number(v, 'g', 17); };
    for (const PrintRecord& r : journal.records) {
        const PrintFont& f = r.font;
        const auto& s = r.shape;
        out << QStringList{QString::number(int(r.kind)), QString::number(r.page), n(r.x), n(r.y), n(r.width), n(r.height),
                           f.name, n(f.size), QString::number(f.bold + 2 * f.italic + 4 * f.underline + 8 * f.strikeout),
                           QString::number(f.foreColor), QString::number(f.backColor), r.text, QString::number(int(s.kind)),
                           n(s.x1), n(s.y1), n(s.x2), n(s.y2), QString::number(s.lineColor), QString::number(s.fillColor),
                           QString::number(s.fillStyle), n(s.penWidth)}
                   .join(u'|');
    }
    return out;
}

// Draws a long report's pages on `surface`: texts in Latin and Chinese, changing fonts and
// colours, rules, boxes and a picture.
void DrawPages(qv::printing::PrintSurface& surface, int pages)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int p = 0; p < pages; ++p) {
        if (p > 0) surface.NewPage();
        for (int i = 0; i < 120; ++i) {
            PrintFont f;
            f.name = i % 3 ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman");
            f.size = 9 + i % 4 + 0.5;
            f.bold = i % 2;
            f.italic = i % 5 == 0;
            f.underline = i % 7 == 0;
            f.strikeout = i % 11 == 0;
            f.foreColor = i * 4099;
            f.backColor = i % 13 ? -1 : 0x00FFFF;
            // Also texts whose first character beyond Latin-1 comes after 0 to 8 that are not.
            const QString text =
                i % 4 == 1   ? QStringLiteral("宮保雞丁 %1 頁 %2 ∴ •").arg(p).arg(i)
                : i % 4 == 3 ? QString(i % 9, u'\xff') + QChar(0x100 + i) + QStringLiteral(" tail %1").arg(p)
                             : QStringLiteral("Line %1 of page %2, é à ü and a longer tail to fill the page").arg(i).arg(p);
            surface.DrawText(f, 100.25 + i, 230.0 * i + 1.0 / 3, text);
        }
        surface.DrawShape({.kind = static_cast<qv::printing::PrintShape::Kind>(p % 3), .x1 = double(p), .y1 = 2.4,
                           .x2 = 11520.5, .y2 = 15000, .lineColor = 0xFF, .fillColor = 0xFF00, .fillStyle = p % 8,
                           .penWidth = 14.4});
        if (p % 25 == 2) surface.DrawPicture(picture, 10, 20, 300, 200);
    }
}

qint64 SpoolSize(const qv::printing::PageRecorder& pages)
{
    qint64 size = 0;
    for (const QFileInfo& f : QDir(pages.Folder()).entryInfoList(QDir::Files)) size += f.size();
    return size;
}

} // namespace

// A long report's pages come back exactly as drawn, those already written out to the spool and
// those still held alike; a page that does not exist is refused.
TEST(RecordedPages, ReplayAsDrawn)
{
    constexpr int kPages = 90; // more than one write of the spool holds
    auto direct = std::make_shared<PrintJournal>();
    {
        qv::printing::RecordingSurface surface(direct, QStringLiteral("RPT"), kPaperW, kPaperH);
        DrawPages(surface, kPages);
        surface.End();
    }
    qv::printing::PageRecorder pages(std::make_unique<qv::printing::RecordingSurface>(
        std::make_shared<PrintJournal>(), QStringLiteral("M"), kPaperW, kPaperH));
    ASSERT_TRUE(pages.IsValid());
    DrawPages(pages, kPages);
    const auto replayAll = [&] {
        auto journal = std::make_shared<PrintJournal>();
        qv::printing::RecordingSurface surface(journal, QStringLiteral("RPT"), kPaperW, kPaperH);
        for (int p = 0; p < pages.PageCount(); ++p) {
            if (p > 0) surface.NewPage();
            EXPECT_TRUE(pages.Replay(p, surface)) << p;
        }
        return Drawn(*journal);
    };
    QStringList expected = Drawn(*direct);
    expected.removeLast(); // the end of the document is not a drawing of a page
    // Before the end: the first pages are written out, the latest still held.
    ASSERT_EQ(pages.PageCount(), kPages - 1);
    const qint64 early = SpoolSize(pages);
    EXPECT_GT(early, 0);
    const QStringList before = replayAll();
    EXPECT_EQ(before, expected.mid(0, before.size()));
    pages.End();
    ASSERT_EQ(pages.PageCount(), kPages);
    EXPECT_FALSE(pages.Failed());
    EXPECT_GT(SpoolSize(pages), early);
    EXPECT_EQ(replayAll(), expected);

    // Pages replay in any order and as often as asked.
    auto again = std::make_shared<PrintJournal>();
    qv::printing::RecordingSurface surface(again, QStringLiteral("RPT"), kPaperW, kPaperH);
    ASSERT_TRUE(pages.Replay(kPages - 1, surface));
    ASSERT_TRUE(pages.Replay(0, surface));
    EXPECT_EQ(again->Texts().front().text, QStringLiteral("Line 0 of page 89, é à ü and a longer tail to fill the page"));
    EXPECT_FALSE(pages.Replay(kPages, surface));
    EXPECT_FALSE(pages.Replay(-1, surface));
}

// A short recording keeps its pages in memory and makes no folder; one that outgrows a write
// of the spool makes its private folder then, and removes it whole when it goes. Where that
// folder cannot be made, the pages of the chunk are lost and the run is told why; the pages
// held after it still replay.
TEST(RecordedPages, TheSpoolIsMadeWhenTheFirstChunkIsWritten)
{
    const struct {
        int pages;
        bool tempUsable;
        bool spooled;
    } cases[] = {{3, true, false}, {90, true, true}, {3, false, false}, {90, false, false}};
    const QByteArray tmp = qgetenv("TMPDIR");
    // A temporary folder that is a file: no folder can be made in it, whoever runs the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nowhere = dir.filePath(QStringLiteral("file"));
    {
        QFile file(nowhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, temp " << c.tempUsable);
        qputenv("TMPDIR", c.tempUsable ? tmp : nowhere.toLocal8Bit());
        QString folder;
        {
            qv::printing::PageRecorder pages(std::make_unique<qv::printing::RecordingSurface>(
                std::make_shared<PrintJournal>(), QStringLiteral("M"), kPaperW, kPaperH));
            DrawPages(pages, c.pages);
            pages.End();
            folder = pages.Folder();
            EXPECT_EQ(!folder.isEmpty(), c.spooled);
            EXPECT_EQ(pages.IsValid(), c.tempUsable || c.pages == 3);
            const bool lost = !c.tempUsable && c.pages == 90;
            EXPECT_EQ(pages.Failed(), lost);
            EXPECT_EQ(pages.Error().isEmpty(), !lost);
            if (c.spooled) {
                EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                             QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                          QFile::Permissions());
                EXPECT_GT(SpoolSize(pages), 0);
            }
            qv::printing::RecordingSurface surface(std::make_shared<PrintJournal>(), QStringLiteral("RPT"), kPaperW, kPaperH);
            EXPECT_EQ(pages.Replay(0, surface), !lost);
            EXPECT_TRUE(pages.Replay(c.pages - 1, surface));
        }
        if (c.spooled) {
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
    }
    if (tmp.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", tmp);
    }
}

// A disk that fills refuses the pages from the write that failed and says why; the pages written
// before it still replay, and nothing crashes.
TEST(RecordedPages, AFullDiskIsToldAndThePagesWrittenBeforeStay)
{
    constexpr int kPages = 300; // several writes of the spool
    qv::printing::PageRecorder pages(std::make_unique<qv::printing::RecordingSurface>(
        std::make_shared<PrintJournal>(), QStringLiteral("M"), kPaperW, kPaperH));
    ASSERT_TRUE(pages.IsValid());
    {
        FullDisk disk(3 << 19); // 1.5 MiB: the first write fits, the second does not
        ASSERT_TRUE(disk.Active());
        DrawPages(pages, kPages);
        pages.End();
    }
    EXPECT_TRUE(pages.Failed());
    EXPECT_FALSE(pages.Error().isEmpty());
    ASSERT_EQ(pages.PageCount(), kPages);
    auto journal = std::make_shared<PrintJournal>();
    qv::printing::RecordingSurface surface(journal, QStringLiteral("RPT"), kPaperW, kPaperH);
    // The pages kept are the ones before the failed write, and only those: from the first page
    // refused on, none replays.
    int kept = 0;
    while (kept < kPages && pages.Replay(kept, surface)) ++kept;
    EXPECT_GT(kept, 0);
    EXPECT_LT(kept, kPages);
    for (int p = kept; p < kPages; ++p) EXPECT_FALSE(pages.Replay(p, surface)) << p;
}
