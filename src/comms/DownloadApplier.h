#pragma once
// Writes a parsed booking reply into the bookings, all in one transaction: new web bookings
// (with their web customer), links of web numbers to bookings of this system, cancellations,
// deletions and the service's answers. Any failed write rolls the whole reply back.
#include "comms/DownloadReply.h"

#include <QDateTime>
#include <QString>

namespace qv::comms {

struct ApplyResult {
    bool ok = false;
    int newCount = 0;
    int deletedCount = 0;
    int cancelledCount = 0;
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

    // The summary the staff see after a download: the new, deleted and cancelled counts with
    // texts 2016, 2017 and 2018; empty when all are 0.
    static QString Summary(const ApplyResult& result);

private:
    void Booking(const IBookRecord& r, ApplyResult& out);
    void WebBooking(const IBookRecord& r, ApplyResult& out);
    void LocalBooking(const IBookRecord& r, ApplyResult& out);
    void Answer(const AnswerRecord& a);
    long WebCustomer(const IBookRecord& r);
    bool CustomerStillUsed(long nonmemberId, long deletingIbooking);

    long batch_;
    QString downloadTime_;
};

} // namespace qv::comms
