/*
 * Exercises the functions behind the staff screens on a fixture database and checks three things
 * together: the returned result, the message shown and the rows left in the tables. The first part
 * takes employee records through the form check, saving and loading, including passwords, login
 * ids and groups that vanish while a record is being edited. The second saves and deletes login
 * groups with their rights and discounts. The last part compares the two function catalogues, lets
 * two workstations save the same value at once, and runs the database generator as a separate
 * process. The tests steer the code through the globals of qv::g(), so the user, edition and
 * language have to be set before the call they are meant for.
 */
#include "staff/StaffFixture.h"

#include "core/LangText.h"
#include "core/Schema.h"
#include "staff/Employee.h"
#include "staff/LoginGroup.h"

#include <QProcess>

using namespace qvtest;
using staff::EmployeeField;
using staff::EmployeeRecord;

namespace {

// Logs in as a manager who may hand out the servers' group. Tests that are not about rights switch
// the super-user flag on, so the guards cannot interfere.
class EmployeeTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // The user is a manager who holds what the servers' group allows, so he may hand it out.
        qv::g().gLoginGroupId = gManagers;
        Grant(gManagers, "ACCEPTPAY");
        Grant(gManagers, "CLOCKIN");
    }
    // A record that passes the form check as it stands: its code, name and login id are free in
    // the fixture, and gServers is a group the manager may give. Tests spoil one field at a time.
    EmployeeRecord NewEmployee()
    {
        EmployeeRecord r;
        r.EmpId = QStringLiteral("N01");
        r.EmployeeName = QStringLiteral("Ned New");
        r.TitleID = 1;
        r.LoginId = QStringLiteral("81");
        r.LoginPassword = QStringLiteral("8181");
        r.LoginGroups = {gServers, 0, 0, 0};
        return r;
    }
};

TEST_F(EmployeeTest, ValidationRulesInOrder)
{
    // A case changes the valid record and names the field the check should point to, with the
    // number of its message; 0 means no message.
    struct Case {
        const char* what;
        std::function<void(EmployeeRecord&)> change;
        EmployeeField field;
        long message;
    };
    // Exactly one of login id and password missing gives 3509, while both missing gives 3507, the
    // same message as for a value that is not a number. In the group case a second group is filled
    // in, which does not make up for an empty first slot. The password 1.5 is a number but not
    // made of digits alone, and it is refused too.
    const Case cases[] = {
        {"code required", [](auto& r) { r.EmpId = QStringLiteral("  "); }, EmployeeField::Code, 340},
        {"name required", [](auto& r) { r.EmployeeName.clear(); }, EmployeeField::Name, 340},
        {"login id without password", [](auto& r) { r.LoginPassword.clear(); }, EmployeeField::LoginId, 3509},
        {"password without login id", [](auto& r) { r.LoginId.clear(); }, EmployeeField::LoginId, 3509},
        {"termination on the join date", [](auto& r) { r.DateJoin = r.DateTerminate = QDate(2024, 1, 1); },
         EmployeeField::DateTerminate, 4063},
        {"title required", [](auto& r) { r.TitleID = 0; }, EmployeeField::Title, 3511},
        {"first group required",
         [](auto& r) {
             r.LoginGroups = {0, gServers, 0, 0};
         },
         EmployeeField::LoginGroup, 3513},
        {"code taken (any case)", [](auto& r) { r.EmpId = QStringLiteral("s01"); }, EmployeeField::Code, 3172},
        {"name taken", [](auto& r) { r.EmployeeName = QStringLiteral("Sam Server"); }, EmployeeField::Name, 3172},
        {"neither login id nor password", [](auto& r) { r.LoginId.clear(), r.LoginPassword.clear(); }, EmployeeField::LoginId,
         3507},
        {"login id not numeric", [](auto& r) { r.LoginId = QStringLiteral("8a"); }, EmployeeField::LoginId, 3507},
        {"password not numeric", [](auto& r) { r.LoginPassword = QStringLiteral("1.5"); }, EmployeeField::Password, 3507},
        {"valid", [](auto&) {}, EmployeeField::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EmployeeRecord r = NewEmployee();
        c.change(r);
        user.shown.clear();
        // True stands for a new employee, for whom the code is checked against those already
        // taken.
        EXPECT_EQ(staff::ValidForm(r, true), c.field);
        if (c.message) {
            ASSERT_EQ(user.shown.size(), 1u);
            // The text in front of the first placeholder is compared, since the field name is
            // filled in later. For a message without a placeholder indexOf gives -1, and left(-1)
            // returns the whole text.
            EXPECT_TRUE(user.shown[0].message.contains(T(c.message).left(T(c.message).indexOf(QStringLiteral("%s1")))));
        } else {
            EXPECT_TRUE(user.shown.empty());
        }
    }
}

// A site without titles cannot save an employee: the message says where titles are made, in
// the words of the menu and the reference page the user will look for, in every language.
TEST_F(EmployeeTest, AMissingTitleSaysWhereTitlesAreMade)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        // The language is switched before the check runs and before the expected words are
        // fetched, so both come from the same language.
        qv::g().gLangIndex = lang;
        EmployeeRecord r = NewEmployee();
        r.TitleID = 0;
        user.shown.clear();
        EXPECT_EQ(staff::ValidForm(r, true), EmployeeField::Title);
        ASSERT_EQ(user.shown.size(), 1u);
        for (const QString& words : {bas_common::GetMenuDescription(QStringLiteral("SETUP")),
                                     bas_common::GetMenuDescription(QStringLiteral("REFFILES")), bas_common::GetLangText(4024)}) {
            // Any text contains the empty string, so a missing translation would otherwise pass
            // unnoticed.
            ASSERT_FALSE(words.isEmpty());
            EXPECT_TRUE(user.shown[0].message.contains(words)) << words.toStdString();
        }
    }
    // The index is a global, so it is set back once the loop is done.
    qv::g().gLangIndex = 0;
}

