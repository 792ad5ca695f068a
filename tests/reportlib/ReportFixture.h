#pragma once
// A restaurant's report library on the recording print system: the three databases built from
// db/, a report queue "RPT" of 8 x 11 inches, previews measured with the recording metrics so
// that the preview and the printer lay the pages out alike, and a small fixture report
// (number 1) over a list of its own.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "printing/PageRecorder.h"
#include "printing/RecordingOutput.h"
#include "reportlib/clsReport.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <csignal>
#include <sys/resource.h>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace reporttest {

using namespace qv::reportlib;
using qv::printing::PrintJournal;
using qv::printing::PrintRecord;
using qv::printing::RecordingDevices;

constexpr double kPaperW = 8 * 1440;
constexpr double kPaperH = 11 * 1440;

// A full disk for as long as it lives: the process may write no file beyond `bytes`, and a
// write that would fails (the signal such a write raises is ignored meanwhile).
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        saved_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        if (active_) setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, saved_handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Active() const { return active_; }

private:
    rlimit saved_{};
    void (*saved_handler_)(int) = nullptr;
    bool active_ = false;
};

// Every page of a recorded preview as the recording output's lines.
inline QStringList ReplayLines(const qv::printing::PageRecorder& pages)
{
    auto journal = std::make_shared<PrintJournal>();
    qv::printing::RecordingSurface surface(journal, QStringLiteral("RPT"), kPaperW, kPaperH);
    for (int p = 0; p < pages.PageCount(); ++p) {
        if (p > 0) surface.NewPage();
        EXPECT_TRUE(pages.Replay(p, surface));
    }
    return journal->Lines();
}

// Prints one line per row of tstReportRows: date, item, quantity, amount; a grand total.
class FixtureReport : public ReportFrame {
public:
    static inline int passes = 0;

protected:
    Layout GetLayout() const override
    {
        Layout l;
        l.query = QStringLiteral("tstReportRows");
        l.headline = QStringLiteral("Date        Item                 Qty     Amount\r\n"
                                    "----------  -------------------- ---  ---------");
        l.leftMargin = 0.5;
        l.headFontSize = 10;
        l.bodyFontSize = 10;
        return l;
    }
    void BeginPass() override
    {
        ++passes;
        total_ = 0;
    }
    void PrintRow(clsMultiPgPreview& e, const QStringList&, const std::vector<qv::Value>& row) override
    {
        e.pReportline(row[0].toString().left(10), 0.5, 10);
        e.pReportline(row[1].toString(), 1.5, 20);
        e.pReportline(row[2].toString(), 3.2, 3, true, 1);
        e.pReportline(QString::number(row[3].toDouble(), 'f', 2), 3.6, 9, false, 1);
        total_ += row[3].toDouble();
    }
    void EndRows(clsMultiPgPreview& e) override
    {
        e.pReportLF();
        e.pReportline(QStringLiteral("Total"), 1.5);
        e.pReportline(QString::number(total_, 'f', 2), 3.6, 9, false, 1);
    }

private:
    double total_ = 0;
};

class ReportTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        now = QDateTime(QDate(2026, 7, 17), QTime(8, 54));
        qv::clock::SetOverride(now);
        auto& s = qv::g();
        s.gCurrentTime = now;
        s.gSystemType = qv::enReservation;
        OpenDatabases();
        s.gDbFolder = dir.path() + u'/';
        devices = std::make_shared<RecordingDevices>(QStringList{"RPT", "TICKET"}, QStringLiteral("RPT"), kPaperW, kPaperH);
        ReportPrintDevices() = devices;
        ReportPreviewMetrics() = [](double w, double h) {
            return std::make_unique<qv::printing::RecordingSurface>(std::make_shared<PrintJournal>(), QString(), w, h);
        };
        hooks() = ReportHooks();
        ReportCreators().clear();
        FixtureReport::passes = 0;
        Exec("CREATE TABLE tstReportRows (CheckDate TEXT, ItemName TEXT, Qty INTEGER, Amount REAL)");
    }
    void TearDown() override
    {
        ReportCreators().clear();
        hooks() = ReportHooks();
        ReportPrintDevices().reset();
        ReportPreviewMetrics() = nullptr;
        qv::clock::SetOverride(std::nullopt);
        QvTest::TearDown();
    }
    static void Exec(const char* sql) { qv::g().gConn->Execute(QString::fromUtf8(sql)); }
    void AddRows(int n)
    {
        // One commit: a report long enough to be spooled has thousands of rows.
        qv::Transaction t(*qv::g().gConn);
        for (int i = 0; i < n; ++i)
            qv::g().gConn->Execute(QStringLiteral("INSERT INTO tstReportRows VALUES (?,?,?,?)"),
                                   {QStringLiteral("2026-07-%1 00:00:00").arg(1 + i % 28, 2, 10, QChar(u'0')),
                                    QStringLiteral("Item %1").arg(i), static_cast<long long>(i % 7 + 1), 10.5 + i});
        t.Commit();
    }
    static void RegisterFixture()
    {
        ReportCreators()[1] = [] { return std::make_unique<FixtureReport>(); };
    }
    RptSettings Settings(long loginGroup = 0, bool super = true) const
    {
        RptSettings s;
        s.CompanyName = QStringLiteral("Golden Dragon");
        s.LoginGroupId = loginGroup;
        s.SuperUser = super;
        s.SystemType = static_cast<int>(qv::g().gSystemType);
        s.PrinterDevice = QStringLiteral("RPT");
        return s;
    }

    QDateTime now;
    std::shared_ptr<RecordingDevices> devices;
};

} // namespace reporttest
