#include "comms/DownloadApplier.h"

#include "comms/SyncLog.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::comms {

namespace {

const QString kModule = QStringLiteral("frmInetDlResv");

// A write that failed; the data layer has already reported it.
struct WriteFailed {
    QString what;
};

QString DbDate(const QDate& d) { return ToDbDateTime(QDateTime(d, QTime(0, 0))); }
QString DbTimeOfDay(const QTime& t) { return ToDbDateTime(QDateTime(QDate(1899, 12, 30), t)); }
Value OptionalDateTime(const std::optional<QDateTime>& dt) { return dt ? Value(ToDbDateTime(*dt)) : Value::null(); }

void Save(const QString& sql, const Params& params, const char* proc)
{
    if (!modDBRtn::SaveRecord(sql, params, kModule, QString::fromLatin1(proc)).ok()) throw WriteFailed{QString::fromLatin1(proc)};
}

Recordset Read(const QString& sql, const Params& params)
{
    return g().gConn->Query(sql, params);
}

// A cancelled booking holds no table, as when the staff cancel it: its table rows still waiting
// for the party turn CANCEL with it. Rows of a party already at its table stay: the guest's
// web cancellation cannot take the table from under a seated party or its check.
void ReleaseTables(const QString& bookingsWhere, const Params& params, const char* proc)
{
    Save(QStringLiteral("UPDATE P_TableReserved SET ReserveStatus='CANCEL',&s1 WHERE ReserveStatus IN ('SET','KEEP','PAST') "
                        "AND booking_id IN (SELECT booking_id FROM P_Reservation WHERE ") +
             bookingsWhere + QStringLiteral(")"),
         params, proc);
}

// A booking already cancelled needs nothing more, and one the staff deleted here must stay
// deleted: turning it into a cancellation would bring it back into the booking lists and keep
// its deletion from ever reaching the web.
bool CancelSkips(const Value& handleStatus)
{
    const QString s = handleStatus.toString();
    return s.compare(u"CANCEL", Qt::CaseInsensitive) == 0 || s.compare(u"DELETED", Qt::CaseInsensitive) == 0;
}

// The service knows a booking only when this system sent it there: its own web bookings carry
// its number, and an internet booking of this system is known once an upload took it. Any other
// booking number in a reply is one the service cannot have had, and changes nothing.
const QString kKnownToService =
    QStringLiteral("book_type='I' AND (ibooking_id IS NOT NULL OR LastUploadDateTime IS NOT NULL)");

// The party of the booking is here: arrived, at a table, ordering, billed or gone, or a check
// of it is open. The guest's cancellation on the web comes too late for the staff's work.
const QString kPartyCame = QStringLiteral(
    "(r.handle_status='ARRIVED' OR EXISTS (SELECT 1 FROM P_TableReserved t WHERE t.booking_id=r.booking_id AND "
    "t.ReserveStatus IN ('ARRIVED','SEATED','ORDERED','REQCHECK','BILLED','DEPART')) OR EXISTS (SELECT 1 FROM "
    "P_ResTableCheck c WHERE c.booking_id=r.booking_id))");

QString T(long n) { return bas_common::GetLangText(n); }

} // namespace

DownloadApplier::DownloadApplier(long batch, QDateTime downloadTime) : batch_(batch), downloadTime_(ToDbDateTime(downloadTime)) {}

