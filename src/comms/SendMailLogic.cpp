/*
 * Chooses the bookings to mail, prepares their mails, sends them and marks the ones that went out.
 * Select lists the bookings, Prepare turns their ids into mails while the database is at hand, Run
 * sends those over one connection, and Stamp then writes the send date. Run itself does not stamp:
 * it reports each acceptance through an event, and the caller is left to call Stamp. The
 * sendMailType given at construction decides the stamp column, the statuses selected and the
 * template used, so one object should serve a run from start to end.
 */
#include "comms/SendMailLogic.h"

#include "core/LangText.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "rules/CustomerDisplay.h"

namespace qv::comms {

namespace {

const QString kModule = QStringLiteral("frmSendMail");

QString DayText(const QDate& d) { return ToDbDateTime(QDateTime(d, QTime(0, 0))); }

} // namespace

QString SendMailLogic::StampColumn() const
{
    return Notification() ? QStringLiteral("last_notification_send_date") : QStringLiteral("last_reminder_send_date");
}

std::pair<QString, Params> SendMailLogic::SelectionSql(const SendFilter& f) const
{
    // Picks the column from the guest's own table: guest("email") reads n.email for customer type
    // 1 and m.email otherwise.
    auto guest = [](const char* col) {
        return QStringLiteral("CASE WHEN r.reserveCustomerType = 1 THEN n.%1 ELSE m.%1 END").arg(QString::fromLatin1(col));
    };
    // Select reads these columns by position, so their order must match rs[0] to rs[11]. The email
    // expression appears twice because WHERE cannot use the alias; COALESCE makes a Null address
    // count as empty, which leaves the booking out. The stamp column goes in as text, as a column
    // name cannot be bound.
    QString sql = QStringLiteral("SELECT r.booking_id, r.%1 AS stamp, r.calendar_date, r.schedule_time, %2 AS title, %3 AS cust_name,"
                                 " %4 AS cust_lastname, %5 AS email, r.email_cc, q.category_name, q.service_item AS service,"
                                 " r.handle_status AS MailType"
                                 " FROM P_Reservation r"
                                 " LEFT JOIN P_Customer m ON m.cust_id = r.cust_id"
                                 " LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id"
                                 " JOIN qryMealPeriod q ON q.service_item_id = r.service_item_id"
                                 " WHERE COALESCE(%5, '') <> '' AND COALESCE(r.nonmember_id, 0) <> 1")
                      .arg(StampColumn(), guest("title"), guest("cust_name"), guest("cust_lastname"), guest("email"));
    Params p;
    // Each condition appends its value in the same step, so the values stay in the order of the
    // question marks. With a booking id the status and dates are not tested, but the address and
    // anonymous-guest conditions above still hold.
    if (f.bookingId != 0) {
        sql += QStringLiteral(" AND r.booking_id = ?");
        p.emplace_back(f.bookingId);
    } else {
        if (f.custId > 0) {
            sql += f.isMember ? QStringLiteral(" AND r.cust_id = ?") : QStringLiteral(" AND r.nonmember_id = ?");
            p.emplace_back(f.custId);
        }
        if (f.serviceItemId != 0) {
            sql += QStringLiteral(" AND r.service_item_id = ?");
            p.emplace_back(f.serviceItemId);
        }
        if (f.confirmedOnly) sql += QStringLiteral(" AND r.isConfirmed <> 0");
        sql += Notification() ? QStringLiteral(" AND r.handle_status IN ('SET', 'CANCEL', 'DENY')")
                              : QStringLiteral(" AND r.handle_status = 'SET'");
        sql += QStringLiteral(" AND r.calendar_date BETWEEN ? AND ?");
        p.emplace_back(DayText(f.from));
        p.emplace_back(DayText(f.to.isValid() ? f.to : QDate(2099, 12, 31)));
    }
    // The latest day comes first, but within a day the earliest time leads.
    sql += QStringLiteral(" ORDER BY r.calendar_date DESC, r.schedule_time");
    return {sql, p};
}

std::optional<std::vector<SendListRow>> SendMailLogic::Select(const SendFilter& filter) const
{
    const auto [sql, params] = SelectionSql(filter);
    Recordset rs = bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("refreshGrid"));
    if (!rs.IsOpen()) return std::nullopt;
    std::vector<SendListRow> rows;
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    for (; !rs.eof(); rs.MoveNext()) {
        SendListRow r;
        r.bookingId = static_cast<long>(rs[0].toInt());
        r.stamp = rs[1].isNothing() ? QDateTime() : rs[1].toDateTime();
        r.date = rs[2].toDateTime();
        r.time = rs[3].toDateTime();
        r.title = rs[4].toString();
        r.custName = rs[5].toString();
        r.custLastName = rs[6].toString();
        r.email = rs[7].toString();
        r.emailCc = rs[8].toString();
        r.category = rs[9].toString();
        r.service = rs[10].toString();
        r.handleStatus = rs[11].toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

int SendMailLogic::ViewMailType(long bookingId) const
{
    if (!Notification()) return 9;
    const Value status = bas_common::GetSingleValue(QStringLiteral("SELECT handle_status FROM P_Reservation WHERE booking_id = ?"),
                                                    {Value(bookingId)}, kModule, QStringLiteral("cmdViewMail"));
    return MailTypeOfStatus(status.toString());
}

std::optional<MailMessage> SendMailLogic::BuildMail(const BookingMail& b, const std::map<QString, MailText>& templates,
                                                    const QString& storedBcc, QString* problem) const
{
    const QString type = Notification() ? TemplateTypeOf(MailTypeOfStatus(b.handleStatus)) : kRemind;
    // An unknown status, a type without a row and a blank subject or body all end in the same
    // problem text. The end() test stands first, since the iterator must not be read when nothing
    // was found.
    const auto it = type.isEmpty() ? templates.end() : templates.find(type);
    if (it == templates.end() || it->second.subject.trimmed().isEmpty() || it->second.body.trimmed().isEmpty()) {
        if (problem) *problem = bas_common::GetLangText(48010);
        return std::nullopt;
    }
    MailMessage m;
    m.toAddress = b.email;
    m.toName = rules::FormatCustName(QString(), b.custName, b.custLastName);
    m.subject = FillTags(it->second.subject, b);
    m.body = FillTags(it->second.body, b);
    m.bcc = SplitAddresses(BlindCopyText(storedBcc, b.emailCc));
    return m;
}

std::vector<PreparedMail> SendMailLogic::Prepare(const std::vector<long>& bookingIds, const QString& storedBcc) const
{
    std::vector<PreparedMail> out;
    // Loaded once for the whole batch. Each id yields one entry in the same order, with a mail or
    // a problem, so a booking that cannot be mailed still reaches Run and is counted.
    const auto templates = LoadTemplates();
    for (const long id : bookingIds) {
        PreparedMail p;
        p.bookingId = id;
        if (!templates) {
            p.problem = bas_common::GetLangText(48010);
        } else if (const auto booking = ReadBookingMail(id)) {
            p.mail = BuildMail(*booking, *templates, storedBcc, &p.problem);
        } else {
            p.problem = bas_common::GetLangText(48011);
        }
        out.push_back(std::move(p));
    }
    return out;
}

SendRunResult SendMailLogic::Run(MailSender& sender, const std::vector<PreparedMail>& mails, const std::atomic<bool>& cancel,
                                 const RunEvents& events)
{
    SendRunResult result;
    // A failed connect returns before the loop, so counter stays 0 and no event is called.
    result.connected = sender.Connect();
    if (!result.connected) {
        result.failed = true;
        return result;
    }
    for (const PreparedMail& p : mails) {
        // Tested between mails, so one under way is finished. Of five mails with cancel set during
        // the second, counter ends at 2 and Disconnect still runs. If it is set during the last
        // mail, cancelled stays false, as nothing was left out.
        if (cancel.load()) {
            result.cancelled = true;
            break;
        }
        // Counted before the outcome is known: of three bookings, one without a mail, one refused
        // and one accepted, the result is counter 3, sent 1 and failed true.
        ++result.counter;
        if (events.mailStarted) events.mailStarted(result.counter);
        if (!p.mail) {
            result.failed = true;
            if (events.skipped) events.skipped(p.bookingId, p.problem);
            continue;
        }
        // A booking is stamped only when the server took its own mail; a refused one stays
        // unstamped, so the next run offers it again.
        if (sender.Send(*p.mail)) {
            ++result.sent;
            if (events.accepted) events.accepted(p.bookingId);
        } else {
            result.failed = true;
        }
    }
    sender.Disconnect();
    return result;
}

bool SendMailLogic::Stamp(long bookingId) const
{
    // The column name and the clock expression go in as SQL text; the booking id is bound.
    // SelectionSql reads the same column as its stamp, so a later Select of this type shows the
    // new date.
    const QString sql = QStringLiteral("UPDATE P_Reservation SET %1 = %2, &s1 WHERE booking_id = ?").arg(StampColumn(), modSQLConv::SQLNow());
    return modDBRtn::SaveRecord(sql, {Value(bookingId)}, kModule, QStringLiteral("updateSendStatus")).ok();
}

std::vector<std::pair<long, QString>> SendMailLogic::ServiceList()
{
    std::vector<std::pair<long, QString>> out;
    // ORDER BY 2 means the second column, the description, so swapping the selected columns would
    // change the sorting too.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT service_item_id, MealPeriodDesc FROM qryMealPeriod WHERE rec_status = 'A' ORDER BY 2"), {}, kModule,
        QStringLiteral("FormLoad-Service"));
    for (; !rs.eof(); rs.MoveNext()) out.emplace_back(static_cast<long>(rs[0].toInt()), rs[1].toString());
    return out;
}

QString SendMailLogic::CustomerName(long custId, bool isMember)
{
    // The two tables have different key columns, so an id has to travel with the right isMember.
    const QString sql = isMember ? QStringLiteral("SELECT title, cust_name, cust_lastname FROM P_Customer WHERE cust_id = ?")
                                 : QStringLiteral("SELECT title, cust_name, cust_lastname FROM P_NonMbrCustomer WHERE id = ?");
    Recordset rs = bas_common::OpenRecordset(sql, {Value(custId)}, kModule, QStringLiteral("cmdListCustomer"));
    if (rs.eof()) return QString();
    return rules::FormatCustName(rs[0].toString(), rs[1].toString(), rs[2].toString());
}

QString SendMailLogic::SummaryText(int counter, double seconds)
{
    // No blanks are added around the language texts, so they must carry their own: 3 and 1.5 give
    // " 3", text 48001, "1.5" and text 48003.
    return u' ' + QString::number(counter) + bas_common::GetLangText(48001) + vb::FormatNumber(seconds, QStringLiteral("#,##0.0")) +
           bas_common::GetLangText(48003);
}

} // namespace qv::comms
