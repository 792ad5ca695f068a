/*
 * Drives a timed two-way sync from outside ticks. SetOn fixes the first due time, Tick compares
 * the clock with it and runs the hooks, and the outcome goes to the registry, where StoredStatus
 * reads it back.
 */
#include "reservations/AutoSyncSchedule.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "reservations/ReservationsHooks.h"

namespace qv::reservations {

namespace {
const QString kSection = QStringLiteral("frmManageReserve");
const QString kKey = QStringLiteral("SyncStatus");

QDateTime ToMinute(const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); }
} // namespace

AutoSyncSchedule::AutoSyncSchedule(NowFunction now) : now_(std::move(now)) {}

QString AutoSyncSchedule::StoredStatus() { return registry::GetSetting(g().gExeName, kSection, kKey, QStringLiteral("Success")); }

int AutoSyncSchedule::Interval()
{
    const int m = g().gResvAutoSyncInterval;
    // A zero or negative setting falls back to 30, which also keeps the step in Tick positive so
    // that its catch-up loop ends.
    return m > 0 ? m : 30;
}

void AutoSyncSchedule::SetOn(bool on)
{
    on_ = on;
    next_ = on ? ToMinute(now_()).addSecs(60LL * Interval()) : QDateTime();
}

AutoSyncSchedule::Result AutoSyncSchedule::Tick(bool dialogOpen)
{
    if (!on_ || running_ || dialogOpen) return Result::Idle;
    const QDateTime now = now_();
    if (now < next_) return Result::Idle;
    // Set before the hooks run, so a tick arriving while they still work returns Idle.
    running_ = true;
    auto& h = hooks();
    const long batch = h.GetSyncBatchNumber();
    // A failed upload skips the download.
    const bool ok = h.InetUploadResv(batch) && h.InetDownloadResv(batch);
    running_ = false;
    if (!ok) {
        ui().ShowMsg(bas_common::GetLangText(4329), vbExclamation, QString(), 0);
        registry::SaveSetting(g().gExeName, kSection, kKey, QStringLiteral("Fail"));
        SetOn(false);
        return Result::Failed;
    }
    registry::SaveSetting(g().gExeName, kSection, kKey, QStringLiteral("Success"));
    const qint64 step = 60LL * Interval();
    // The clock is read again because the sync takes time: due 10:00, step 30 minutes, finished
    // 10:31 gives 11:00.
    const QDateTime after = now_();
    while (next_ <= after) next_ = next_.addSecs(step);
    return Result::Synced;
}

} // namespace qv::reservations
