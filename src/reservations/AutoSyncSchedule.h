#pragma once
// The reservation manager's automatic internet sync: while switched on, a tick at or after the
// next sync time uploads the changed bookings and downloads the internet ones; the next time
// then moves past now by whole intervals, so a busy minute or a night without ticks never
// skips a day. A failed sync switches it off and is remembered ("SyncStatus" "Fail").
#include "reservations/TimeList.h"

#include <QDateTime>
#include <QString>

namespace qv::reservations {

class AutoSyncSchedule {
public:
    explicit AutoSyncSchedule(NowFunction now = DatabaseNow);

    // The stored outcome of the last automatic sync: "Success" or "Fail".
    static QString StoredStatus();
    // Ticks or unticks the box: on, the first sync comes one interval from now (to the minute).
    void SetOn(bool on);
    bool On() const { return on_; }
    QDateTime NextSyncTime() const { return next_; }
    // The interval in minutes (the setting, 30 when unset).
    static int Interval();

    enum class Result { Idle, Synced, Failed };
    // One tick of the 30-second timer. Nothing runs while a sync runs or a dialog is open.
    Result Tick(bool dialogOpen);

private:
    NowFunction now_;
    bool on_ = false;
    bool running_ = false;
    QDateTime next_;
};

} // namespace qv::reservations
