// Report runs through the library: the factory, a fixture report previewed (pages recorded),
// printed again in whole from the preview (the same pages as the preview), left with Exit
// (nothing printed); printing pages of the preview as one job; the PDF; the failures.
#include "ReportFixture.h"
#include "printing/PageRecorder.h"
#include "reportlib/MultiPgPreviewLogic.h"
#include "reportlib/ShowReportLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace reporttest;

using Runs = ReportTest;
using qv::printing::RecordingSurface;

// Rows of the fixture report whose pages outgrow one write of the spool (about 60 bytes a row
// against a megabyte).
constexpr int kSpooledRows = 20000;

TEST_F(Runs, FactoryAnswersOnlyReportNumbersWithAClass)
{
    RegisterFixture();
    EXPECT_NE(CreateReportObject(1), nullptr);
    for (int n : {10, 19, -1, 40, 2}) EXPECT_EQ(CreateReportObject(n), nullptr) << n;
}

TEST_F(Runs, ANumberWithoutAClassIsNotAvailable)
{
    clsReport report;
    EXPECT_FALSE(report.PrintReport(39));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(9701));
}

TEST_F(Runs, PreviewThenExitPrintsNothing)
{
    RegisterFixture();
    AddRows(120);
    int previews = 0;
    QStringList previewLines;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
        ++previews;
        ASSERT_NE(e.Pages(), nullptr);
        EXPECT_GE(e.PageCount(), 3);
        previewLines = ReplayLines(*e.Pages());
        e.SetSendToPrinter(false); // Exit
    });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QStringLiteral("range"), false));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(FixtureReport::passes, 1);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::Begin), 0);
    EXPECT_EQ(ctx.gRptPreview, nullptr);
    EXPECT_TRUE(previewLines.contains(QStringLiteral("*** End of report ***")));
    EXPECT_TRUE(previewLines.contains(QStringLiteral("Fixture")));
    EXPECT_TRUE(previewLines.contains(QStringLiteral("(range)")));
    EXPECT_TRUE(user.shown.empty());
}

// Print All runs the report once more on the printer: the same pages as the preview.
TEST_F(Runs, PrintAllPassEqualsThePreview)
{
    RegisterFixture();
    AddRows(150);
    QStringList previewLines;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
        previewLines = ReplayLines(*e.Pages());
        MultiPgPreviewLogic logic(e);
        QString message;
        EXPECT_TRUE(logic.PrintAll(&message));
    });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
    EXPECT_EQ(FixtureReport::passes, 2);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::Begin, QStringLiteral("RPT")), 1);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::End, QStringLiteral("RPT")), 1);
    EXPECT_EQ(devices->journal->Lines(QStringLiteral("RPT")), previewLines);
    EXPECT_GE(devices->journal->Count(PrintRecord::Kind::NewPage, QStringLiteral("RPT")), 2); // three pages at least
}

// A report that ends its pass in another font than it began with (its totals in a large bold
// face) prints its copy from Print All in the preview's fonts and at the preview's places: the
// printed pass starts from the font the preview pass started from.
TEST_F(Runs, PrintAllStartsFromThePreviewsFont)
{
    class BoldTotal : public FixtureReport {
    protected:
        void EndRows(clsMultiPgPreview& e) override
        {
            FixtureReport::EndRows(e);
            e.SetFontBold(true);
            e.SetFontItalic(true);
            e.SetFontSize(14);
        }
    };
    ReportCreators()[1] = [] { return std::make_unique<BoldTotal>(); };
    AddRows(150);
    // Each text as drawn: where, in which font.
    const auto drawn = [](const PrintJournal& journal, const QString& device) {
        QStringList out;
        for (const PrintRecord& r : journal.Texts(device))
            out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                       .arg(r.page)
                       .arg(r.x, 0, 'g', 17)
                       .arg(r.y, 0, 'g', 17)
                       .arg(r.font.name)
                       .arg(r.font.size, 0, 'g', 17)
                       .arg(int(r.font.bold))
                       .arg(int(r.font.italic))
                       .arg(r.text);
        return out;
    };
    QStringList previewed;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
        auto journal = std::make_shared<PrintJournal>();
        RecordingSurface surface(journal, QStringLiteral("RPT"), kPaperW, kPaperH);
        for (int p = 0; p < e.PageCount(); ++p) {
            if (p > 0) surface.NewPage();
            ASSERT_TRUE(e.Pages()->Replay(p, surface));
        }
        previewed = drawn(*journal, QStringLiteral("RPT"));
        QString message;
        EXPECT_TRUE(MultiPgPreviewLogic(e).PrintAll(&message));
    });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
    EXPECT_EQ(FixtureReport::passes, 2);
    ASSERT_FALSE(previewed.isEmpty());
    EXPECT_EQ(drawn(*devices->journal, QStringLiteral("RPT")), previewed);
}