TEST_F(EmployeeTest, SaveStoresTheHashAndKeepsItWhenTheBoxIsLeftEmpty)
{
    qv::g().gIsSuperUser = true;
    EmployeeRecord r = NewEmployee();
    // The apostrophe would end the string early if the notes were pasted into the SQL text.
    r.Notes = QStringLiteral("O'Brien's notes");
    ASSERT_TRUE(staff::SaveDB(r, true));
    // A successful save of a new employee puts the generated id into the record.
    ASSERT_GT(r.EmployeeId, 0);
    const QString hash =
        One(QStringLiteral("SELECT LoginPassword FROM P_Employee WHERE EmployeeId=?"), {r.EmployeeId}).toString();
    EXPECT_TRUE(staff::VerifyPassword(hash, QStringLiteral("8181")));
    // Besides matching the password, the stored text must not contain it anywhere.
    EXPECT_FALSE(hash.contains(QStringLiteral("8181")));
    EXPECT_EQ(One(QStringLiteral("SELECT Notes FROM P_Employee WHERE EmployeeId=?"), {r.EmployeeId}).toString(),
              QStringLiteral("O'Brien's notes"));

    EmployeeRecord loaded;
    ASSERT_TRUE(staff::LoadEmployee(r.EmployeeId, loaded));
    // The hash is not handed to the screen. An empty password in a loaded record therefore means
    // that the stored one is kept, not that it is removed.
    EXPECT_TRUE(loaded.LoginPassword.isEmpty());
    loaded.EmployeeName = QStringLiteral("Ned Renamed");
    loaded.EmpId = QStringLiteral("CHANGED"); // the code box is disabled in edit mode; the code never changes
    ASSERT_TRUE(staff::SaveDB(loaded, false));
    EXPECT_EQ(One(QStringLiteral("SELECT EmpId FROM P_Employee WHERE EmployeeId=?"), {r.EmployeeId}).toString(),
              QStringLiteral("N01"));
    // Compared as text with the earlier hash: a save with an empty box has to leave the column
    // untouched.
    EXPECT_EQ(One(QStringLiteral("SELECT LoginPassword FROM P_Employee WHERE EmployeeId=?"), {r.EmployeeId}).toString(), hash);

    // A filled box replaces the hash, even though nothing else in the record has changed.
    loaded.LoginPassword = QStringLiteral("9191");
    ASSERT_TRUE(staff::SaveDB(loaded, false));
    EXPECT_TRUE(staff::VerifyPassword(
        One(QStringLiteral("SELECT LoginPassword FROM P_Employee WHERE EmployeeId=?"), {r.EmployeeId}).toString(),
        QStringLiteral("9191")));
    // A password just typed must not end up in the log in plain text.
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("9191")));
}

