/*
 * Offers the automatic sync interval as a fixed list of minutes and stores the chosen one. The
 * same membership test decides which entry is preselected and whether a value may be saved, so the
 * list and the check cannot drift apart.
 */
#include "comms/SetAutoSyncTimeLogic.h"

#include "core/AppState.h"
#include "core/modDBRtn.h"

namespace qv::comms {

namespace {
bool IsEntry(int minutes) { return minutes >= SetAutoSyncTimeLogic::kFirst && minutes <= SetAutoSyncTimeLogic::kLast &&
                                   (minutes - SetAutoSyncTimeLogic::kFirst) % SetAutoSyncTimeLogic::kStep == 0; }
} // namespace

QStringList SetAutoSyncTimeLogic::Entries()
{
    QStringList out;
    for (int m = kFirst; m <= kLast; m += kStep) out << QString::number(m);
    return out;
}

int SetAutoSyncTimeLogic::InitialIndex(int currentMinutes)
{
    // 45 gives (45 - 30) / 15 = 1; 50 is no entry and gives 0.
    return IsEntry(currentMinutes) ? (currentMinutes - kFirst) / kStep : 0;
}

bool SetAutoSyncTimeLogic::Save(int minutes)
{
    if (!IsEntry(minutes)) return false;
    g().gResvAutoSyncInterval = minutes;
    const modDBRtn::SaveResult r = modDBRtn::SaveRecord(
        QStringLiteral("UPDATE sysinfo SET paravalue=?,&s1 WHERE paratype='INET' AND paraname='RESV_AUTOSYNC_INTERVAL'"),
        {QString::number(minutes)}, QStringLiteral("frmSetAutoSyncTime"), QStringLiteral("cmdOk_Click"));
    return r.ok() && r.rows == 1;
}

} // namespace qv::comms