// A queue whose printer draws with narrower margins than the page its paper size gives (CUPS
// does so for a portrait document): the printed copy keeps the previewed page, so Print All
// breaks its pages where the preview did.
TEST_F(Runs, PrintAllKeepsThePreviewedPageOnAWiderPrintableArea)
{
    class WiderPrinter : public qv::printing::RecordingDevices {
    public:
        using RecordingDevices::RecordingDevices;
        QSizeF PrintableSize(const QString& device, int orientation) const override
        {
            const QSizeF s = RecordingDevices::PrintableSize(device, orientation);
            return s.isEmpty() ? s : s - QSizeF(180, 180); // an eighth of an inch less each way
        }
    };
    auto wider = std::make_shared<WiderPrinter>(QStringList{"RPT"}, QStringLiteral("RPT"), kPaperW, kPaperH);
    RegisterFixture();
    AddRows(150);
    QStringList previewLines;
    int previewPages = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
        previewLines = ReplayLines(*e.Pages());
        previewPages = e.PageCount();
        QString message;
        EXPECT_TRUE(MultiPgPreviewLogic(e).PrintAll(&message));
    });
    RptContext ctx(Settings(), wider);
    ASSERT_TRUE(ctx.Open());
    EXPECT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
    EXPECT_EQ(FixtureReport::passes, 2);
    ASSERT_GE(previewPages, 3);
    EXPECT_EQ(wider->journal->Count(PrintRecord::Kind::NewPage, QStringLiteral("RPT")), previewPages - 1);
    EXPECT_EQ(wider->journal->Lines(QStringLiteral("RPT")), previewLines);
}

// The filter's values are bound: the rows of one day only, whatever the text of the values.
TEST_F(Runs, FilterValuesAreBound)
{
    RegisterFixture();
    AddRows(40);
    QStringList lines;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) { lines = ReplayLines(*e.Pages()); });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    CriteriaInput in;
    in.fromDate = QDate(2026, 7, 2);
    in.toDate = QDate(2026, 7, 2);
    const CriteriaResult c = BuildCriteria(1, CriteriaKind::DateRange, in);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), c.filter, c.range, false));
    int items = 0;
    for (const QString& l : lines)
        if (l.startsWith(QStringLiteral("2026-07-02|Item "))) ++items;
    EXPECT_EQ(items, 2); // rows 1 and 29 fall on the 2nd
    EXPECT_TRUE(lines.contains(QStringLiteral("(2026/07/02 - 2026/07/02)")));
}

TEST_F(Runs, StraightToThePrinterWithoutPreview)
{
    RegisterFixture();
    AddRows(5);
    int previews = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview&) { ++previews; });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), true));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(FixtureReport::passes, 1);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::End, QStringLiteral("RPT")), 1);
}

// A database file that is open already is read through that connection, whichever of the three
// it stands for: one the program has open (the main file named as the system database, by
// another spelling of its path) or one this request opened a line before.
TEST_F(Runs, AFileOpenAlreadyIsReadThroughItsConnection)
{
    const QString mainFile = CreateMainDbFile();
    auto& s = qv::g();
    s.gConn = qv::OpenDatabase(mainFile);
    RptSettings st = Settings();
    st.SysDBName = dir.path() + QStringLiteral("/./Quorvane134.mdb");
    RptContext program(st, devices);
    ASSERT_TRUE(program.Open());
    EXPECT_EQ(&program.Sys(), s.gConn.get());
    EXPECT_EQ(&program.Main(), s.gConn.get());
    EXPECT_EQ(&program.Lang(), s.gLangConn.get());

    const QString other = CreateMainDbFile(QStringLiteral("Other.mdb"));
    st.SysDBName = other;
    st.DBName = other;
    RptContext own(st, devices);
    ASSERT_TRUE(own.Open());
    EXPECT_EQ(&own.Main(), &own.Sys());
    EXPECT_EQ(own.Main().Path(), other);
    // The request's own connection goes with it; the program's stays open.
    own.Close();
    program.Close();
    EXPECT_TRUE(s.gConn->IsOpen());
}

