#pragma once
// Employee records: the rules by which the employee maintenance screen checks, inserts,
// updates and deletes rows of P_Employee. The screen wires its boxes to these.
#include <QDate>
#include <QString>
#include <array>

namespace staff {

struct EmployeeRecord {
    long EmployeeId = 0; // 0 for a new employee
    QString EmpId;
    QString EmployeeName;
    QString FamilyName;
    QString eMail;
    long TitleID = 0; // 0: none chosen
    QString Sex = QStringLiteral("M");
    QDate DateJoin, DOB, DateTerminate;
    QString Notes;
    QString LoginId;
    // The password as typed in the box. When an existing employee is edited an empty box
    // keeps the stored password, since only its hash is kept and nothing can be shown.
    QString LoginPassword;
    bool isLocked = false;
    std::array<long, 4> LoginGroups{0, 0, 0, 0}; // 0: none in that slot
    bool IsSystem = false;
};

// The box a failed rule puts the focus on.
enum class EmployeeField { None, Code, Name, LoginId, Password, DateTerminate, Title, LoginGroup, Groups };

// Runs the rules in order; the first that fails shows its message and names its box.
// newMode: a new employee is being added; otherwise `rec.EmployeeId` is being edited.
EmployeeField ValidForm(const EmployeeRecord& rec, bool newMode);
// ValidForm, the login-id test and the insert or update. False when something refused or
// failed (its message has been shown, and `refused` names the box of a refused rule); on an
// insert rec.EmployeeId receives the new key.
bool SaveDB(EmployeeRecord& rec, bool newMode, EmployeeField* refused = nullptr);
// Deletes the employee row (the screen has had the deletion confirmed).
bool DeleteEmployee(long employeeId);
// Reads one employee; false when there is no such row. The password is never read.
bool LoadEmployee(long employeeId, EmployeeRecord& rec);

// True when the text is a login id or password the number pad can produce: digits only.
bool IsNumericLogin(const QString& text);
// The login-id box left: says 3507 when it holds no number (empty included) and returns false,
// so the box takes the focus back.
bool LoginIdLeft(const QString& text);
// True when any of the groups is a super-user group.
bool HoldsSuperUserGroup(const std::array<long, 4>& groups);

} // namespace staff
