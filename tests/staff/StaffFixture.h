/*
 * Builds a small staff database for each test and offers short helpers to add to it and look into
 * it. SetUp works in a fixed order: hooks and hash limits, then the databases, then groups,
 * employees and rights, each step relying on the ones before. The helpers go through the program's
 * global connection, so they work only once OpenDatabases has run. A derived fixture calls
 * StaffTest::SetUp first and then adds its own rows. Messages the program shows are collected in
 * user, where ShownCount looks for them by text number.
 */
#pragma once
// A small staff fixture: login groups, employees with hashed passwords, rights and the
// neighbouring tables the login and the time clock read.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "staff/Password.h"
#include "staff/StaffHooks.h"
#include "support/TestSupport.h"

#include <QRegularExpression>
#include <array>

namespace qvtest {

// Employees of the fixture: login id / password.
enum FixtureEmployee : long { kAdmin = 1, kManager = 2, kServer = 3, kMulti = 4, kLocked = 5, kNullLocked = 6, kNoGroup = 7 };
// Groups: 1 super user, 2 managers (role MANAGER), 3 servers (role SERVER), 4 cashiers (role CASHIER).
enum FixtureGroup : long { gSuper = 1, gManagers = 2, gServers = 3, gCashiers = 4 };

class StaffTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // Starts from empty hooks, so that nothing installed by an earlier test can answer in this
        // one.
        staff::hooks() = staff::StaffHooks();
        staff::hooks().PickLoginGroup.Install([this](const auto& groups) { return user.PickLoginGroup(groups); });
        // Must come before the employees are added: seven passwords are hashed for every test, and
        // full-strength hashing would slow down the whole suite.
        staff::UseMinimalPasswordHashLimits();
        OpenDatabases();
        // The last argument is the role id, which is not the group id: Servers are group 3 with
        // role 4, Cashiers group 4 with role 3.
        AddGroup(gSuper, "Super User", true, 1);
        AddGroup(gManagers, "Managers", false, 2);
        AddGroup(gServers, "Servers", false, 4);
        AddGroup(gCashiers, "Cashiers", false, 3);
        AddEmployee(kAdmin, "ADMIN", "Ada Admin", "1", "1234", {gSuper, 0, 0, 0});
        AddEmployee(kManager, "M01", "Mia Manager", "9", "5555", {gManagers, 0, 0, 0});
        AddEmployee(kServer, "S01", "Sam Server", "21", "2121", {gServers, 0, 0, 0});
        // The groups sit in the first and third slots with an empty one between, so code that
        // stops at the first gap misses the second group.
        AddEmployee(kMulti, "S02", "Max Multi", "31", "3131", {gServers, 0, gCashiers, 0});
        AddEmployee(kLocked, "S03", "Lou Locked", "41", "4141", {gServers, 0, 0, 0}, qv::Value(-1));
        AddEmployee(kNullLocked, "S04", "Nel Null", "51", "5151", {gServers, 0, 0, 0}, qv::Value::null());
        AddEmployee(kNoGroup, "S05", "Nora Nogroup", "61", "6161", {0, 0, 0, 0});
        Grant(gServers, "ACCEPTPAY");
        Grant(gServers, "CLOCKIN");
        Grant(gManagers, "VOIDCHECK");
        // The three manager rights from here on store the modify flag as -1, 0 and null, the forms
        // a reader of that column has to cope with.
        Grant(gManagers, "MNTEMP", qv::Value(-1));
        Grant(gManagers, "MNTLOGINGP", qv::Value(0));
        Grant(gManagers, "MNTTABLE", qv::Value::null());
        qv::g().gWorkstationName = QStringLiteral("WS1");
    }
    void TearDown() override
    {
        // The installed hook holds a pointer to this fixture, so it has to go before the fixture
        // is destroyed.
        staff::hooks() = staff::StaffHooks();
        QvTest::TearDown();
    }

    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    // Gives the first column of the first row; with no row it gives a default Value instead of
    // failing.
    qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }

    void AddGroup(long id, const char* name, bool super, long role)
    {
        Exec(QStringLiteral("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (?,?,?,?)"),
             {id, name, role, qv::Value(super)});
    }
    void AddEmployee(long id, const char* code, const char* name, const char* loginId, const char* password,
                     std::array<long, 4> groups, qv::Value locked = qv::Value(0))
    {
        // The parameters are matched by position: six fixed ones here, then the four group
        // columns. The order must follow the column list below.
        qv::Params p{id, code, name, loginId, staff::HashPassword(QString::fromLatin1(password)), locked};
        // 0 marks an unused slot and is stored as null, so {3, 0, 4, 0} becomes 3, null, 4, null.
        for (long g : groups) p.push_back(g > 0 ? qv::Value(g) : qv::Value::null());
        Exec(QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginId,LoginPassword,isLocked,"
                            "LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4) VALUES (?,?,?,?,?,?,?,?,?,?)"),
             p);
    }
    long FunctionId(const char* code)
    {
        return static_cast<long>(One(QStringLiteral("SELECT id FROM P_FunctionCode WHERE FunctionCode=?"), {code}).toInt());
    }
    void Grant(long group, const char* code, qv::Value allowModify = qv::Value(0))
    {
        const long fn = FunctionId(code);
        // Stops a mistyped function code here, before it becomes a right to nothing. It leaves
        // only Grant, so the test itself goes on.
        ASSERT_GT(fn, 0) << code;
        // The next id is worked out inside the statement; in an empty table COALESCE turns the
        // missing maximum into 0, and the first id is 1.
        Exec(QStringLiteral("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) VALUES "
                            "((SELECT COALESCE(MAX(id),0)+1 FROM P_LoginGroupDtl),?,?,?)"),
             {group, fn, allowModify});
    }
    void AddSession(long id, long employee, const char* ws, const char* status = "A")
    {
        Exec(QStringLiteral("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) VALUES "
                            "(?,?,'2024-01-01 08:00:00',?,?)"),
             {id, employee, ws, status});
    }
    long Count(const QString& table, const QString& where = QStringLiteral("1=1"), const qv::Params& p = {})
    {
        // The table and condition become part of the SQL text, so values belong in p, matched to
        // question marks in where.
        return static_cast<long>(
            One(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where, p).toInt());
    }
    static QString T(long n) { return bas_common::GetLangText(n); }
    // How many messages shown so far carry text n.
    int ShownCount(long n) const
    {
        // The longest piece of the text between its placeholders identifies it.
        QString piece;
        // A text reaching the split as "Session %s0 has ended" gives "Session " with 8 characters
        // and " has ended" with 10, so the second is searched for. On a tie the earlier piece
        // stays.
        for (const QString& part :
             bas_common::ExpandMarks(bas_common::GetLangText(n)).split(QRegularExpression(QStringLiteral("%s[0-9]|&s[0-9]?"))))
            if (part.size() > piece.size()) piece = part;
        int k = 0;
        for (const auto& m : user.shown)
            if (m.message.contains(piece)) ++k;
        return k;
    }
    bool Shown(long n) const { return ShownCount(n) > 0; }
};

} // namespace qvtest