// A failed statement is told once; the engine and the connections of the run are released.
TEST_F(Runs, AFailedRunIsToldOnceAndReleasesEverything)
{
    RegisterFixture();
    Exec("DROP TABLE tstReportRows");
    RptContext ctx(Settings(), devices);
    EXPECT_FALSE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("tstReportRows"))) << user.shown[0].message.toStdString();
    EXPECT_EQ(ctx.gRptPreview, nullptr);
    EXPECT_FALSE(ctx.IsOpen());
}

// A disk that fills while the pages are written stops the run: told once with the reason, no
// preview of missing pages, everything released.
TEST_F(Runs, AFullDiskStopsTheRunAndIsToldOnce)
{
    RegisterFixture();
    // More pages than one write of the page spool holds.
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000)"
         " INSERT INTO tstReportRows SELECT '2026-07-01 00:00:00', 'Item ' || i, i % 7 + 1, 10.5 + i FROM n");
    int previews = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview&) { ++previews; });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open()); // the databases are only read from here on
    {
        FullDisk disk(64 * 1024);
        ASSERT_TRUE(disk.Active());
        EXPECT_FALSE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
    }
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(user.shown.size(), 1u);
    const QString told = user.shown[0].message, text = bas_common::GetLangText(61000);
    EXPECT_TRUE(told.startsWith(text.left(text.indexOf(u'%')))) << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("%s1"))) << told.toStdString(); // the reason is in it
    EXPECT_EQ(ctx.gRptPreview, nullptr);
}

TEST_F(Runs, NoQueueSaysNoPrinter)
{
    RegisterFixture();
    ReportPrintDevices() = std::make_shared<qv::printing::NoPrintDevices>();
    clsReport report;
    report.SetSuperUser(true);
    report.SetPrinterDevice(QStringLiteral("RPT"));
    RptContext ctx(Settings(), ReportPrintDevices());
    ASSERT_TRUE(ctx.Open());
    EXPECT_FALSE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), true));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(96001));
}

// PrintReport checks the report right of the login group, as the picker does.
TEST_F(Runs, PrintReportChecksTheRight)
{
    RegisterFixture();
    int previews = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview&) { ++previews; });
    clsReport report;
    report.SetLoginGroupId(0);
    EXPECT_FALSE(report.PrintReport(1));
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(50023));
    clsReport super;
    super.SetSuperUser(true);
    EXPECT_TRUE(super.PrintReport(1));
    EXPECT_EQ(previews, 1);
    clsReport server;
    server.SetSQLSvrDB(true);
    EXPECT_FALSE(server.PrintReport(1));
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(9701));
}

// A report's pages are held in memory while they fit in one write of the spool; a longer one
// spools them to one owner-only file of a private folder, removed whole when the run ends.
TEST_F(Runs, PagesAreHeldOrSpooledToAPrivateFolderRemovedAtTheEnd)
{
    constexpr auto kPrivate =
        QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther;
    const struct {
        int rows;
        bool spooled;
    } cases[] = {{60, false}, {kSpooledRows, true}};
    RegisterFixture();
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        AddRows(c.rows - added);
        added = c.rows;
        QString folder;
        int pages = 0, replayed = 0;
        hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
            pages = e.PageCount();
            folder = e.Pages()->Folder();
            EXPECT_FALSE(e.Pages()->Failed());
            RecordingSurface surface(std::make_shared<PrintJournal>(), QStringLiteral("RPT"), kPaperW, kPaperH);
            for (int p = 0; p < pages; ++p) replayed += e.Pages()->Replay(p, surface) ? 1 : 0;
            if (!c.spooled) return;
            const QFileInfo info(folder);
            EXPECT_TRUE(info.isDir());
            EXPECT_EQ(info.permissions() & kPrivate, QFile::Permissions());
            const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
            ASSERT_EQ(files.size(), 1);
            EXPECT_GT(files[0].size(), 0);
            EXPECT_EQ(files[0].permissions() & kPrivate, QFile::Permissions());
        });
        RptContext ctx(Settings(), devices);
        ASSERT_TRUE(ctx.Open());
        ASSERT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
        EXPECT_GE(pages, 2);
        EXPECT_EQ(replayed, pages);
        EXPECT_EQ(folder.isEmpty(), !c.spooled);
        if (c.spooled) {
            EXPECT_FALSE(QFileInfo::exists(folder));
        }
    }
}

// A page that cannot be read back (its spool cut short behind the recorder's back) stops the
// job with a message: no blank page comes out.
TEST_F(Runs, AnUnreadablePageStopsThePrintJob)
{
    RegisterFixture();
    AddRows(kSpooledRows);
    bool ok = true;
    QString message;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
        const QFileInfoList files = QDir(e.Pages()->Folder()).entryInfoList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile spool(files[0].filePath());
        ASSERT_TRUE(spool.resize(0));
        ok = MultiPgPreviewLogic(e).PrintPages(1, 1, &message);
    });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    ASSERT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(message.contains(bas_common::FillPercentMarks(bas_common::GetLangText(61001), {QStringLiteral("1")})))
        << message.toStdString();
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::End, QStringLiteral("RPT")), 0);
}