ApplyResult DownloadApplier::Apply(const DownloadReply& reply)
{
    ApplyResult out;
    if (reply.outcome() != DownloadReply::Outcome::Records) {
        out.failure = QStringLiteral("not a booking reply");
        return out;
    }
    auto* conn = g().gConn.get();
    if (!conn || !conn->IsOpen()) {
        out.failure = QStringLiteral("no database");
        return out;
    }
    try {
        Transaction tx(*conn);
        for (const RefusedRecord& refused : reply.refused()) {
            Log(T(47012)
                    .replace(QStringLiteral("%s"), QString::number(refused.line))
                    .replace(QStringLiteral("%r"), refused.why)
                    .replace(QStringLiteral("%t"), scrub ? scrub(refused.text) : refused.text),
                47010);
            ++out.refusedCount;
        }
        for (const ReplyBlock& block : reply.blocks()) {
            for (const IBookRecord& r : block.bookings) Booking(r, out);
            for (const AnswerRecord& a : block.answers) Answer(a);
        }
        tx.Commit();
        out.ok = true;
    } catch (const WriteFailed& f) {
        out = ApplyResult{};
        out.failure = f.what;
    } catch (const DbError& e) {
        // A read failed: logged with its statement (placeholders only), never the reply's values.
        bas_common::ReportDbError(kModule, QStringLiteral("UpdateDB"), e, e.sql());
        out = ApplyResult{};
        out.failure = QStringLiteral("UpdateDB");
    }
    return out;
}

void DownloadApplier::Log(const QString& message, long statusText)
{
    if (!WriteSyncLog(kDownloadLogType, batch_, message, statusText, kModule, QStringLiteral("UpdateDB")))
        throw WriteFailed{QStringLiteral("UpdateDB")};
}

void DownloadApplier::NotApplied(long bookingId, qint64 web, long reasonText, ApplyResult& out)
{
    Log(T(reasonText).replace(QStringLiteral("%s"), QString::number(bookingId)).replace(QStringLiteral("%w"), QString::number(web)),
        47011);
    ++out.notAppliedCount;
}

void DownloadApplier::Booking(const IBookRecord& r, ApplyResult& out)
{
    if (r.origin == u"I") WebBooking(r, out);
    else if (r.origin == u"P") LocalBooking(r, out);
}

long DownloadApplier::WebCustomer(const IBookRecord& r)
{
    if (r.icustId.isEmpty()) return 0;
    const qint64 icust = r.icustId.toLongLong();
    Recordset rs = Read(QStringLiteral("SELECT id FROM P_NonMbrCustomer WHERE icust_id=? ORDER BY id LIMIT 1"), {icust});
    if (!rs.eof()) return static_cast<long>(rs[0].toInt());
    const long id = modDBRtn::GetPk(QStringLiteral("P_NonMbrCustomer"));
    if (id == 0) throw WriteFailed{QStringLiteral("DownloadIBook")};
    modDBRtn::Columns c;
    c.add("id", id);
    c.add("icust_id", icust);
    c.add("title", r.title);
    c.add("cust_name", r.custName);
    c.add("contact_phone1", r.phone);
    c.add("email", r.email);
    Save(c.insertSql(QStringLiteral("P_NonMbrCustomer")), c.values, "DownloadIBook");
    return id;
}

// Something other than the booking being deleted still points at the customer: another
// booking, a future waiting entry, a waiting ticket or a check. Deleting it would leave them
// pointing at nothing.
bool DownloadApplier::CustomerStillUsed(long nonmemberId, long deletingIbooking)
{
    const QString sql = QStringLiteral(
        "SELECT 1 FROM P_Reservation WHERE nonmember_id=?1 AND (ibooking_id IS NULL OR ibooking_id<>?2) "
        "UNION ALL SELECT 1 FROM P_ResWaiting WHERE nonmember_id=?1 "
        "UNION ALL SELECT 1 FROM P_WaitingList WHERE nonmember_id=?1 "
        "UNION ALL SELECT 1 FROM P_Check WHERE NonMember_Id=?1 "
        "UNION ALL SELECT 1 FROM P_NonMbrCustomer WHERE id=?1 AND isDefault<>0 LIMIT 1");
    return !Read(sql, {nonmemberId, static_cast<long long>(deletingIbooking)}).eof();
}

