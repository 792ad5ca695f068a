#include "menu/DataMaintenance.h"

#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/DbMaintenance.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"

namespace menu {

DataMaintenanceHooks::DataMaintenanceHooks()
    : SelectDir([](const QString&, const QString&, QString&) {
          qv::NotAvailable();
          return false;
      }),
      ShowBackupName([](const QString&) {
          qv::NotAvailable();
          return false;
      }),
      ShowRestore([] { qv::NotAvailable(); }), PickPurge([](const QString&, QDate&, QDate&, PurgeBoxes&) {
          qv::NotAvailable();
          return false;
      })
{}

DataMaintenanceHooks& dataHooks()
{
    static DataMaintenanceHooks h;
    return h;
}

} // namespace menu

namespace SysFunction {

namespace {

const QString kModule = QStringLiteral("SysFunction");
QString Text(long n) { return bas_common::GetLangText(n); }

// One delete of the purge: the table and its condition, bound to the range.
struct PurgeStep {
    const char* table;
    const char* where;
};

// The rows that only make sense with a purged record go first, in the same transaction, so a
// check never loses its lines without going itself. Each condition takes the range's start
// and the day after its end as "?1" and "?2".
// clang-format off
// A booking whose party still sits at an open check stays with its tables: the check points to
// it, and moving that check to another table would hold the new table for a booking that is gone.
#define QV_PURGED_BOOKINGS \
    "SELECT r.booking_id FROM P_Reservation r WHERE r.calendar_date >= ?1 AND r.calendar_date < ?2 " \
    "AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck l JOIN P_Check c ON c.id = l.CheckId " \
    "WHERE l.booking_id = r.booking_id AND c.CheckStatus = 'O')"
const PurgeStep kBookings[] = {
    {"P_TableReserved", "booking_id IN (" QV_PURGED_BOOKINGS ")"},
    {"P_Reservation", "booking_id IN (" QV_PURGED_BOOKINGS ")"},
    {"P_ResWaiting", "calendar_date >= ?1 AND calendar_date < ?2"},
};
#undef QV_PURGED_BOOKINGS
// A closed check paid into a register session that is still open stays whole: its payments
// are what that session's sign-out counts, and without them the drawer would come out short.
#define QV_PURGED_CHECKS \
    "SELECT c.id FROM P_Check c WHERE c.CheckCreationTime >= ?1 AND c.CheckCreationTime < ?2 AND c.CheckStatus <> 'O' " \
    "AND NOT EXISTS (SELECT 1 FROM P_Payment p JOIN P_CashRegHistory h ON h.id = p.CashRegHistId " \
    "WHERE p.CheckID = c.id AND COALESCE(h.CashOutDate, '') = '')"
const PurgeStep kChecks[] = {
    {"P_CheckDtlFormula", "CheckDtlId IN (SELECT id FROM P_CheckDtls WHERE CheckId IN (" QV_PURGED_CHECKS "))"},
    {"P_CheckStockUse", "CheckId IN (" QV_PURGED_CHECKS ")"},
    {"P_CheckDtls", "CheckId IN (" QV_PURGED_CHECKS ")"},
    {"P_Payment", "CheckID IN (" QV_PURGED_CHECKS ")"},
    {"P_ResTableCheck", "CheckId IN (" QV_PURGED_CHECKS ")"},
    {"P_Check", "id IN (" QV_PURGED_CHECKS ")"},
};
#undef QV_PURGED_CHECKS
const PurgeStep kRegisterHistory[] = {
    {"P_PayOut", "CashRegHistId IN (SELECT id FROM P_CashRegHistory WHERE CashOutDate IS NOT NULL AND CashOutDate >= ?1 AND CashOutDate < ?2)"},
    {"P_CashRegHistory", "CashOutDate IS NOT NULL AND CashOutDate >= ?1 AND CashOutDate < ?2"},
};
const PurgeStep kInventory[] = {
    {"P_InventoryUsage", "AccountDate IS NOT NULL AND AccountDate >= ?1 AND AccountDate < ?2"},
};
const PurgeStep kMiscellaneous[] = {
    {"P_Session", "LoginTime >= ?1 AND LoginTime < ?2 AND SessStatus <> 'A'"},
    {"P_WaitingList", "RecCreationDate >= ?1 AND RecCreationDate < ?2"},
};
// clang-format on

// Plain deletes, not the audited delete: a purge is this database's own housekeeping. The
// audited delete would log each posted row for replication, so a branch clearing its old
// checks would delete them at every other site too, and at a site of a replication group it
// would refuse old rows that are all posted, which are exactly the rows a purge is for.
template <size_t N>
bool RunSteps(const PurgeStep (&steps)[N], const qv::Params& range)
{
    for (const PurgeStep& st : steps) {
        const QString sql = QStringLiteral("DELETE FROM ") + QString::fromLatin1(st.table) + QStringLiteral(" WHERE ") +
                            QString::fromLatin1(st.where);
        // A failing statement is reported by ExecuteSQL; the transaction then rolls back.
        if (bas_common::ExecuteSQL(sql, range, kModule, QStringLiteral("PurgeData")) != 0) return false;
    }
    return true;
}

} // namespace

bool BackupDB()
{
    QString folder;
    if (!menu::dataHooks().SelectDir(Text(2067), QString(), folder)) return false;
    return menu::dataHooks().ShowBackupName(folder);
}

void RestoreDB() { menu::dataHooks().ShowRestore(); }

void CompactMainDB()
{
    auto& s = qv::g();
    if (qv::OtherSessionActive()) {
        qv::ui().ShowMsg(bas_common::ExpandTextMarks(4182), qv::vbExclamation, QString(), 0);
        return;
    }
    if (qv::ui().ShowMsg(Text(49010), qv::vbYesNo | qv::vbQuestion, Text(2021), 0) != qv::vbYes) return;
    if (!s.gConn || !s.gConn->IsOpen()) return;
    // VACUUM rebuilds the file in place through the engine's own journal: a failure (the disk
    // full, another workstation writing) leaves the file as it was and the connection open.
    try {
        s.gConn->Execute(QStringLiteral("VACUUM"));
    } catch (const qv::DbError& e) {
        bas_common::ErrLog(e.code(), e.message(), kModule, QStringLiteral("CompactMainDB"), QStringLiteral("VACUUM"));
        qv::ui().ShowMsg(Text(2045) + QStringLiteral("\r\n\r\n") + s.gDbPath + QStringLiteral("\r\n") + e.message(),
                         qv::vbExclamation, QString(), 0);
        return;
    }
    qv::ui().ShowMsg(Text(2046), qv::vbInformation, Text(2047), 0);
}

bool PurgeRows(const QDate& fromDate, const QDate& toDate, const menu::PurgeBoxes& boxes)
{
    // Whole days: a value on the last day after midnight belongs to the range.
    const qv::Params range{qv::Value(fromDate.startOfDay()), qv::Value(toDate.addDays(1).startOfDay())};
    return bas_common::RunInTransaction(kModule, QStringLiteral("PurgeData"), [&] {
        if (boxes[0] && !RunSteps(kBookings, range)) return false;
        if (boxes[1] && !RunSteps(kChecks, range)) return false;
        if (boxes[2] && !RunSteps(kRegisterHistory, range)) return false;
        if (boxes[4] && !RunSteps(kInventory, range)) return false;
        if (boxes[3] && !RunSteps(kMiscellaneous, range)) return false;
        return true;
    });
}

void PurgeData()
{
    if (qv::ui().ShowMsg(bas_common::ExpandTextMarks(3567), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes) {
        // Nothing is deleted unless the backup asked for was made and checked.
        if (!BackupDB()) return;
    }
    QDate fromDate(1999, 1, 1), toDate(1999, 1, 1);
    menu::PurgeBoxes boxes{};
    if (!menu::dataHooks().PickPurge(Text(667), fromDate, toDate, boxes)) return;
    const QString prompt = bas_common::FillPercentMarks(Text(3731), {qv::vb::Format(fromDate.startOfDay(), qv::g().gDateFormat),
                                                                     qv::vb::Format(toDate.startOfDay(), qv::g().gDateFormat)});
    if (!qv::ui().SafeConfirm(prompt)) return;
    if (!PurgeRows(fromDate, toDate, boxes)) return; // reported, rolled back
    qv::ui().ShowMsg(Text(3915), qv::vbInformation, Text(2047), 0);
}

} // namespace SysFunction
