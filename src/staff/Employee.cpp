#include "staff/Employee.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "staff/LoginGroup.h"
#include "staff/Password.h"

#include <QRegularExpression>
#include <algorithm>

namespace staff {

namespace {

const QString kModule = QStringLiteral("frmMntEmployee");

int Warn(long textNo, const QString& replaceS1 = QString())
{
    QString text = bas_common::GetLangText(textNo);
    if (!replaceS1.isNull()) text.replace(QStringLiteral("%s1"), replaceS1);
    return qv::ui().ShowMsg(text, qv::vbExclamation, QString(), 0);
}

qv::Value DateValue(const QDate& d)
{
    return d.isValid() ? qv::Value(qv::ToDbDateTime(QDateTime(d, QTime(0, 0)))) : qv::Value::null();
}

qv::Value GroupValue(long id) { return id > 0 ? qv::Value(id) : qv::Value::null(); }

qv::Value TextOrNull(const QString& s) { return s.trimmed().isEmpty() ? qv::Value::null() : qv::Value(s); }

std::array<long, 4> StoredGroups(long employeeId)
{
    std::array<long, 4> groups{0, 0, 0, 0};
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4 FROM P_Employee WHERE EmployeeId=?"),
        {employeeId}, kModule, QStringLiteral("SaveDB"));
    if (rs.IsOpen() && !rs.eof()) {
        for (int i = 0; i < 4; ++i) groups[static_cast<size_t>(i)] = static_cast<long>(rs[i].toInt());
    }
    return groups;
}

bool HasStoredPassword(long employeeId)
{
    return !bas_common::NVL(bas_common::GetSingleValue(QStringLiteral("SELECT LoginPassword FROM P_Employee WHERE EmployeeId=?"),
                                                       {employeeId}, kModule, QStringLiteral("ValidForm")),
                            qv::Value(QString()))
                .toString()
                .isEmpty();
}

// A user who is not a super user may neither give an employee a super-user group nor
// change (or remove) an employee who holds one: that would hand him the super user's login.
// Nor may he give a group with rights he lacks himself, or change an employee whose groups
// hold such rights: either would let him log in with more than he was given.
bool GrantGuardOk(const std::array<long, 4>& newGroups, long existingEmployeeId)
{
    if (qv::g().gIsSuperUser) return true;
    const std::array<long, 4> stored = existingEmployeeId > 0 ? StoredGroups(existingEmployeeId) : std::array<long, 4>{};
    if (HoldsSuperUserGroup(newGroups) || HoldsSuperUserGroup(stored)) {
        Warn(21001);
        return false;
    }
    for (long id : stored) {
        if (!MayGrantGroup(id)) {
            Warn(43021);
            return false;
        }
    }
    for (long id : newGroups) {
        if (!MayGrantGroup(id)) {
            Warn(43020);
            return false;
        }
    }
    return true;
}

// Employees who can log in as a super user: in a super-user group, and passing what the login
// asks (unlocked, a first group, a login id and a password). One the login refuses, such as
// one whose lock flag is empty, would leave the house locked out all the same.
long SuperUserLogins(long exceptEmployeeId)
{
    return static_cast<long>(
        bas_common::GetSingleValue(
            QStringLiteral("SELECT COUNT(*) FROM P_Employee e WHERE e.EmployeeId<>? AND e.isLocked=0 AND "
                           "e.LoginGroupID IS NOT NULL AND COALESCE(e.LoginPassword,'')<>'' AND "
                           "COALESCE(TRIM(e.LoginId),'')<>'' AND EXISTS (SELECT 1 FROM P_LoginGroup g WHERE "
                           "g.isSuperUser<>0 AND g.id IN (e.LoginGroupID,e.LoginGroupID2,e.LoginGroupId3,e.LoginGroupId4))"),
            {exceptEmployeeId}, kModule, QStringLiteral("SuperUserLogins"))
            .toInt());
}

bool IsSuperUserLogin(const EmployeeRecord& r)
{
    return !r.isLocked && !r.LoginId.trimmed().isEmpty() && HoldsSuperUserGroup(r.LoginGroups);
}

// A change that would leave the house without any super user who can log in: nobody could
// then keep employees or groups again. Asked inside the transaction that makes the change, so
// two super users taking each other off at two workstations at once cannot both pass: the
// second reads what the first has written.
bool LeavesNoSuperUser(long employeeId, const EmployeeRecord* after)
{
    EmployeeRecord before;
    if (employeeId <= 0 || !LoadEmployee(employeeId, before) || !IsSuperUserLogin(before)) return false;
    if (after && IsSuperUserLogin(*after)) return false;
    return SuperUserLogins(employeeId) == 0;
}

// A group deleted at another workstation after this screen read its lists: an employee saved
// with it would hold a group that no login can find, and with no other group could never log in.
// Only a group the employee does not hold now is looked at, so a save that gives nothing new
// (a system employee's password) is never refused for it.
bool ChosenGroupsExist(const std::array<long, 4>& groups, long existingEmployeeId)
{
    const std::array<long, 4> stored = existingEmployeeId > 0 ? StoredGroups(existingEmployeeId) : std::array<long, 4>{};
    for (long id : groups) {
        if (id > 0 && std::find(stored.begin(), stored.end(), id) == stored.end() &&
            !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroup WHERE id=?"), {id}, kModule,
                                  QStringLiteral("SaveDB"))) {
            Warn(43026);
            return false;
        }
    }
    return true;
}

