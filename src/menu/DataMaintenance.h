#pragma once
// The main menu's commands on the database as a whole: backup, restore, compaction and the
// purge of old records. The dialogs belong to the settings' forms library, which installs them
// here; until then each says "not available" and gives the answer written beside it.
#include "core/Hook.h"

#include <QDate>
#include <QString>
#include <array>

namespace menu {

// The ticked kinds of the purge dialog, by box: 0 bookings, 1 checks, 2 register history,
// 3 past logins and the waiting list, 4 inventory depletion.
using PurgeBoxes = std::array<bool, 5>;

struct DataMaintenanceHooks {
    DataMaintenanceHooks();
    // The folder picker: false when cancelled, else `path` holds the folder chosen.
    qv::Hook<bool(const QString& prompt, const QString& initDir, QString& path)> SelectDir;
    // The backup-set dialog on the folder: true only when a checked set was made.
    qv::Hook<bool(const QString& folder)> ShowBackupName;
    // The restore dialog, which ends the program after a restore.
    qv::Hook<void()> ShowRestore;
    // The purge dialog: false when cancelled, else the range and the boxes ticked.
    qv::Hook<bool(const QString& caption, QDate& fromDate, QDate& toDate, PurgeBoxes& boxes)> PickPurge;
};

DataMaintenanceHooks& dataHooks();

} // namespace menu

namespace SysFunction {

// Menu code BACKUPDB. True only when a checked backup set was made.
bool BackupDB();
// Menu code RESTOREDB.
void RestoreDB();
// Menu code COMPACTDB: compacts the main database in place, once no other workstation is
// logged in. The program carries on after a failure.
void CompactMainDB();
// Menu code PURGEDATA: offers a backup, asks the range and the kinds, asks for YES, deletes.
void PurgeData();
// Deletes the records of the ticked kinds dated from `fromDate` to `toDate` (whole days, both
// included), with the rows that belong to them, in one transaction. Open checks, checks paid
// into a register session still open, open register sessions and active logins stay. False,
// with nothing deleted, after a failure.
bool PurgeRows(const QDate& fromDate, const QDate& toDate, const menu::PurgeBoxes& boxes);

} // namespace SysFunction
