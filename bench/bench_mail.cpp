// Figures of the booking mail on the busy year: the notification list of a 31-day range (the
// statement and the rows the list shows), which must find its bookings through the date index,
// never by reading every booking; and the mail of one booking (one read, the eight tags filled).
#include "BenchTable.h"
#include "Lend.h"
#include "comms/MailTemplates.h"
#include "comms/SendMailLogic.h"
#include "core/AppState.h"
#include "core/Db.h"

namespace qvbench {

namespace {

struct Mail {
    std::unique_ptr<qv::IConnection> conn;
    long booking = 0;
    bool ready = false;
};

Mail& M()
{
    static Mail m;
    if (m.ready) return m;
    m.ready = true;
    m.conn = qv::OpenDatabase(BusyYearPath());
    const qv::Recordset rs = m.conn->Query(QStringLiteral("SELECT MAX(booking_id) FROM P_Reservation WHERE cust_id IS NOT NULL"
                                                          " AND COALESCE(nonmember_id,0)<>1"));
    m.booking = rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
    return m;
}

qv::comms::SendFilter Range31()
{
    qv::comms::SendFilter f;
    f.from = BusyYearToday().addDays(-15);
    f.to = BusyYearToday().addDays(15);
    return f;
}

void BM_NotificationList(benchmark::State& st)
{
    Lend lend(M().conn);
    const qv::comms::SendMailLogic logic(1);
    const auto [sql, params] = logic.SelectionSql(Range31());
    const qv::Recordset plan = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    for (const auto& row : plan.Rows()) {
        const QString step = row.back().toString();
        if (step.startsWith(QStringLiteral("SCAN r")) || step.startsWith(QStringLiteral("SCAN P_Reservation")))
            return st.SkipWithError(("the plan reads every booking: " + step.toStdString()).c_str());
    }
    size_t rows = 0;
    for (auto _ : st) {
        const auto list = logic.Select(Range31());
        if (!list) return st.SkipWithError("the list was not read");
        rows = list->size();
    }
    st.counters["rows"] = static_cast<double>(rows);
    if (rows == 0) st.SkipWithError("no booking in the range");
}
QV_FIGURE(BM_NotificationList, "notification list, 31 days", AtMost(100));

void BM_MailFill(benchmark::State& st)
{
    Lend lend(M().conn);
    QString body;
    for (const QString& tag : qv::comms::kTags) body += QStringLiteral("Dear guest, ") + tag + QStringLiteral(".\r\n");
    int length = 0;
    for (auto _ : st) {
        const auto booking = qv::comms::ReadBookingMail(M().booking);
        if (!booking) return st.SkipWithError("the booking was not read");
        length = static_cast<int>(qv::comms::FillTags(body, *booking).size());
    }
    st.counters["chars"] = length;
}
QV_FIGURE(BM_MailFill, "mail fill, one booking", AtMost(2));

} // namespace

} // namespace qvbench
