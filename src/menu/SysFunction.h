#pragma once
// Lock screen, change of password, clock-in and clock-out, and the clocked-in list.
#include "core/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace SysFunction {

// Menu code LOCKSCREEN. With a session in force the lock screen stays until the employee
// who locked it logs in again; the session's login state is never changed by it.
void LockScreen();
enum class UnlockResult { Unlocked, OtherEmployee, Failed };
// The unlock button of the lock screen locked by lockedEmployeeId.
UnlockResult TryUnlock(long lockedEmployeeId);

// The check management screen for the order screen and the booking information: the right
// MGTCHECK, then the general screen on the register given (0: all registers).
void ShowManageCheck(long& cashRegisterId);

// Menu code CHGPASSWD.
void ChangePassword();
// Stores the hash of the new password for the login id; false when nothing was written.
bool UpdatePassword(const QString& loginId, const QString& newPassword);

// Menu codes CLOCKIN and CLOCKOUT for the logged-in employee, stamped with the database
// clock at the press. False when refused or when the write failed (no confirmation then).
bool ClockInProc();
bool ClockOutProc();

struct ClockedIn {
    long employeeId = 0;
    QString employeeName;
    QDateTime clockIn;
};
// Every time card without a clock-out whose employee exists, in the database's order.
std::vector<ClockedIn> ClockedInList();

// Menu code REPORT: the report picker of the session's login group.
void OpenReportPicker();
// One report by number for a work screen (purchase orders, the reservation list), previewed,
// with a filter on the report's own list: conditions joined by "and", each value bound.
void RunReport(long reportNumber, const QStringList& terms = QStringList(), const qv::Params& values = qv::Params());

// The statistics menu: one chart of kind 0 to 16 with its caption.
void ShowStatGraph(int kind, const QString& title);

} // namespace SysFunction
