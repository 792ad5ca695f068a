// The booking reply of the web reservation service: read strictly, then applied to a scratch
// database that holds web and local bookings, their tables, a seated party's check and web
// customers. Whatever the reply holds, a refused reply is refused as a whole, and an apply
// either writes every record or, when it reports a failure, nothing at all.
//
// Input: the reply's bytes as they come over the wire.
#include "FuzzSupport.h"

#include "comms/DownloadApplier.h"
#include "comms/DownloadReply.h"

using qv::comms::DownloadReply;

namespace {

const std::initializer_list<const char*> kWritten = {"P_Reservation", "P_NonMbrCustomer", "P_TableReserved", "P_ResTableCheck",
                                                     "S_KeySequence"};

// The rows every input starts from: each apply runs in a transaction rolled back after it.
QByteArray& Baseline()
{
    static QByteArray digest;
    return digest;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::OpenScratchDatabases();
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, duration) VALUES (2, 90), (3, 120)"));
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_NonMbrCustomer (id, icust_id, cust_name) VALUES (10, 57, 'Web Guest'),"
                                " (11, 58, 'Other Guest'), (12, NULL, 'Walk-in')"));
    // Web bookings 9001 (customer 10, tables held), 9002 (cancelled), 9003 (customer 11, seated at a
    // check); local bookings 20 (made here) and 21 (a web booking known only by its local number).
    qvfuzz::Exec(QStringLiteral(
        "INSERT INTO P_Reservation (booking_id, ibooking_id, nonmember_id, reserveCustomerType, calendar_date, schedule_time,"
        " service_item_id, handle_status, book_type) VALUES"
        " (1, 9001, 10, 1, '2026-03-10 00:00:00', '1899-12-30 19:30:00', 2, 'NEW', 'I'),"
        " (2, 9002, 10, 1, '2026-03-11 00:00:00', '1899-12-30 12:00:00', 2, 'CANCEL', 'I'),"
        " (3, 9003, 11, 1, '2026-03-12 00:00:00', '1899-12-30 20:00:00', 3, 'ARRIVED', 'I'),"
        " (20, NULL, 12, 1, '2026-03-13 00:00:00', '1899-12-30 18:00:00', 2, 'SET', 'P'),"
        " (21, NULL, NULL, 0, '2026-03-14 00:00:00', '1899-12-30 18:30:00', 2, 'NEW', 'I')"));
    qvfuzz::Exec(
        QStringLiteral("INSERT INTO P_TableReserved (id, booking_id, table_id, ReserveStatus) VALUES"
                       " (1, 1, 5, 'SET'), (2, 1, 6, 'KEEP'), (3, 3, 7, 'ARRIVED'), (4, 20, 8, 'SET'), (5, 21, 9, 'SET')"));
    qvfuzz::Exec(QStringLiteral("INSERT INTO P_ResTableCheck (id, CheckId, table_id, booking_id) VALUES (1, 500, 7, 3)"));
    Baseline() = qvfuzz::Digest(kWritten);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DownloadReply reply = DownloadReply::Parse(bytes);
    using O = DownloadReply::Outcome;
    if (reply.outcome() != O::Records) {
        qvfuzz::Require(reply.blocks().empty(), "a refused reply kept blocks");
        if (reply.outcome() == O::Malformed)
            qvfuzz::Require(!reply.message().isEmpty(), "a malformed reply refused without saying why");
        if (reply.outcome() == O::Error || reply.outcome() == O::Message)
            qvfuzz::Require(reply.message().size() <= DownloadReply::kMaxShownChars, "a message longer than is shown");
        return 0;
    }
    for (const auto& block : reply.blocks()) {
        for (const auto& b : block.bookings) {
            qvfuzz::Require(b.ibookingId >= 0 && b.localBookingId >= 0 && b.serviceItemId >= 0, "a negative number");
            qvfuzz::Require(b.calendarDate.isValid() && b.scheduleTime.isValid(), "a booking without a valid date and time");
        }
    }
    // Each input starts from the same database: the apply's transaction becomes a savepoint of
    // one that is rolled back after it.
    qv::Transaction outer(*qv::g().gConn);
    const auto result = qv::comms::DownloadApplier(7, QDateTime(QDate(2026, 3, 2), QTime(9, 0))).Apply(reply);
    if (!result.ok) {
        qvfuzz::Require(qvfuzz::Digest(kWritten) == Baseline(), "a failed apply left rows written");
        qvfuzz::Require(!result.failure.isEmpty(), "a failed apply without a reason");
    } else {
        qvfuzz::Require(result.newCount >= 0 && result.deletedCount >= 0 && result.cancelledCount >= 0, "negative counts");
        qv::comms::DownloadApplier::Summary(result);
        // Every table row still belongs to a booking, every booking's customer still exists.
        const auto orphans = qv::g().gConn->Query(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM P_TableReserved t WHERE NOT EXISTS (SELECT 1 FROM P_Reservation r WHERE"
            " r.booking_id=t.booking_id)) + (SELECT COUNT(*) FROM P_Reservation r WHERE r.nonmember_id IS NOT NULL AND"
            " r.nonmember_id<>0 AND NOT EXISTS (SELECT 1 FROM P_NonMbrCustomer n WHERE n.id=r.nonmember_id))"));
        qvfuzz::Require(orphans[0].toInt() == 0, "a table row or a customer left behind by a deleted booking");
    }
    outer.Rollback();
    return 0;
}