// Printing pages of the preview: one job, each page replayed; no queue: 96001; a refusing
// queue: its reason.
TEST_F(Runs, PrintPagesIsOneJob)
{
    RegisterFixture();
    AddRows(150);
    bool ok = false;
    QString refused;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
        MultiPgPreviewLogic logic(e);
        QString message;
        ok = logic.PrintPages(2, 3, &message);
        devices->refuseEnd.insert(QStringLiteral("RPT"));
        logic.PrintPages(1, 1, &refused);
    });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    ASSERT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
    EXPECT_TRUE(ok);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::Begin, QStringLiteral("RPT")), 2);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::NewPage, QStringLiteral("RPT")), 1);
    EXPECT_TRUE(devices->journal->Lines(QStringLiteral("RPT")).contains(QStringLiteral("Page : 2|Golden Dragon|Fri. Jul. 17, 2026 @ 8:54 AM")));
    EXPECT_TRUE(refused.contains(QStringLiteral("RPT")));
    EXPECT_TRUE(refused.contains(QStringLiteral("refused")));
}

TEST_F(Runs, GoToAndRangeFields)
{
    RegisterFixture();
    AddRows(300);
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
        MultiPgPreviewLogic logic(e);
        const int last = logic.PageNumber();
        ASSERT_GE(last, 4);
        struct Go {
            const char* answer;
            bool moved;
            int page;
        };
        const Go cases[] = {{"0", false, 0}, {"", false, 0}, {"abc", false, 0}, {"99", true, last},
                            {"-3", true, 0}, {"2.5", true, 2},  {"1.5", true, 0},  {"3", true, 2}};
        for (const Go& c : cases) {
            logic.First();
            EXPECT_EQ(logic.GoTo(QString::fromLatin1(c.answer)), c.moved) << c.answer;
            EXPECT_EQ(logic.CurrentPage(), c.page) << c.answer;
        }
        const QString lastText = QString::number(last + 1);
        EXPECT_EQ(logic.FixFrom(QStringLiteral("0"), lastText), QStringLiteral("1"));
        EXPECT_EQ(logic.FixFrom(QString(), lastText), QStringLiteral("1"));
        EXPECT_EQ(logic.FixFrom(QStringLiteral("4"), QStringLiteral("3")), QStringLiteral("3"));
        EXPECT_EQ(logic.FixTo(QStringLiteral("1"), QStringLiteral("99")), lastText);
        EXPECT_EQ(logic.FixTo(QStringLiteral("3"), QStringLiteral("2")), QStringLiteral("3"));
        EXPECT_FALSE(MultiPgPreviewLogic::AcceptKey(u'-'));
        EXPECT_FALSE(MultiPgPreviewLogic::AcceptKey(u'.'));
        EXPECT_FALSE(MultiPgPreviewLogic::AcceptKey(u'a'));
        EXPECT_TRUE(MultiPgPreviewLogic::AcceptKey(QChar(8)));
        EXPECT_TRUE(MultiPgPreviewLogic::AcceptKey(u'7'));
        logic.Last();
        logic.Next();
        EXPECT_EQ(logic.CurrentPage(), last);
        logic.First();
        logic.Previous();
        EXPECT_EQ(logic.CurrentPage(), 0);
    });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    ASSERT_TRUE(RunOneReport(ctx, 1, QStringLiteral("Fixture"), ReportFilter(), QString(), false));
}

// The rows reach the report one at a time, and a reader can stop early.
TEST_F(Runs, RowsAreReadForwardOnly)
{
    AddRows(10);
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    int seen = 0;
    QString error;
    EXPECT_TRUE(ctx.OpenRptRecordset(QStringLiteral("SELECT * FROM tstReportRows WHERE Qty > ?"), {0LL},
                                     [&](const QStringList& names, const std::vector<qv::Value>& row) {
                                         EXPECT_EQ(names.first(), QStringLiteral("CheckDate"));
                                         EXPECT_EQ(row.size(), 4u);
                                         return ++seen < 3;
                                     },
                                     &error));
    EXPECT_EQ(seen, 3);
    EXPECT_FALSE(ctx.OpenRptRecordset(QStringLiteral("SELECT * FROM nothere"), {}, [](auto&, auto&) { return true; }, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
