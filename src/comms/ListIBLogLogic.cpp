/*
 * Reads the sync log and the bookings of one download batch into rows of display text, and keeps
 * the log's retention days within their limits. Both readers run a query with bound values, walk
 * the recordset once and turn missing values and invalid dates into empty text. The batch number
 * of a log row is what selects its bookings. The retention days live in the shared application
 * state as text; they are read from there, and saving writes the stored setting first and then
 * that copy.
 */
#include "comms/ListIBLogLogic.h"

#include "comms/SyncLog.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"

#include <algorithm>

namespace qv::comms {

namespace {

const QString kModule = QStringLiteral("frmListIBLog");

QString When(const Value& v)
{
    if (v.isNothing()) return QString();
    const QDateTime t = v.toDateTime();
    return t.isValid() ? vb::Format(t, g().gDateFormat + QStringLiteral(" hh:mm am/pm")) : QString();
}

QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }

} // namespace

std::vector<ListIBLogLogic::LogRow> ListIBLogLogic::LogRows()
{
    std::vector<LogRow> out;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT LogDate, LogStatus, LogMessage, BatchNumber FROM Internet_log WHERE logType IN (?, ?) "
                       "ORDER BY Id DESC"),
        {kUploadLogType, kDownloadLogType}, kModule, QStringLiteral("Formload"));
    // A recordset that is not open gives an empty list, the same as a log without rows.
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext())
        out.push_back({When(rs[0]), Text(rs[1]), Text(rs[2]), static_cast<long>(rs[3].toInt())});
    return out;
}

QString ListIBLogLogic::BookingsSql()
{
    // A row whose handle_status is null is left out as well, because in SQL a comparison with null
    // is not true.
    return QStringLiteral("SELECT inet_download_date, booking_id, calendar_date, schedule_time, guest_name, MealPeriodDesc, "
                          "handle_status, ibook_status FROM qryResvCustPeriod "
                          "WHERE download_batch_number = ? AND handle_status <> 'DELETED' ORDER BY booking_id");
}

std::vector<ListIBLogLogic::Booking> ListIBLogLogic::Bookings(long batch)
{
    std::vector<Booking> out;
    Recordset rs = bas_common::OpenRecordset(BookingsSql(), {batch}, kModule, QStringLiteral("RunQuery"));
    // The three status texts are looked up once here, not again for each booking.
    const QString accepted = bas_common::GetLangText(450);
    const QString rejected = bas_common::GetLangText(451);
    const QString pending = bas_common::GetLangText(452);
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) {
        Booking b;
        b.downloaded = When(rs[0]);
        b.bookingId = static_cast<long>(rs[1].toInt());
        const QDateTime day = rs[2].toDateTime();
        b.date = day.isValid() ? vb::Format(day, g().gDateFormat) : QString();
        const QDateTime time = rs[3].toDateTime();
        b.time = time.isValid() ? vb::Format(time, QStringLiteral("hh:mm am/pm")) : QString();
        b.customer = Text(rs[4]);
        b.mealPeriod = Text(rs[5]);
        b.handleStatus = Text(rs[6]);
        const QString status = Text(rs[7]);
        b.ibookStatus = status == QLatin1String("A") ? accepted : status == QLatin1String("R") ? rejected : pending;
        out.push_back(b);
    }
    return out;
}

int ListIBLogLogic::StoredRetentionDays()
{
    bool ok = false;
    const int days = g().gApptUploadLogRetentionDays.trimmed().toInt(&ok);
    // Text that is not a number counts as 0 and so comes out as 1; a stored 500 comes out as 180.
    return std::clamp(ok ? days : 0, kMinDays, kMaxDays);
}

// At the limits a step changes nothing: 180 up stays 180, and 1 down stays 1.
int ListIBLogLogic::Step(int days, bool up) { return std::clamp(days + (up ? 1 : -1), kMinDays, kMaxDays); }

bool ListIBLogLogic::SaveRetentionDays(int days)
{
    if (days < kMinDays || days > kMaxDays) return false;
    QString type = QStringLiteral("SYS");
    QString name = QStringLiteral("APPT_UPLOAD_LOG_RETENTION_DAYS");
    bas_common::SaveSysInfo(type, name, QString::number(days));
    // StoredRetentionDays reads this copy, so without this line it would go on giving the old
    // number.
    g().gApptUploadLogRetentionDays = QString::number(days);
    return true;
}

} // namespace qv::comms