TEST_F(EmployeeTest, DuplicateLoginIdIsRefused)
{
    EmployeeRecord r = NewEmployee();
    // The login id 21 already belongs to an employee of the fixture. Code and name are free, so
    // 4030 can only come from the login id.
    r.LoginId = QStringLiteral("21");
    EXPECT_FALSE(staff::SaveDB(r, true));
    EXPECT_TRUE(Shown(4030));
    EXPECT_EQ(Count(QStringLiteral("P_Employee"), QStringLiteral("EmpId='N01'")), 0);
}

TEST_F(EmployeeTest, ALoginIdTypedWithBlanksIsStoredAsTheNumberTheLoginPadSends)
{
    qv::g().gIsSuperUser = true;
    EmployeeRecord r = NewEmployee();
    // Blanks are cut off both when adding (here) and when editing (below). Stored with them, the
    // id would never equal the digits sent at login.
    r.LoginId = QStringLiteral(" 82 ");
    ASSERT_TRUE(staff::SaveDB(r, true));
    EXPECT_EQ(One(QStringLiteral("SELECT LoginId FROM P_Employee WHERE EmployeeId=?"), {r.EmployeeId}).toString(),
              QStringLiteral("82"));

    EmployeeRecord loaded;
    ASSERT_TRUE(staff::LoadEmployee(r.EmployeeId, loaded));
    loaded.LoginId = QStringLiteral("83 ");
    ASSERT_TRUE(staff::SaveDB(loaded, false));
    EXPECT_EQ(One(QStringLiteral("SELECT LoginId FROM P_Employee WHERE EmployeeId=?"), {r.EmployeeId}).toString(),
              QStringLiteral("83"));
}

TEST_F(EmployeeTest, AnEmployeeDeletedAtAnotherWorkstationIsNotSavedSilently)
{
    EmployeeRecord r;
    ASSERT_TRUE(staff::LoadEmployee(kServer, r));
    r.EmployeeName = QStringLiteral("Renamed");
    r.TitleID = 1;
    // The row disappears after the record was loaded, as if deleted elsewhere while the screen was
    // open.
    Exec(QStringLiteral("DELETE FROM P_Employee WHERE EmployeeId=?"), {kServer});
    // An empty password keeps the stored hash and a filled one writes a new hash; in both cases
    // the save has to notice that no row is left.
    for (const char* password : {"", "2222"}) {
        SCOPED_TRACE(password);
        user.shown.clear();
        r.LoginPassword = QString::fromLatin1(password);
        EXPECT_FALSE(staff::SaveDB(r, false));
        // Exactly one message: the user is told that the employee is gone, without further errors
        // after it.
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_TRUE(Shown(43025));
    }
    // The failed save must not bring the employee back as a new row.
    EXPECT_EQ(Count(QStringLiteral("P_Employee"), QStringLiteral("EmployeeId=?"), {kServer}), 0);
}

