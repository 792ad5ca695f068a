#pragma once
// Writes a parsed booking reply into the bookings, all in one transaction: new web bookings
// (with their web customer), links of web numbers to bookings of this system, cancellations,
// deletions and the service's answers, and a row of the sync log for each record the reader
// refused and each cancellation left unapplied. Any failed write rolls the whole reply back.
//
// The service changes only bookings it can know: its own (they carry its number) and the
// internet bookings this system uploaded to it. A web cancellation never takes a booking from
// a party already at its table.
#include "comms/DownloadReply.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace qv::comms {

struct ApplyResult {
    bool ok = false;
    int newCount = 0;
    int deletedCount = 0;
    int cancelledCount = 0;
    int refusedCount = 0;    // records the reader refused, each in the sync log
    int notAppliedCount = 0; // web cancellations left unapplied, each in the sync log
    QString failure; // why it was rolled back (no values of the reply in it)
    // Something arrived that the staff should look at.
    bool newRecords() const { return newCount > 0 || deletedCount > 0 || cancelledCount > 0; }
};

class DownloadApplier {
public:
    // batch: the sync batch number the touched rows carry; downloadTime: the database clock
    // when the reply is applied.
    DownloadApplier(long batch, QDateTime downloadTime);

    ApplyResult Apply(const DownloadReply& reply);

    // Applied to every text of the reply before it goes into the sync log (the account's
    // secrets taken out); unchanged when not set.
    std::function<QString(const QString&)> scrub;

    // The summary the staff see after a download: the new, deleted and cancelled counts with
    // texts 2016, 2017 and 2018, then the records refused and the cancellations not applied
    // (47015, 47016), which the sync log lists; empty when all are 0.
    static QString Summary(const ApplyResult& result);

private:
    void Booking(const IBookRecord& r, ApplyResult& out);
    void WebBooking(const IBookRecord& r, ApplyResult& out);
    void LocalBooking(const IBookRecord& r, ApplyResult& out);
    void Answer(const AnswerRecord& a);
    long WebCustomer(const IBookRecord& r);
    bool CustomerStillUsed(long nonmemberId, long deletingIbooking);
    // One row of the sync log under the batch; a failed write rolls the reply back.
    void Log(const QString& message, long statusText);
    // A web cancellation left as the booking stands, with the reason (a language text with %s
    // for the booking number and %w for the web number).
    void NotApplied(long bookingId, qint64 web, long reasonText, ApplyResult& out);

    long batch_;
    QString downloadTime_;
};

} // namespace qv::comms