void DownloadApplier::WebBooking(const IBookRecord& r, ApplyResult& out)
{
    if (r.ibookingId == 0) return;
    const long long web = r.ibookingId;
    Recordset item = Read(QStringLiteral("SELECT duration FROM P_MealPeriodItem WHERE Service_Item_Id=?"), {r.serviceItemId});
    const long long duration = item.eof() ? 0 : item[0].toInt();

    Recordset row = Read(QStringLiteral("SELECT booking_id, handle_status, nonmember_id FROM P_Reservation WHERE ibooking_id=? "
                                        "ORDER BY booking_id LIMIT 1"),
                         {web});
    if (row.eof() && r.localBookingId != 0) {
        // A web booking known here only by this system's number: linked once, and only to an
        // internet booking an upload took to the service that has no web number yet, so a reply
        // cannot take over a booking the staff made, one never sent, or another web booking.
        Recordset local = Read(QStringLiteral("SELECT booking_id FROM P_Reservation WHERE booking_id=? AND ibooking_id IS NULL AND ") +
                                   kKnownToService,
                               {r.localBookingId});
        if (!local.eof()) {
            Save(QStringLiteral("UPDATE P_Reservation SET ibooking_id=?,&s1 WHERE booking_id=?"), {web, r.localBookingId},
                 "UpdateInetReservation-3");
            row = Read(QStringLiteral("SELECT booking_id, handle_status, nonmember_id FROM P_Reservation WHERE booking_id=?"),
                       {r.localBookingId});
        }
    }

    if (!row.eof()) {
        if (r.deleted) {
            const Value customer = row["nonmember_id"];
            // The tables held by the bookings go with them.
            if (modDBRtn::DeleteRecord(QStringLiteral("P_TableReserved"),
                                       QStringLiteral("booking_id IN (SELECT booking_id FROM P_Reservation WHERE ibooking_id=?)"),
                                       {web}) != 0)
                throw WriteFailed{QStringLiteral("UpdateInetReservation")};
            // A check the party opened keeps its table: only its link to the booking goes, so
            // the check neither points at a booking that is gone nor loses the table it is at.
            Save(QStringLiteral("UPDATE P_ResTableCheck SET booking_id=NULL,&s1 WHERE booking_id IN "
                                "(SELECT booking_id FROM P_Reservation WHERE ibooking_id=?)"),
                 {web}, "UpdateInetReservation");
            if (!customer.isNothing() && customer.toInt() != 0 && !CustomerStillUsed(static_cast<long>(customer.toInt()), web)) {
                if (modDBRtn::DeleteRecord(QStringLiteral("P_NonMbrCustomer"), QStringLiteral("id=?"), {customer}) != 0)
                    throw WriteFailed{QStringLiteral("UpdateInetReservation")};
            }
            if (modDBRtn::DeleteRecord(QStringLiteral("P_Reservation"), QStringLiteral("ibooking_id=?"), {web}) != 0)
                throw WriteFailed{QStringLiteral("UpdateInetReservation")};
            ++out.deletedCount;
        } else if (r.cancelled && !CancelSkips(row["handle_status"])) {
            if (!Read(QStringLiteral("SELECT 1 FROM P_Reservation r WHERE r.ibooking_id=? AND ") + kPartyCame, {web}).eof()) {
                NotApplied(static_cast<long>(row["booking_id"].toInt()), web, 47013, out);
                return;
            }
            QString sql = QStringLiteral("UPDATE P_Reservation SET handle_status='CANCEL', duration=?, inet_download_date=?, "
                                         "download_batch_number=?");
            Params p{duration, downloadTime_, batch_};
            if (r.cancelDate) {
                sql += QStringLiteral(", cancel_date=?");
                p.push_back(ToDbDateTime(*r.cancelDate));
            }
            sql += QStringLiteral(",&s1 WHERE ibooking_id=?");
            p.push_back(web);
            Save(sql, p, "UpdateInetReservation2");
            ReleaseTables(QStringLiteral("ibooking_id=?"), {web}, "UpdateInetReservation2");
            ++out.cancelledCount;
        }
        // A known web booking is not otherwise changed by the service.
        return;
    }
    if (r.deleted) return;

    const long custId = WebCustomer(r);
    const long bookingId = modDBRtn::GetPk(QStringLiteral("P_Reservation"), QStringLiteral("booking_id"));
    if (bookingId == 0) throw WriteFailed{QStringLiteral("UpdateInetReservation0")};
    modDBRtn::Columns c;
    c.add("booking_id", bookingId);
    c.add("ibooking_id", web);
    c.add("service_item_id", r.serviceItemId);
    c.add("nonmember_id", custId ? Value(custId) : Value::null());
    c.add("reserveCustomerType", 1);
    c.add("calendar_date", DbDate(r.calendarDate));
    c.add("schedule_time", DbTimeOfDay(r.scheduleTime));
    c.add("duration", duration);
    c.add("book_date", OptionalDateTime(r.bookDate));
    c.add("ibook_status", r.ibookStatus);
    c.add("book_type", r.origin);
    c.add("ReservedCovers", r.covers ? Value(*r.covers) : Value::null());
    c.add("isWalkin", false);
    c.add("isNewInetResv", true);
    c.add("inet_download_date", downloadTime_);
    c.add("download_batch_number", batch_);
    // A booking the guest made and cancelled before this system heard of it still arrives, as
    // cancelled, so the staff see it.
    c.add("handle_status", r.cancelled ? QStringLiteral("CANCEL") : QStringLiteral("NEW"));
    if (r.cancelled) c.add("cancel_date", OptionalDateTime(r.cancelDate));
    Save(c.insertSql(QStringLiteral("P_Reservation")), c.values, "UpdateInetReservation0");
    ++out.newCount;
}