bool StoredAsSystem(long employeeId)
{
    return employeeId > 0 && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Employee WHERE EmployeeId=? AND IsSystem<>0"),
                                                  {employeeId}, kModule, QStringLiteral("SaveDB"));
}

} // namespace

bool IsNumericLogin(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text.trimmed()).hasMatch();
}

bool LoginIdLeft(const QString& text)
{
    if (IsNumericLogin(text)) return true;
    Warn(3507);
    return false;
}

bool HoldsSuperUserGroup(const std::array<long, 4>& groups)
{
    for (long id : groups) {
        if (id > 0 && bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_LoginGroup WHERE id=? AND isSuperUser<>0"), {id},
                                           kModule, QStringLiteral("SaveDB")))
            return true;
    }
    return false;
}

EmployeeField ValidForm(const EmployeeRecord& rec, bool newMode)
{
    const QString proc = QStringLiteral("ValidForm");
    if (!bas_common::CheckRequired(QStringLiteral("ID"), rec.EmpId)) return newMode ? EmployeeField::Code : EmployeeField::Name;
    if (!bas_common::CheckRequired(bas_common::GetLangText(3504), rec.EmployeeName)) return EmployeeField::Name;

    // An edited employee keeps his stored password when the box is left empty.
    const bool keepsPassword = !newMode && rec.LoginPassword.trimmed().isEmpty() && HasStoredPassword(rec.EmployeeId);
    const bool idEmpty = rec.LoginId.trimmed().isEmpty();
    const bool pwEmpty = rec.LoginPassword.trimmed().isEmpty() && !keepsPassword;
    if (idEmpty != pwEmpty) {
        Warn(3509);
        return EmployeeField::LoginId;
    }
    if (rec.DateTerminate.isValid() && rec.DateJoin.isValid() && rec.DateTerminate <= rec.DateJoin) {
        qv::ui().ShowMsg(bas_common::GetLangText(4063), qv::vbExclamation, QString(), 0);
        return EmployeeField::DateTerminate;
    }
    if (rec.TitleID <= 0 && !(!newMode && rec.IsSystem)) {
        Warn(3511);
        return EmployeeField::Title;
    }
    if (rec.LoginGroups[0] <= 0) {
        Warn(3513);
        return EmployeeField::LoginGroup;
    }
    const long codeCount = static_cast<long>(
        bas_common::GetSingleValue(QStringLiteral("SELECT COUNT(*) FROM P_Employee WHERE EmpId=?"), {rec.EmpId}, kModule, proc)
            .toInt());
    if (newMode ? codeCount != 0 : codeCount > 1) {
        Warn(3172, QStringLiteral("ID ") + rec.EmpId);
        return EmployeeField::Code;
    }
    QString sql = QStringLiteral("SELECT 1 FROM P_Employee WHERE EmployeeName=?");
    qv::Params p{rec.EmployeeName};
    if (!newMode) {
        sql += QStringLiteral(" AND EmployeeId<>?");
        p.emplace_back(rec.EmployeeId);
    }
    if (bas_common::RecFound(sql, p, kModule, proc)) {
        Warn(3172, rec.EmployeeName);
        return EmployeeField::Name;
    }
    if (!IsNumericLogin(rec.LoginId)) {
        Warn(3507);
        return EmployeeField::LoginId;
    }
    if (!keepsPassword && !IsNumericLogin(rec.LoginPassword)) {
        Warn(3507);
        return EmployeeField::Password;
    }
    return EmployeeField::None;
}