TEST_F(EmployeeTest, AGroupDeletedWhileTheScreenWasOpenIsNotGivenToAnEmployee)
{
    // The screen's group lists were read when it opened; another workstation then deleted the
    // cashiers' group. An employee saved with it could not log in, without a word why.
    qv::g().gIsSuperUser = true;
    EmployeeRecord edited;
    ASSERT_TRUE(staff::LoadEmployee(kServer, edited));
    edited.TitleID = 1;
    // The records are prepared before the group is deleted, so both carry an id that was valid
    // when it was chosen.
    edited.LoginGroups = {gCashiers, 0, 0, 0};
    EmployeeRecord added = NewEmployee();
    // The deleted group stands in the third slot behind an empty second one, so a check that
    // stopped at the first gap would miss it.
    added.LoginGroups = {gServers, 0, gCashiers, 0};
    ASSERT_TRUE(staff::DeleteLoginGroup(gCashiers));
    struct Case {
        const char* what;
        EmployeeRecord* rec;
        bool newMode;
    };
    for (const Case& c : {Case{"edited employee", &edited, false}, Case{"new employee", &added, true}}) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        EXPECT_FALSE(staff::SaveDB(*c.rec, c.newMode));
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_TRUE(Shown(43026));
    }
    EXPECT_EQ(Count(QStringLiteral("P_Employee"), QStringLiteral("EmpId='N01'")), 0);
    // The refused edit left Sam in the servers' group he had before.
    EXPECT_EQ(One(QStringLiteral("SELECT LoginGroupID FROM P_Employee WHERE EmployeeId=?"), {long(kServer)}).toInt(), gServers);

    // The groups that are still there are saved as before, and a group the employee already
    // holds is not looked at: a new password for him is still saved.
    added.LoginGroups = {gServers, 0, 0, 0};
    EXPECT_TRUE(staff::SaveDB(added, true));
    // No group has the id 99. Max already holds it when he is loaded, so it does not count as
    // newly given; checking it would block harmless changes to him.
    Exec(QStringLiteral("UPDATE P_Employee SET LoginGroupId4=99 WHERE EmployeeId=?"), {long(kMulti)});
    EmployeeRecord holder;
    ASSERT_TRUE(staff::LoadEmployee(kMulti, holder));
    holder.TitleID = 1;
    holder.LoginPassword = QStringLiteral("3232");
    EXPECT_TRUE(staff::SaveDB(holder, false));
}

