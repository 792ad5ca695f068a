#pragma once
// The launchers of the internet sync that other subsystems call: the batch number of a
// synchronisation run, and the booking-change upload and the booking download dialogs,
// opened through hooks the sync's forms library installs (until then "not available" and
// failed).
#include "core/Hook.h"

#include <QDate>

namespace SysFunction {

// The batch number of the next synchronisation run: the largest of the sync log plus 1 (2 on
// an empty log), drawn from a key sequence so two workstations never run under one number.
long GetSyncBatchNumber();

struct InetUploadRequest {
    long UploadMode = 0; // 1: the bookings of FromDate..toDate; 0: the changed ones
    QDate FromDate;
    QDate toDate;
    long SyncBatchNumber = 0;
};
struct InetDownloadRequest {
    long DownloadMode = 0; // 1: from DownloadFromDate; 0: every new booking
    QDate DownloadFromDate;
    long SyncBatchNumber = 0;
};

struct InetLaunchHooks {
    InetLaunchHooks();
    // frmInetUlResv shown modally; its bUploadSuccess.
    qv::Hook<bool(const InetUploadRequest& request)> ShowInetUlResv;
    // frmInetDlResv shown modally; its bDownloadSuccess, newRecords its bNewDownloadRec.
    qv::Hook<bool(const InetDownloadRequest& request, bool& newRecords)> ShowInetDlResv;
};
InetLaunchHooks& inetHooks();

// True when the upload succeeded.
bool InetUploadResv(long batch, bool range, const QDate& firstDate, const QDate& lastDate);
// True when the download succeeded; newRecords tells whether internet bookings arrived.
bool InetDownloadResv(long batch, bool byDate, const QDate& firstDate, bool& newRecords);

} // namespace SysFunction