namespace {

// The row itself, inside the save's transaction; `held` takes the text of a refusal.
bool WriteEmployee(EmployeeRecord& rec, bool newMode, const qv::Value& hash, const qv::Value& sex, long& held)
{
    const QString proc = QStringLiteral("SaveDB");
    QString sql;
    qv::Params p;
    if (newMode) {
        const long id = modDBRtn::GetPk(QStringLiteral("P_Employee"), QStringLiteral("EmployeeId"));
        if (id <= 0) return false;
        sql = QStringLiteral(
            "INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,FamilyName,eMail,TitleID,Sex,DateJoin,DOB,DateTerminate,"
            "Notes,LoginId,LoginPassword,isLocked,LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4,&s1) "
            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,&s2)");
        p = {id,
             rec.EmpId,
             rec.EmployeeName,
             rec.FamilyName,
             rec.eMail,
             GroupValue(rec.TitleID),
             sex,
             DateValue(rec.DateJoin),
             DateValue(rec.DOB),
             DateValue(rec.DateTerminate),
             TextOrNull(rec.Notes),
             TextOrNull(rec.LoginId.trimmed()),
             hash,
             qv::Value(rec.isLocked),
             GroupValue(rec.LoginGroups[0]),
             GroupValue(rec.LoginGroups[1]),
             GroupValue(rec.LoginGroups[2]),
             GroupValue(rec.LoginGroups[3])};
        if (!modDBRtn::SaveRecord(sql, p, kModule, proc).ok()) return false;
        rec.EmployeeId = id;
        return true;
    }
    // The code is never changed; a left-empty password box keeps the stored hash.
    sql = QStringLiteral(
        "UPDATE P_Employee SET EmployeeName=?,FamilyName=?,eMail=?,Sex=?,TitleID=?,DateJoin=?,DOB=?,DateTerminate=?,"
        "Notes=?,LoginId=?,LoginPassword=COALESCE(?,LoginPassword),isLocked=?,LoginGroupID=?,LoginGroupID2=?,"
        "LoginGroupId3=?,LoginGroupId4=?,&s1 WHERE EmployeeId=?");
    p = {rec.EmployeeName,
         rec.FamilyName,
         rec.eMail,
         sex,
         GroupValue(rec.TitleID),
         DateValue(rec.DateJoin),
         DateValue(rec.DOB),
         DateValue(rec.DateTerminate),
         TextOrNull(rec.Notes),
         TextOrNull(rec.LoginId.trimmed()),
         hash,
         qv::Value(rec.isLocked),
         GroupValue(rec.LoginGroups[0]),
         GroupValue(rec.LoginGroups[1]),
         GroupValue(rec.LoginGroups[2]),
         GroupValue(rec.LoginGroups[3]),
         rec.EmployeeId};
    const auto saved = modDBRtn::SaveRecord(sql, p, kModule, proc);
    if (saved.ok() && saved.rows == 0) held = 43025;
    return saved.ok() && saved.rows == 1;
}

} // namespace

