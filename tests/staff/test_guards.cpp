// The guards on employees and login groups: nobody hands out rights he lacks, and no change
// leaves the house without a super user who can log in.
#include "staff/StaffFixture.h"

#include "staff/Employee.h"
#include "staff/LoginGroup.h"

using namespace qvtest;
using staff::EmployeeRecord;

namespace {

// Ids after the four groups of the fixture, 1 to 4. SetUp writes the discounters' id as a literal
// 6 in its SQL, so the two must change together.
enum : long { gModifiers = 5, gDiscounters = 6 };

// Adds two groups that exceed the managers' rights in one respect each: one by an allow-modify
// flag, the other by a discount. That way a refusal in the tests can be traced to a single rule.
class GuardTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        AddGroup(gModifiers, "Login-group editors", false, 2);
        Grant(gModifiers, "MNTLOGINGP", qv::Value(-1)); // managers hold it without the modify flag
        AddGroup(gDiscounters, "Discounters", false, 2);
        Exec("INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountID) VALUES (1,6,7)");
        // Tests start as a manager; those about super users log in again as gSuper.
        LogInAs(gManagers);
    }
    static void LogInAs(long group)
    {
        qv::g().gLoginGroupId = group;
        qv::g().gIsSuperUser = group == gSuper;
    }
    // Returns an employee as loaded from the database, ready to be changed and saved. The title is
    // set because the form check refuses an employee without one. EXPECT is used since ASSERT
    // works only in functions returning void.
    EmployeeRecord Stored(long id)
    {
        EmployeeRecord r;
        EXPECT_TRUE(staff::LoadEmployee(id, r));
        r.TitleID = 1;
        return r;
    }
    // A valid new employee who differs between cases only in his groups. The code N01 is the one
    // the loop below deletes and counts.
    EmployeeRecord Newcomer(std::array<long, 4> groups)
    {
        EmployeeRecord r;
        r.EmpId = QStringLiteral("N01");
        r.EmployeeName = QStringLiteral("Ned New");
        r.TitleID = 1;
        r.LoginId = QStringLiteral("81");
        r.LoginPassword = QStringLiteral("8181");
        r.LoginGroups = groups;
        return r;
    }
};

