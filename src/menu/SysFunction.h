#pragma once
// Lock screen, change of password, clock-in and clock-out, and the clocked-in list.
#include <QDateTime>
#include <QString>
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

} // namespace SysFunction