bool SaveDB(EmployeeRecord& rec, bool newMode, EmployeeField* refused)
{
    const QString proc = QStringLiteral("SaveDB");
    const auto refuse = [refused](EmployeeField f) {
        if (refused) *refused = f;
        return false;
    };
    if (refused) *refused = EmployeeField::None;
    // Deleted at another workstation meanwhile: the checks below would answer for nobody.
    if (!newMode &&
        !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Employee WHERE EmployeeId=?"), {rec.EmployeeId}, kModule, proc)) {
        Warn(43025);
        return false;
    }
    if (!newMode && StoredAsSystem(rec.EmployeeId)) {
        // A system employee's save changes only the password: the rest is written as stored.
        EmployeeRecord stored;
        if (!LoadEmployee(rec.EmployeeId, stored)) return false;
        stored.LoginPassword = rec.LoginPassword;
        rec = stored;
    }
    if (const EmployeeField f = ValidForm(rec, newMode); f != EmployeeField::None) return refuse(f);
    if (!ChosenGroupsExist(rec.LoginGroups, newMode ? 0 : rec.EmployeeId)) return refuse(EmployeeField::LoginGroup);
    if (!GrantGuardOk(rec.LoginGroups, newMode ? 0 : rec.EmployeeId)) return refuse(EmployeeField::LoginGroup);

    QString sql = QStringLiteral("SELECT 1 FROM P_Employee WHERE LoginId=?");
    qv::Params p{rec.LoginId.trimmed()};
    if (!newMode) {
        sql += QStringLiteral(" AND EmployeeId<>?");
        p.emplace_back(rec.EmployeeId);
    }
    if (bas_common::RecFound(sql, p, kModule, proc)) {
        qv::ui().ShowMsg(bas_common::GetLangText(4030), qv::vbExclamation, QString(), 0);
        return refuse(EmployeeField::LoginId);
    }

    // The login id is stored as the number the login pad sends, as the password is hashed:
    // a blank typed with it would otherwise keep the employee from ever logging in.
    qv::Value hash = qv::Value::null();
    if (!rec.LoginPassword.trimmed().isEmpty()) {
        const QString h = HashPassword(rec.LoginPassword.trimmed());
        if (h.isEmpty()) {
            Warn(4302);
            return false;
        }
        hash = h;
    }

    const qv::Value sex = rec.Sex == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F");
    // Said after the rollback, so no box waits while the write lock is held.
    long held = 0;
    const bool saved = bas_common::RunInTransaction(kModule, proc, [&] {
        if (!newMode && LeavesNoSuperUser(rec.EmployeeId, &rec)) {
            held = 43022;
            return false;
        }
        return WriteEmployee(rec, newMode, hash, sex, held);
    });
    if (held != 0) Warn(held);
    return saved;
}

bool DeleteEmployee(long employeeId)
{
    if (StoredAsSystem(employeeId)) {
        Warn(43023);
        return false;
    }
    if (!GrantGuardOk({0, 0, 0, 0}, employeeId)) return false;
    bool lockedOut = false;
    const bool deleted = bas_common::RunInTransaction(kModule, QStringLiteral("DeleteEmployee"), [&] {
        lockedOut = LeavesNoSuperUser(employeeId, nullptr);
        return !lockedOut &&
               modDBRtn::DeleteRecord(QStringLiteral("P_Employee"), QStringLiteral("EmployeeId=?"), {employeeId}) == 0;
    });
    if (lockedOut) Warn(43022);
    return deleted;
}

bool LoadEmployee(long employeeId, EmployeeRecord& rec)
{
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT EmployeeId,EmpId,EmployeeName,FamilyName,eMail,TitleID,Sex,DateJoin,DOB,DateTerminate,Notes,"
                       "LoginId,isLocked,LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4,IsSystem "
                       "FROM P_Employee WHERE EmployeeId=?"),
        {employeeId}, kModule, QStringLiteral("ShowDetail"));
    if (!rs.IsOpen() || rs.eof()) return false;
    rec = EmployeeRecord{};
    rec.EmployeeId = static_cast<long>(rs["EmployeeId"].toInt());
    rec.EmpId = rs["EmpId"].toString();
    rec.EmployeeName = rs["EmployeeName"].toString();
    rec.FamilyName = rs["FamilyName"].toString();
    rec.eMail = rs["eMail"].toString();
    rec.TitleID = static_cast<long>(rs["TitleID"].toInt());
    rec.Sex = rs["Sex"].toString();
    rec.DateJoin = rs["DateJoin"].toDateTime().date();
    rec.DOB = rs["DOB"].toDateTime().date();
    rec.DateTerminate = rs["DateTerminate"].toDateTime().date();
    rec.Notes = rs["Notes"].toString();
    rec.LoginId = rs["LoginId"].toString();
    rec.isLocked = rs["isLocked"].toBool();
    rec.LoginGroups = {static_cast<long>(rs["LoginGroupID"].toInt()), static_cast<long>(rs["LoginGroupID2"].toInt()),
                       static_cast<long>(rs["LoginGroupId3"].toInt()), static_cast<long>(rs["LoginGroupId4"].toInt())};
    rec.IsSystem = rs["IsSystem"].toBool();
    return true;
}

} // namespace staff