void DownloadApplier::LocalBooking(const IBookRecord& r, ApplyResult& out)
{
    if (r.localBookingId == 0 || !r.cancelled) return;
    Recordset row = Read(QStringLiteral("SELECT r.handle_status, CASE WHEN ") + kKnownToService +
                             QStringLiteral(" THEN 1 ELSE 0 END, CASE WHEN ") + kPartyCame +
                             QStringLiteral(" THEN 1 ELSE 0 END FROM P_Reservation r WHERE r.booking_id=?"),
                         {r.localBookingId});
    if (row.eof() || CancelSkips(row[0])) return;
    if (row[1].toInt() == 0) {
        NotApplied(static_cast<long>(r.localBookingId), r.ibookingId, 47014, out);
        return;
    }
    if (row[2].toInt() != 0) {
        NotApplied(static_cast<long>(r.localBookingId), r.ibookingId, 47013, out);
        return;
    }
    QString sql = QStringLiteral("UPDATE P_Reservation SET handle_status='CANCEL', inet_download_date=?, download_batch_number=?");
    Params p{downloadTime_, batch_};
    if (r.cancelDate) {
        sql += QStringLiteral(", cancel_date=?");
        p.push_back(ToDbDateTime(*r.cancelDate));
    }
    sql += QStringLiteral(",&s1 WHERE booking_id=?");
    p.push_back(r.localBookingId);
    Save(sql, p, "UpdatePCReservation-1");
    ReleaseTables(QStringLiteral("booking_id=?"), {r.localBookingId}, "UpdatePCReservation-1");
    ++out.cancelledCount;
}

void DownloadApplier::Answer(const AnswerRecord& a)
{
    if (a.ibookingId == 0) return;
    Save(QStringLiteral("UPDATE P_Reservation SET Special_Instruction=?,&s1 WHERE ibooking_id=?"),
         {a.answer, static_cast<long long>(a.ibookingId)}, "DownloadAnswer");
}

QString DownloadApplier::Summary(const ApplyResult& result)
{
    QString s;
    auto line = [](long text, int count) { return bas_common::GetLangText(text).replace(QStringLiteral("%s"), QString::number(count)); };
    if (result.newCount > 0) s = line(2016, result.newCount);
    if (result.deletedCount > 0) s += QStringLiteral("\r\n\r\n") + line(2017, result.deletedCount);
    if (result.cancelledCount > 0) s += QStringLiteral("\r\n\r\n") + line(2018, result.cancelledCount);
    if (result.refusedCount > 0) s += QStringLiteral("\r\n\r\n") + line(47015, result.refusedCount);
    if (result.notAppliedCount > 0) s += QStringLiteral("\r\n\r\n") + line(47016, result.notAppliedCount);
    return s;
}

} // namespace qv::comms