TEST_F(EmployeeTest, OnlyASuperUserGivesASuperUserGroup)
{
    struct Case {
        const char* what;
        bool superUser;
        long employee; // 0: a new one
        std::array<long, 4> groups;
        bool saved;
    };
    // The last case really puts Sam into the super-user group, after which a manager could not
    // edit him any more, so it has to stay behind the manager's edit of him. The refused cases
    // place the group in the fourth slot as well as the first, and include taking it away.
    const Case cases[] = {
        {"manager adds an employee in a super-user group", false, 0, {gServers, 0, 0, gSuper}, false},
        {"manager gives an employee a super-user group", false, kServer, {gSuper, 0, 0, 0}, false},
        {"manager edits the super user", false, kAdmin, {gSuper, 0, 0, 0}, false},
        {"manager takes the super-user group away", false, kAdmin, {gManagers, 0, 0, 0}, false},
        {"manager edits an ordinary employee", false, kServer, {gServers, gCashiers, 0, 0}, true},
        {"super user gives the group", true, kServer, {gSuper, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qv::g().gIsSuperUser = c.superUser;
        user.shown.clear();
        EmployeeRecord r;
        if (c.employee) {
            ASSERT_TRUE(staff::LoadEmployee(c.employee, r));
            r.TitleID = 1;
        } else {
            r = NewEmployee();
        }
        // For an existing employee these are the groups just loaded, kept for the comparison after
        // a refusal.
        const std::array<long, 4> storedBefore = r.LoginGroups;
        r.LoginGroups = c.groups;
        EXPECT_EQ(staff::SaveDB(r, c.employee == 0), c.saved);
        // The message appears exactly when the save is refused, so the successful cases also show
        // that it is not raised needlessly.
        EXPECT_EQ(Shown(21001), !c.saved);
        if (!c.saved && c.employee) {
            // Read into a fresh record, because r still holds the groups that were refused.
            EmployeeRecord after;
            ASSERT_TRUE(staff::LoadEmployee(c.employee, after));
            EXPECT_EQ(after.LoginGroups, storedBefore);
        }
    }
    // The last case ran as a super user; the delete is to be tried by a manager.
    qv::g().gIsSuperUser = false;
    EXPECT_FALSE(staff::DeleteEmployee(kAdmin));
    EXPECT_EQ(Count(QStringLiteral("P_Employee"), QStringLiteral("EmployeeId=1")), 1);
}

class LoginGroupTest : public StaffTest {};

TEST_F(LoginGroupTest, SaveReplacesOnlyTheListedRights)
{
    const long clockIn = FunctionId("CLOCKIN");
    const long acceptPay = FunctionId("ACCEPTPAY");
    const long mntEmp = FunctionId("MNTEMP");
    staff::LoginGroupEdit g;
    g.id = gServers;
    g.name = QStringLiteral("Servers");
    g.roleId = 4;
    g.listedFunctionIds = {clockIn, mntEmp}; // ACCEPTPAY is not listed: it stays
    // Both rights ask for the modify flag. Each entry carries the function's group as its third
    // value, and that decides whether the flag is kept: SECURITY is a modify group, FRONTDESK is
    // not.
    g.rights = {{mntEmp, true, QStringLiteral("SECURITY")}, {clockIn, true, QStringLiteral("FRONTDESK")}};
    g.discountIds = {7};
    ASSERT_TRUE(staff::SaveLoginGroup(g, qv::enDineIn));
    EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDtl"), QStringLiteral("LoginGroupId=3 AND FunctionID=?"), {acceptPay}), 1);
    EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDtl"), QStringLiteral("LoginGroupId=3 AND FunctionID=?"), {clockIn}), 1);
    // Read through the query that joins groups, functions and flags by code; true is stored as -1.
    EXPECT_EQ(One(QStringLiteral("SELECT IsAllowModify FROM qryLoginAuth WHERE FuncCode='MNTEMP' AND loginGroupID=3")).toInt(),
              -1);
    EXPECT_EQ(One(QStringLiteral("SELECT IsAllowModify FROM qryLoginAuth WHERE FuncCode='CLOCKIN' AND loginGroupID=3")).toInt(),
              0)
        << "outside the modify groups the flag is saved as false";
    // The one discount row is the 7 from the record. The next save offers two others, so a count
    // of 1 afterwards shows that neither was written.
    EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=3")), 1);

    // The reservation edition neither deletes nor writes discounts.
    g.discountIds = {8, 9};
    ASSERT_TRUE(staff::SaveLoginGroup(g, qv::enReservation));
    EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=3")), 1);

    // A name of another group, in other case, is refused.
    staff::LoginGroupEdit dup;
    // No id is set, so this asks for a new group, whose name differs from the existing Managers
    // only in case.
    dup.name = QStringLiteral("MANAGERS");
    EXPECT_FALSE(staff::SaveLoginGroup(dup, qv::enDineIn));
    EXPECT_TRUE(Shown(3172));
}

TEST_F(LoginGroupTest, WhereNoScreenGrantsDiscountsAGroupComingToSettleChecksIsGivenThemAll)
{
    Exec(QStringLiteral("INSERT INTO P_PromotionDiscount (id,DiscountName) VALUES (7,'Staff'),(8,'Birthday')"));
    const long acceptPay = FunctionId("ACCEPTPAY");
    const long clockIn = FunctionId("CLOCKIN");
    // Two discounts exist, so a group that is given them all has 2. This happens only in the
    // reservation edition; in the other two the group stays at 0.
    const struct {
        long systemType;
        long granted; // discounts of the cashiers once they settle checks
    } cases[] = {{qv::enDineIn, 0}, {qv::enQuickService, 0}, {qv::enReservation, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemType);
        // Each edition starts with a group that has neither rights nor discounts, as the grant
        // depends on the right to settle checks being new.
        Exec(QStringLiteral("DELETE FROM P_LoginGroupDiscount"));
        Exec(QStringLiteral("DELETE FROM P_LoginGroupDtl WHERE LoginGroupId=?"), {gCashiers});
        staff::LoginGroupEdit g;
        g.id = gCashiers;
        g.name = QStringLiteral("Cashiers");
        g.roleId = 3;
        g.listedFunctionIds = {acceptPay, clockIn};
        // The first save gives only CLOCKIN. It shows that saving as such grants no discounts,
        // before ACCEPTPAY is added.
        g.rights = {{clockIn, false, QStringLiteral("FRONTDESK")}};
        ASSERT_TRUE(staff::SaveLoginGroup(g, c.systemType));
        EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=?"), {gCashiers}), 0);
        // Now the group goes from not holding ACCEPTPAY to holding it, the moment at which the
        // discounts are given.
        g.rights.push_back({acceptPay, false, QStringLiteral("OPERATION")});
        ASSERT_TRUE(staff::SaveLoginGroup(g, c.systemType));
        EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=?"), {gCashiers}), c.granted);
        // Saved again, holding the right all along: given nothing twice.
        ASSERT_TRUE(staff::SaveLoginGroup(g, c.systemType));
        EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=?"), {gCashiers}), c.granted);
    }
}

TEST_F(LoginGroupTest, AGroupDeletedAtAnotherWorkstationIsNotReportedAsSaved)
{
    const long clockIn = FunctionId("CLOCKIN");
    staff::LoginGroupEdit g;
    g.id = gServers;
    g.name = QStringLiteral("Servers");
    g.roleId = 4;
    g.listedFunctionIds = {clockIn};
    g.rights = {{clockIn, false, QStringLiteral("FRONTDESK")}};
    g.discountIds = {7};
    // The rights and discounts are removed along with the group, so any such row found afterwards
    // must have been written by the failed save.
    Exec(QStringLiteral("DELETE FROM P_LoginGroupDtl WHERE LoginGroupId=?"), {gServers});
    Exec(QStringLiteral("DELETE FROM P_LoginGroupDiscount WHERE LoginGroupId=?"), {gServers});
    Exec(QStringLiteral("DELETE FROM P_LoginGroup WHERE id=?"), {gServers});
    EXPECT_FALSE(staff::SaveLoginGroup(g, qv::enDineIn));
    EXPECT_TRUE(Shown(43025));
    // Rows for a group that no longer exists would be picked up by a later group with the same id.
    EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDtl"), QStringLiteral("LoginGroupId=?"), {gServers}), 0);
    EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDiscount"), QStringLiteral("LoginGroupId=?"), {gServers}), 0);
}

TEST_F(LoginGroupTest, DeleteClearsEverySlotAndTheGroupsRows)
{
    // Employee 2 has the managers first and now the cashiers second, so the delete must clear a
    // later slot without disturbing the first.
    Exec(QStringLiteral("UPDATE P_Employee SET LoginGroupID2=4 WHERE EmployeeId=2"));
    ASSERT_TRUE(staff::DeleteLoginGroup(gCashiers));
    EXPECT_EQ(Count(QStringLiteral("P_Employee"), QStringLiteral("4 IN (COALESCE(LoginGroupID,0),COALESCE(LoginGroupID2,0),"
                                                                 "COALESCE(LoginGroupId3,0),COALESCE(LoginGroupId4,0))")),
              0);
    EXPECT_EQ(One(QStringLiteral("SELECT LoginGroupID FROM P_Employee WHERE EmployeeId=2")).toInt(), gManagers);
    // Employee 4 had the cashiers behind the servers; his first group is unaffected.
    EXPECT_EQ(One(QStringLiteral("SELECT LoginGroupID FROM P_Employee WHERE EmployeeId=4")).toInt(), gServers);
    ASSERT_TRUE(staff::DeleteLoginGroup(gManagers));
    EXPECT_EQ(Count(QStringLiteral("P_LoginGroupDtl"), QStringLiteral("LoginGroupId=2")), 0);
    // The managers were the only group this employee had left. The slot becomes NULL and not 0.
    EXPECT_TRUE(One(QStringLiteral("SELECT LoginGroupID FROM P_Employee WHERE EmployeeId=2")).isNull());
}

TEST_F(LoginGroupTest, AnEmployeeWhoseFirstGroupIsDeletedKeepsHisOtherGroupsFirst)
{
    // The login needs a first group. Ada holds Managers first and the super-user group after
    // it; Max holds Servers first and Cashiers third.
    Exec(QStringLiteral("UPDATE P_Employee SET LoginGroupID=?,LoginGroupID2=?,LoginGroupId4=? WHERE EmployeeId=?"),
         {long(gManagers), long(gSuper), long(gManagers), long(kAdmin)});
    // Reads the four slots in order and turns NULL into 0, so that they can be compared as a
    // whole.
    const auto groups = [this](long employee) {
        qv::Recordset rs = qv::g().gConn->Query(
            QStringLiteral("SELECT LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4 FROM P_Employee WHERE EmployeeId=?"),
            {employee});
        std::array<long, 4> out{};
        for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = rs[i].isNull() ? 0 : static_cast<long>(rs[i].toInt());
        return out;
    };
    ASSERT_TRUE(staff::DeleteLoginGroup(gManagers));
    // From managers, super user, none, managers only the super-user group remains. It moves from
    // the second slot to the first, so Ada can still log in.
    EXPECT_EQ(groups(kAdmin), (std::array<long, 4>{gSuper, 0, 0, 0}));
    ASSERT_TRUE(staff::DeleteLoginGroup(gServers));
    // Servers, none, cashiers, none becomes cashiers alone: the gap in between is closed as well.
    EXPECT_EQ(groups(kMulti), (std::array<long, 4>{gCashiers, 0, 0, 0}));
    EXPECT_EQ(groups(kServer), (std::array<long, 4>{0, 0, 0, 0})); // nothing left: no login
    // Moving the groups counts as a change to the employee, so his time of last update is set.
    EXPECT_FALSE(One(QStringLiteral("SELECT LastUpdated FROM P_Employee WHERE EmployeeId=?"), {long(kMulti)}).isNull());
}

TEST_F(LoginGroupTest, ChoicesComeFromIdsNotText)
{
    // The 0 is an empty slot and the servers appear twice, so four entries come down to two
    // choices.
    const auto choices = staff::LoginGroupChoices({gServers, 0, gCashiers, gServers});
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_TRUE(staff::LoginGroupChoices({}).empty());
    // The code of a modify group is matched exactly, including case.
    EXPECT_TRUE(staff::IsModifyGroup(QStringLiteral("FILEMAINT")));
    EXPECT_FALSE(staff::IsModifyGroup(QStringLiteral("filemaint")));
}

TEST_F(StaffTest, CatalogueIdsAgreeBetweenTheDatabases)
{
    qv::Recordset main =
        qv::g().gConn->Query(QStringLiteral("SELECT id,FunctionCode,SysMenuCode FROM P_FunctionCode ORDER BY id"));
    qv::Recordset sys =
        qv::g().gSysConn->Query(QStringLiteral("SELECT id,FunctionCode,SysMenuCode FROM P_SystemFunction ORDER BY id"));
    // The loop watches only the end of the main recordset, so equal row counts are made sure of
    // first.
    ASSERT_EQ(main.RecordCount(), sys.RecordCount());
    for (main.MoveFirst(), sys.MoveFirst(); !main.eof(); main.MoveNext(), sys.MoveNext()) {
        // Rights are stored by function id in the main database while the screens read the system
        // catalogue, so an id that meant different functions in the two would grant the wrong
        // right.
        EXPECT_EQ(main[0], sys[0]);
        EXPECT_EQ(main[1], sys[1]);
        EXPECT_EQ(main[2].toString(), sys[2].toString());
    }
}

// Two workstations that save the same name at once both pass the test before the write; the
// database's unique indexes refuse the second, which is told so in the user's language.
TEST_F(EmployeeTest, TheSameNameSavedAtTwoWorkstationsAtOnceIsRefusedOnce)
{
    const QString path = dir.path() + QStringLiteral("/Quorvane134.mdb");
    // The copy in a file gives both connections the same database to write to. The unique indexes
    // come along with it, and they are what the cases rely on.
    Exec(QStringLiteral("VACUUM INTO ?"), {path});
    qv::g().gConn = qv::OpenDatabase(path);
    // The refusal must reach the user in his own language, so a language other than index 0 is
    // chosen.
    qv::g().gLangIndex = 2;
    struct Case {
        const char* what;
        QString otherWorkstation; // what the other workstation commits while this one saves
        std::function<bool()> save;
        QString count;
    };
    // The other workstation's row clashes with this one's in a single column: for the employee
    // name only Ned New is shared, while the codes Z90 and N01 differ. This way each unique index
    // is tested by itself. New names, codes and login ids are used from case to case.
    const Case cases[] = {
        {"employee name",
         QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginGroupID) VALUES (90,'Z90','Ned New',3)"),
         [this] {
             EmployeeRecord r = NewEmployee();
             return staff::SaveDB(r, true);
         },
         QStringLiteral("SELECT COUNT(*) FROM P_Employee WHERE EmployeeName='Ned New'")},
        {"employee code",
         QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginGroupID) VALUES (91,'N02','Other',3)"),
         [this] {
             EmployeeRecord r = NewEmployee();
             r.EmpId = QStringLiteral("N02");
             r.EmployeeName = QStringLiteral("Nia New");
             r.LoginId = QStringLiteral("82");
             return staff::SaveDB(r, true);
         },
         QStringLiteral("SELECT COUNT(*) FROM P_Employee WHERE EmpId='N02'")},
        {"login id",
         QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,LoginId,LoginGroupID) VALUES (92,'Z92','Zed',"
                        "'83',3)"),
         [this] {
             EmployeeRecord r = NewEmployee();
             r.EmpId = QStringLiteral("N03");
             r.EmployeeName = QStringLiteral("Noa New");
             r.LoginId = QStringLiteral("83");
             return staff::SaveDB(r, true);
         },
         QStringLiteral("SELECT COUNT(*) FROM P_Employee WHERE LoginId='83'")},
        {"login-group name", QStringLiteral("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID) VALUES (90,'Hosts',4)"),
         [] {
             staff::LoginGroupEdit g;
             g.name = QStringLiteral("Hosts");
             g.roleId = 4;
             return staff::SaveLoginGroup(g, 2);
         },
         QStringLiteral("SELECT COUNT(*) FROM P_LoginGroup WHERE LoginGroupName='Hosts'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        // Starts as true, so the check passes only if the save itself reported the failure.
        bool saved = true;
        {
            // The save runs while the other workstation is alive, and the end of the block
            // destroys it before the table is read.
            OtherWorkstation other(path, {c.otherWorkstation});
            saved = c.save();
        }
        EXPECT_FALSE(saved);
        // One row is left, the one committed by the other workstation.
        EXPECT_EQ(One(c.count).toInt(), 1);
        ASSERT_FALSE(user.shown.empty());
        // The last message is compared with text 13002 as expanded in the current language, so a
        // raw database error would fail here.
        EXPECT_EQ(user.shown.back().message, bas_common::ExpandTextMarks(13002));
    }
}

TEST_F(QvTest, GeneratorDeliversTheSuperUserWithHashedPassword)
{
    struct Case {
        QStringList args;
        QString loginId, password;
    };
    // Without options the generator uses its default login; with both options it uses the given
    // values. The options are added behind the common ones.
    const Case cases[] = {
        {{}, QStringLiteral("1"), QStringLiteral("1234")},
        {{QStringLiteral("--admin-login"), QStringLiteral("77"), QStringLiteral("--admin-password"), QStringLiteral("4321")},
         QStringLiteral("77"),
         QStringLiteral("4321")}};
    int n = 0;
    for (const auto& c : cases) {
        // Each run writes to a folder of its own, so a database left by the first cannot pass for
        // the result of the second.
        const QString out = dir.path() + QStringLiteral("/gen") + QString::number(n++);
        QProcess gen;
        gen.start(QStringLiteral(QVDBGEN_PATH),
                  QStringList{QStringLiteral("--source"), DbSourceDir(), QStringLiteral("--out"), out} + c.args);
        ASSERT_TRUE(gen.waitForFinished(120000));
        // On failure the generator's error output is added to the test report, which is the only
        // trace of what went wrong in the other process.
        ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
        auto conn = qv::OpenDatabase(out + QStringLiteral("/data/Quorvane134.mdb"));
        qv::Recordset rs = conn->Query(QStringLiteral(
            "SELECT e.LoginId,e.LoginPassword,g.isSuperUser FROM P_Employee e JOIN P_LoginGroup g ON e.LoginGroupID=g.id"));
        // The join goes through the first group, the one the login needs. Exactly one employee is
        // delivered, and he must be found through it.
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs[0].toString(), c.loginId);
        EXPECT_TRUE(staff::VerifyPassword(rs[1].toString(), c.password));
        // Together with the check above: the stored value verifies against the password but is not
        // the password itself.
        EXPECT_NE(rs[1].toString(), c.password);
        EXPECT_TRUE(rs[2].toBool());
    }
    // Login passwords have to be numeric, as the form check demands. The generator must end with
    // an error for letters instead of delivering a login nobody can enter.
    QProcess bad;
    bad.start(QStringLiteral(QVDBGEN_PATH),
              {QStringLiteral("--source"), DbSourceDir(), QStringLiteral("--out"), dir.path() + QStringLiteral("/bad"),
               QStringLiteral("--admin-password"), QStringLiteral("abc")});
    ASSERT_TRUE(bad.waitForFinished(60000));
    EXPECT_NE(bad.exitCode(), 0);
}

} // namespace
