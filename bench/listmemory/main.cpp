// One list of the report library previewed in a process of its own (its pages recorded, no
// window), which then tells the most memory it held resident: what a workstation needs to list
// a range. Arguments: the main database, the report's number, the range's first and last
// business days (yyyy-mm-dd). Prints "<peak resident kB> <pages>"; exits 1 when the list did not run.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/Schema.h"
#include "core/VbFunctions.h"
#include "printing/PrintOutput.h"
#include "reportlib/ReportCriteria.h"
#include "reportlib/RptContext.h"
#include "reportlib/clsMultiPgPreview.h"
#include "reportlib/clsReport.h"
#include "reports/RegisterReports.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

// The process's peak resident set (VmHWM), in kB.
long PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pages are measured with the fonts, as a workstation's preview measures them.
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <database> <report> <from yyyy-mm-dd> <to yyyy-mm-dd>\n", argv[0]);
        return 2;
    }
    using namespace qv::reportlib;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int number = QByteArray(argv[2]).toInt();
    CriteriaInput in;
    in.fromDate = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
    in.toDate = QDate::fromString(QString::fromLatin1(argv[4]), Qt::ISODate);
    auto& s = qv::g();
    s.gConn = qv::OpenDatabase(path);
    s.gLangConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildLangDatabase(*s.gLangConn, QStringLiteral(QV_DB_SOURCE_DIR));
    qv::reports::RegisterReports();
    RptSettings settings;
    settings.CompanyName = QStringLiteral("Golden Dragon");
    settings.SuperUser = true;
    settings.SysDBName = path; // the run reads no system table: the main file stands in
    int pages = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) { pages = e.PageCount(); });
    RptContext ctx(settings, std::make_shared<qv::printing::NoPrintDevices>());
    // A list of one day (the card slips) takes the range on the same column, as the report
    // figures do.
    ReportFilter filter;
    if (CriteriaKindOf(number) == CriteriaKind::DateRange) {
        const CriteriaResult criteria = BuildCriteria(number, CriteriaKind::DateRange, in);
        if (!criteria.ok) return 2;
        filter = criteria.filter;
    } else {
        const auto dayStart = [](const QDate& d) { return qv::vb::ToDbText(QDateTime(d, QTime(0, 0), Qt::UTC)); };
        filter.Add(DateColumnOf(number) + QStringLiteral(" >= ?"), {dayStart(*in.fromDate)});
        filter.Add(DateColumnOf(number) + QStringLiteral(" < ?"), {dayStart(in.toDate->addDays(1))});
    }
    if (!ctx.Open() || !RunOneReport(ctx, number, QStringLiteral("Report"), filter, QString(), false) || pages < 1) return 1;
    ctx.Close();
    std::printf("%ld %d\n", PeakResidentKb(), pages);
    return 0;
}
