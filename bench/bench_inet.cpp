// Figures of the internet reservation sync on a copy of the busy year with 2,000 web bookings
// added (the other figures keep reading the year unchanged): the booking download of a reply of
// 500 records, parsed and applied in its transaction; the change upload's selection and file,
// which must find the web bookings through their index and never read every booking; and the
// opening of the sync log with a hundred runs logged.
#include "BenchTable.h"
#include "Lend.h"
#include "comms/DownloadApplier.h"
#include "comms/DownloadReply.h"
#include "comms/ListIBLogLogic.h"
#include "comms/UploadFiles.h"
#include "comms/ui/frmListIBLog.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/DbMaintenance.h"

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>

namespace qvbench {

namespace {

constexpr int kWebBookings = 2000;
constexpr int kBatches = 100;               // of 20 bookings each, one upload run logged per batch
constexpr qint64 kFirstWeb = 500000;        // web numbers of the bookings already here
constexpr qint64 kFirstNewWeb = 900000;     // web numbers of the reply's new bookings
constexpr int kReplyNew = 450, kReplyCancelled = 50;

struct Inet {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    long serviceItem = 0;
    QByteArray reply;
    QString failure;
    bool ready = false;
};

QString DbDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

// The 2,000 web bookings, from ninety days back to sixty ahead: most set, some cancelled, some
// new and not yet handled, some deleted and not yet uploaded; one in five changed since its
// upload. 1,500 web guests, some with several bookings.
void AddWebBookings(qv::IConnection& c, Inet& in)
{
    qv::Transaction tx(c);
    const long first = static_cast<long>(c.Query(QStringLiteral("SELECT COALESCE(MAX(booking_id),0)+1 FROM P_Reservation"))[0].toInt());
    const long firstGuest = static_cast<long>(c.Query(QStringLiteral("SELECT COALESCE(MAX(id),0)+1 FROM P_NonMbrCustomer"))[0].toInt());
    for (int k = 0; k < 1500; ++k)
        c.Execute(QStringLiteral("INSERT INTO P_NonMbrCustomer (id, icust_id, cust_name, email) VALUES (?,?,?,?)"),
                  {firstGuest + k, 700000 + k, QStringLiteral("Web Guest %1").arg(k), QStringLiteral("guest%1@example.com").arg(k)});
    const char* const statuses[] = {"SET", "SET", "SET", "SET", "SET", "SET", "CANCEL", "CANCEL", "NEW", "DELETED"};
    const QDate today = BusyYearToday();
    for (int k = 0; k < kWebBookings; ++k) {
        const QString status = QString::fromLatin1(statuses[k % 10]);
        const int batch = 2 + k / (kWebBookings / kBatches);
        c.Execute(QStringLiteral("INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, service_item_id,"
                                 " reserveCustomerType, nonmember_id, handle_status, book_type, ibooking_id, ibook_status,"
                                 " isNewInetResv, ChangeUploaded, inet_download_date, download_batch_number, LastUpdated)"
                                 " VALUES (?,?,?,?,1,?,?,'I',?,'A',?,?,?,?,?)"),
                  {first + k, DbDay(today.addDays(-90 + k % 150)), QStringLiteral("1899-12-30 19:30:00"), in.serviceItem,
                   firstGuest + k % 1500, status, kFirstWeb + k, status == u"NEW" ? -1 : 0, k % 5 == 0 ? 0 : -1,
                   DbDay(today.addDays(-100 + batch)), batch, DbDay(today.addDays(-100 + batch))});
    }
    for (int b = 0; b < kBatches; ++b)
        c.Execute(QStringLiteral("INSERT INTO Internet_log (logType, LogDate, LogMessage, LogStatus, BatchNumber)"
                                 " VALUES ('ULRESV',?,'Upload completed',?,?)"),
                  {DbDay(BusyYearToday().addDays(-100 + b)), b % 7 ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL"), 2 + b});
    c.Execute(QStringLiteral("UPDATE sysinfo SET paravalue='-1' WHERE paratype='UPL' AND paraname='APPT_COPY_APPT'"));
    tx.Commit();
}

// The reply: 450 new web bookings, half of them by guests known here, and 50 cancellations of
// bookings already here.
QByteArray Reply(const QDate& today, long serviceItem)
{
    QStringList lines{QStringLiteral("<IBOOK>")};
    auto record = [&](qint64 web, int guest, const char* cancelled) {
        return QStringList{QString::number(web), QString(), today.addDays(1 + guest % 30).toString(QStringLiteral("yyyyMMdd")),
                           QStringLiteral("1930"), QString::number(serviceItem), QStringLiteral("2026-03-01 10:15:00"),
                           QStringLiteral("A"), QString(), QString::number(700000 + guest), QStringLiteral("Web Guest %1").arg(guest),
                           QStringLiteral("guest%1@example.com").arg(guest), QStringLiteral("Ms"), QStringLiteral("555 0100"),
                           QStringLiteral("I"), QStringLiteral("4"), QString::fromLatin1(cancelled), QStringLiteral("N"), QString()}
            .join(QString::fromLatin1(qv::comms::kFieldSeparator));
    };
    for (int k = 0; k < kReplyNew; ++k) lines << record(kFirstNewWeb + k, k % 2 ? k : 1500 + k, "N");
    for (int k = 0; k < kReplyCancelled; ++k) lines << record(kFirstWeb + 10 * k, k, "Y"); // set bookings
    lines << QStringLiteral("</IBOOK>");
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

Inet& I()
{
    static Inet in;
    if (in.ready) return in;
    in.ready = true;
    const QString path = in.dir.filePath(QStringLiteral("Quorvane134.mdb"));
    if (!qv::CopyDatabase(BusyYearPath(), path).ok) {
        in.failure = QStringLiteral("the copy of the busy year was not made");
        return in;
    }
    in.conn = qv::OpenDatabase(path);
    in.serviceItem = static_cast<long>(in.conn->Query(QStringLiteral("SELECT MIN(Service_Item_Id) FROM P_MealPeriodItem"))[0].toInt());
    AddWebBookings(*in.conn, in);
    in.reply = Reply(BusyYearToday(), in.serviceItem);
    return in;
}

// False, with the benchmark skipped, when the statement's plan reads every booking.
bool NoBookingScan(benchmark::State& st, const QString& sql, const qv::Params& params)
{
    const qv::Recordset plan = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    for (const auto& row : plan.Rows()) {
        const QString step = row.back().toString();
        if (step.startsWith(QStringLiteral("SCAN r")) || step.startsWith(QStringLiteral("SCAN P_Reservation"))) {
            st.SkipWithError(("the plan reads every booking: " + step.toStdString()).c_str());
            return false;
        }
    }
    return true;
}

// The reply's writes undone, so every pass applies the same reply to the same bookings.
void UndoReply(qv::IConnection& c)
{
    qv::Transaction tx(c);
    c.Execute(QStringLiteral("DELETE FROM P_Reservation WHERE ibooking_id>=?"), {kFirstNewWeb});
    c.Execute(QStringLiteral("DELETE FROM P_NonMbrCustomer WHERE icust_id>=?"), {700000 + 1500});
    c.Execute(QStringLiteral("UPDATE P_Reservation SET handle_status='SET' WHERE ibooking_id BETWEEN ? AND ? AND handle_status='CANCEL'"
                             " AND (ibooking_id-?)%10=0"),
              {kFirstWeb, kFirstWeb + 10 * (kReplyCancelled - 1), kFirstWeb});
    tx.Commit();
}

void BM_BookingDownload(benchmark::State& st)
{
    Inet& in = I();
    if (!in.failure.isEmpty()) return st.SkipWithError(in.failure.toStdString().c_str());
    Lend lend(in.conn);
    long batch = 1000;
    int applied = 0;
    for (auto _ : st) {
        st.PauseTiming();
        UndoReply(*qv::g().gConn);
        st.ResumeTiming();
        const qv::comms::DownloadReply reply = qv::comms::DownloadReply::Parse(in.reply);
        const qv::comms::ApplyResult r = qv::comms::DownloadApplier(++batch, QDateTime::currentDateTime()).Apply(reply);
        if (!r.ok) return st.SkipWithError(("the reply was not applied: " + r.failure.toStdString()).c_str());
        applied = r.newCount + r.cancelledCount;
    }
    st.counters["records"] = applied;
    if (applied != kReplyNew + kReplyCancelled) st.SkipWithError("not every record of the reply was applied");
}
QV_FIGURE(BM_BookingDownload, "booking download, 500 records", AtMost(200));

void BM_ChangeUpload(benchmark::State& st)
{
    Inet& in = I();
    if (!in.failure.isEmpty()) return st.SkipWithError(in.failure.toStdString().c_str());
    Lend lend(in.conn);
    const QDate zero(1899, 12, 30);
    const auto [changed, params] = qv::comms::ResvUploadSelectionSql(0, zero, zero);
    if (!NoBookingScan(st, changed, params) || !NoBookingScan(st, qv::comms::DeletedUploadSelectionSql(), {})) return;
    const QString path = in.dir.filePath(QString::fromLatin1(qv::comms::kResvUploadFile));
    size_t rows = 0;
    for (auto _ : st) {
        const qv::comms::ResvFile file = qv::comms::WriteResvUploadFile(path, 0, zero, zero);
        if (!file.ok) return st.SkipWithError("the file was not written");
        rows = file.reservations.size() + file.deleted.size();
    }
    st.counters["rows"] = static_cast<double>(rows);
    if (rows == 0) st.SkipWithError("no changed booking");
}
QV_FIGURE(BM_ChangeUpload, "change upload, selection and file", AtMost(50));

void BM_SyncLogOpen(benchmark::State& st)
{
    Inet& in = I();
    if (!in.failure.isEmpty()) return st.SkipWithError(in.failure.toStdString().c_str());
    Lend lend(in.conn);
    if (!NoBookingScan(st, qv::comms::ListIBLogLogic::BookingsSql(), {2L})) return;
    int rows = 0;
    for (auto _ : st) {
        frmListIBLog form;
        form.show(); // loads the log and the newest run's bookings
        QApplication::processEvents();
        rows = form.findChild<QTableWidget*>(QStringLiteral("hfxg"))->rowCount();
        form.hide();
    }
    st.counters["runs"] = rows;
    if (rows < kBatches) st.SkipWithError("the log does not list every run");
}
QV_FIGURE(BM_SyncLogOpen, "sync log open, 100 runs", AtMost(20));

} // namespace

} // namespace qvbench