TEST_F(GuardTest, AUserGivesAndChangesOnlyWhatLiesWithinHisOwnRights)
{
    struct Case {
        const char* what;
        long employee; // 0: a new one
        std::array<long, 4> groups;
        long refusal; // 0: saved
    };
    // The group that exceeds his rights stands in the first, second or fourth slot, so a guard
    // that looked at the first slot alone would fail here. Code 43020 refuses groups being given,
    // 43021 refuses touching an employee who already holds more, and 21001 protects super-user
    // groups.
    const Case cases[] = {
        {"a group with functions he lacks", 0, {gServers, 0, 0, 0}, 43020},
        {"a group with an allow-modify flag he lacks", 0, {gCashiers, gModifiers, 0, 0}, 43020},
        {"a group with a discount he lacks", 0, {gCashiers, 0, 0, gDiscounters}, 43020},
        {"a group without rights", 0, {gCashiers, 0, 0, 0}, 0},
        {"his own group", 0, {gManagers, 0, 0, 0}, 0},
        // Sam's servers' group holds rights the manager lacks: changing his login would let
        // the manager log in with them.
        {"an employee whose group holds more", kServer, {gCashiers, 0, 0, 0}, 43021},
        {"a super-user group", kServer, {gSuper, 0, 0, 0}, 21001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up in the fixture, so without clearing them Shown could find one from an
        // earlier case.
        user.shown.clear();
        // The cases that succeed leave N01 behind; the next newcomer would then be refused as a
        // duplicate instead of for his groups.
        Exec("DELETE FROM P_Employee WHERE EmpId='N01'");
        EmployeeRecord r = c.employee ? Stored(c.employee) : Newcomer(c.groups);
        // For a stored employee these are the groups in the database, taken before the case
        // overwrites them in the record.
        const auto before = r.LoginGroups;
        r.LoginGroups = c.groups;
        EXPECT_EQ(staff::SaveDB(r, c.employee == 0), c.refusal == 0);
        if (c.refusal) {
            EXPECT_TRUE(Shown(c.refusal));
            // The employee is loaded afresh, since the record in hand carries the refused groups
            // whatever the database holds.
            if (c.employee) EXPECT_EQ(Stored(c.employee).LoginGroups, before);
            else EXPECT_EQ(Count("P_Employee", "EmpId='N01'"), 0);
        }
    }
    user.shown.clear();
    // Deleting is held to the same limit as changing: Sam's group still holds rights the manager
    // lacks.
    EXPECT_FALSE(staff::DeleteEmployee(kServer));
    EXPECT_TRUE(Shown(43021));
    EXPECT_EQ(Count("P_Employee", "EmployeeId=?", {kServer}), 1);

    // Once his group holds the servers' rights, the same changes go through.
    Grant(gManagers, "ACCEPTPAY");
    Grant(gManagers, "CLOCKIN");
    // Sam is changed first and deleted last, so both paths are seen to open with the same two
    // grants.
    EmployeeRecord sam = Stored(kServer);
    sam.LoginGroups = {gCashiers, gServers, 0, 0};
    EXPECT_TRUE(staff::SaveDB(sam, false));
    EXPECT_TRUE(staff::DeleteEmployee(kServer));
}

TEST_F(GuardTest, NoChangeLeavesTheHouseWithoutASuperUserLogin)
{
    LogInAs(gSuper);
    struct Case {
        const char* what;
        std::function<bool()> change;
    };
    // Each change is a function rather than a prepared record, so the employee is loaded when his
    // case runs and not when the table is built.
    const Case cases[] = {
        {"locking the only super user",
         [this] {
             EmployeeRecord r = Stored(kAdmin);
             r.isLocked = true;
             return staff::SaveDB(r, false);
         }},
        {"moving him to another group",
         [this] {
             EmployeeRecord r = Stored(kAdmin);
             r.LoginGroups = {gManagers, 0, 0, 0};
             return staff::SaveDB(r, false);
         }},
        {"deleting him", [] { return staff::DeleteEmployee(kAdmin); }},
        {"deleting his group", [] { return staff::DeleteLoginGroup(gSuper); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        EXPECT_FALSE(c.change());
        // Taking away the last login is refused with 43022 and touching a super-user group with
        // 43024. The table mixes both kinds, so either message will do.
        EXPECT_TRUE(Shown(43022) || Shown(43024));
        // An empty lock flag is read as unlocked in this count, which must find Ada still in her
        // group and able to log in.
        EXPECT_EQ(Count("P_Employee", "EmployeeId=1 AND COALESCE(isLocked,0)=0 AND LoginGroupID=1"), 1);
        EXPECT_EQ(Count("P_LoginGroup", "id=1"), 1);
    }
    // With a second super user who can log in, the first may be locked.
    AddEmployee(8, "ADM2", "Bea Backup", "2", "2222", {gCashiers, gSuper, 0, 0});
    EmployeeRecord r = Stored(kAdmin);
    r.isLocked = true;
    EXPECT_TRUE(staff::SaveDB(r, false));
    // ... but then not the second: the first is locked.
    r = Stored(8);
    r.isLocked = true;
    EXPECT_FALSE(staff::SaveDB(r, false));
}

// Two super users take each other off at two workstations at once: the guard reads who is left
// under the same write lock as the change, so the second change sees the first and is refused.
TEST_F(GuardTest, TwoSuperUsersLockingEachOtherOutAtOnceCannotBothSucceed)
{
    // Both are super users, so neither change is refused for lack of rights and only the rule
    // about the last login can stop it.
    LogInAs(gSuper);
    AddEmployee(8, "ADM2", "Bea Backup", "2", "2222", {gSuper, 0, 0, 0});
    const QString path = dir.path() + QStringLiteral("/Quorvane134.mdb");
    // VACUUM INTO writes a copy of the database to a file that a second connection can open.
    // Switching gConn to that file puts this side and OtherWorkstation on the same data; it has to
    // happen before the cases run.
    Exec("VACUUM INTO ?", {path});
    qv::g().gConn = qv::OpenDatabase(path);
    struct Case {
        const char* what;
        const char* elsewhere;      // Bea, at the other workstation, takes Ada off
        std::function<bool()> here; // Ada takes Bea off
    };
    const Case cases[] = {
        {"both locked", "UPDATE P_Employee SET isLocked=-1 WHERE EmployeeId=1",
         [this] {
             EmployeeRecord r = Stored(8);
             r.isLocked = true;
             return staff::SaveDB(r, false);
         }},
        {"moved to another group and deleted", "UPDATE P_Employee SET LoginGroupID=2 WHERE EmployeeId=1",
         [] { return staff::DeleteEmployee(8); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The other workstation's change from the previous case has taken Ada off, so both are
        // made full super users again. Otherwise the second case would start with only one.
        Exec("UPDATE P_Employee SET isLocked=0, LoginGroupID=1 WHERE EmployeeId IN (1,8)");
        user.shown.clear();
        // Starts as true, so the check below passes only if the change itself returned false.
        bool done = true;
        {
            // The block limits the other workstation's life to this one save: its destructor has
            // run before the results are read.
            OtherWorkstation other(path, {QString::fromLatin1(c.elsewhere)});
            done = c.here();
        }
        EXPECT_FALSE(done);
        EXPECT_TRUE(Shown(43022));
        // Ada was taken off elsewhere, so Bea has to be left unlocked and in her group.
        EXPECT_EQ(Count("P_Employee", "EmployeeId=8 AND isLocked=0 AND LoginGroupID=1"), 1);
    }
}

TEST_F(GuardTest, ASuperUserTheLoginWouldRefuseIsNotCountedAsTheOneLeft)
{
    LogInAs(gSuper);
    // Bea holds the super-user group too, but in a way the login refuses her.
    struct Case {
        const char* what;
        const char* change;
    };
    // Each change breaks one thing the login needs and leaves the super-user group in Bea's second
    // slot. A guard that merely looked for that group would count her and let Ada go.
    const Case cases[] = {
        {"her lock flag is empty", "UPDATE P_Employee SET isLocked=NULL WHERE EmployeeId=8"},
        {"she has no first group", "UPDATE P_Employee SET LoginGroupID=NULL WHERE EmployeeId=8"},
        {"she has no password", "UPDATE P_Employee SET LoginPassword=NULL WHERE EmployeeId=8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Bea is made anew, so a case carries only its own defect and not the one before it.
        Exec("DELETE FROM P_Employee WHERE EmployeeId=8");
        AddEmployee(8, "ADM2", "Bea Backup", "2", "2222", {gCashiers, gSuper, 0, 0});
        Exec(QString::fromLatin1(c.change));
        user.shown.clear();
        EmployeeRecord r = Stored(kAdmin);
        r.isLocked = true;
        EXPECT_FALSE(staff::SaveDB(r, false));
        EXPECT_TRUE(Shown(43022));
        // Deleting Ada has to be refused on the same count as locking her.
        EXPECT_FALSE(staff::DeleteEmployee(kAdmin));
        EXPECT_EQ(Count("P_Employee", "EmployeeId=1 AND isLocked=0"), 1);
    }
}

TEST_F(GuardTest, ASuperUserGroupIsNeitherChangedNorDeleted)
{
    LogInAs(gSuper);
    staff::LoginGroupEdit g;
    g.id = gSuper;
    g.name = QStringLiteral("Renamed");
    g.roleId = 1;
    // The second argument is the edition, which decides how discounts are handled; the refusal
    // comes before anything is written.
    EXPECT_FALSE(staff::SaveLoginGroup(g, 1));
    EXPECT_TRUE(Shown(43024));
    EXPECT_EQ(One("SELECT LoginGroupName FROM P_LoginGroup WHERE id=1").toString(), QStringLiteral("Super User"));
    // With Bea there is a second super user, so this refusal rests on the group being a super-user
    // group and not on somebody being the last.
    AddEmployee(8, "ADM2", "Bea Backup", "2", "2222", {gSuper, 0, 0, 0});
    EXPECT_FALSE(staff::DeleteLoginGroup(gSuper));
    EXPECT_EQ(Count("P_LoginGroup", "id=1"), 1);
}

TEST_F(GuardTest, ASystemEmployeeKeepsEverythingButHisPasswordAndIsNeverDeleted)
{
    LogInAs(gSuper);
    // The flag is set before the employee is loaded, so the record and the row agree on it.
    Exec("UPDATE P_Employee SET IsSystem=-1 WHERE EmployeeId=1");
    EmployeeRecord r = Stored(kAdmin);
    r.EmployeeName = QStringLiteral("Renamed");
    r.LoginId = QStringLiteral("77");
    r.isLocked = true;
    r.LoginPassword = QStringLiteral("4321");
    // The save succeeds although three of the four changes are dropped: for a system employee only
    // the password is written. A caller cannot tell from the return value that the name, login id
    // and lock were left as they were.
    EXPECT_TRUE(staff::SaveDB(r, false));
    EXPECT_EQ(One("SELECT EmployeeName FROM P_Employee WHERE EmployeeId=1").toString(), QStringLiteral("Ada Admin"));
    EXPECT_EQ(One("SELECT LoginId FROM P_Employee WHERE EmployeeId=1").toString(), QStringLiteral("1"));
    EXPECT_EQ(One("SELECT isLocked FROM P_Employee WHERE EmployeeId=1").toInt(), 0);
    // The stored value is a hash, so it is checked with VerifyPassword instead of being compared
    // with the typed text.
    EXPECT_TRUE(staff::VerifyPassword(One("SELECT LoginPassword FROM P_Employee WHERE EmployeeId=1").toString(),
                                      QStringLiteral("4321")));

    // With a second super user present, the delete would not be stopped by the rule about the last
    // login; 43023 shows that the system flag alone stops it.
    AddEmployee(8, "ADM2", "Bea Backup", "2", "2222", {gSuper, 0, 0, 0});
    EXPECT_FALSE(staff::DeleteEmployee(kAdmin));
    EXPECT_TRUE(Shown(43023));
    EXPECT_EQ(Count("P_Employee", "EmployeeId=1"), 1);
}

} // namespace
