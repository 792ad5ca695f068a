// The login-group screen's rules: the functions a role may be given in an edition, loading
// and ticking a group, a role change, and the ticks a user outside a super-user group may
// change.
#include "staff/StaffFixture.h"

#include "staff/MntLoginGroupLogic.h"

using namespace qvtest;
using staff::MntLoginGroupLogic;

namespace {

// Extends the catalogue with a role and three functions whose lists and edition flags are known,
// so the tests do not depend on which roles the delivered functions name. Discount 7 belongs to
// the managers and discount 8 to nobody.
class LoginGroupScreenTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        auto& sys = *qv::g().gSysConn;
        // The id 12 is chosen because its text contains both 1 and 2: a search for the role's
        // digits inside a list would wrongly match roles 1 and 2.
        sys.Execute("INSERT INTO P_SysRole (id,RoleCode,RoleName,isActive) VALUES (12,'TRAINEE','Trainee',-1)");
        // 900 is for role 12 alone, 901 is missing from the dine-in edition and has a blank in its
        // role list, and 902 is open to roles 2, 4 and 12 in all three editions. 902 is in a
        // function group that carries the modify flag, 900 is not.
        sys.Execute("INSERT INTO P_SystemFunction (id,FunctionCode,FunctionGroupID,SysMenuCode,RoleIdList,isDineIn,"
                    "isQuickService,isReservation) VALUES (900,'ONLYTWELVE',2,NULL,'12',-1,-1,-1),"
                    "(901,'NODINEIN',3,NULL,'1, 12',0,-1,-1),(902,'TESTMAINT',3,NULL,'2,4,12',-1,-1,-1)");
        // Function 902 goes into the main database's catalogue under the same id, because the
        // tests grant it to groups by its code.
        Exec("INSERT INTO P_FunctionCode (id,FunctionCode) VALUES (902,'TESTMAINT')");
        // By name Happy hour comes before Staff meal, so in the screen's list index 0 is discount
        // 8 and index 1 is discount 7.
        Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,DiscountType) VALUES (7,'Staff meal',0),(8,'Happy hour',1)");
        Exec("INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountID) VALUES (1,2,7)");
        LogInAs(gSuper);
    }
    static void LogInAs(long group)
    {
        qv::g().gLoginGroupId = group;
        qv::g().gIsSuperUser = group == gSuper;
    }
    // Finds the row of a function in the current list, -1 if it is not offered. Cast to size_t, -1
    // becomes a huge number, which is why some tests check the index against the list's size
    // before using it.
    static int RowOf(const MntLoginGroupLogic& logic, long functionId)
    {
        for (size_t i = 0; i < logic.Functions().size(); ++i)
            if (logic.Functions()[i].functionId == functionId) return static_cast<int>(i);
        return -1;
    }
    // Looks the id up by code, so the tests need not repeat the numbers of the delivered
    // catalogue.
    long Fn(const char* code) { return static_cast<long>(One("SELECT id FROM P_FunctionCode WHERE FunctionCode=?", {code}).toInt()); }
};

TEST_F(LoginGroupScreenTest, TheFunctionsOfferedFollowTheRoleWholeAndTheEdition)
{
    struct Case {
        long role;
        long systemType;
        bool onlyTwelve, noDineIn;
    };
    // Function 901 lists role 1, yet edition 0 hides it because its isDineIn is 0; in editions 1
    // and 2 it appears. Function 900 depends on the role alone, as it is open to all three
    // editions.
    const Case cases[] = {
        {1, 0, false, false}, // role 1 is not in "12"
        {12, 0, true, false},
        {1, 1, false, true},
        {12, 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "role " << c.role << " edition " << c.systemType);
        // The edition is set before the logic is created and initialised, so the list is built for
        // this case and not for the previous one.
        qv::g().gSystemType = c.systemType;
        MntLoginGroupLogic logic(true);
        ASSERT_TRUE(logic.InitDefaultMenu());
        logic.ShowList(c.role);
        EXPECT_EQ(RowOf(logic, 900) >= 0, c.onlyTwelve);
        EXPECT_EQ(RowOf(logic, 901) >= 0, c.noDineIn);
    }
}

TEST_F(LoginGroupScreenTest, ARoleChangeRebuildsTheFunctionsAndKeepsTheDiscountTicks)
{
    qv::g().gSystemType = 1;
    MntLoginGroupLogic logic(true);
    // Granted with the modify flag, so that loading the group has both a tick and a modify mark to
    // show.
    Grant(gManagers, "TESTMAINT", qv::Value(-1));
    ASSERT_TRUE(logic.InitDefaultMenu());
    ASSERT_TRUE(logic.ShowDetail(gManagers));
    EXPECT_EQ(logic.Name(), QStringLiteral("Managers"));
    EXPECT_EQ(logic.RoleId(), 2);
    const int mntEmp = RowOf(logic, 902);
    // Stops the test before a -1 could be used as an index below.
    ASSERT_GE(mntEmp, 0);
    EXPECT_TRUE(logic.Functions()[static_cast<size_t>(mntEmp)].ticked);
    EXPECT_TRUE(logic.Functions()[static_cast<size_t>(mntEmp)].allowModify);
    ASSERT_EQ(logic.Discounts().size(), 2u);
    EXPECT_EQ(logic.Discounts()[1].name, QStringLiteral("Staff meal"));
    EXPECT_TRUE(logic.Discounts()[1].ticked);

    // The new role brings another list of functions, while the discounts do not depend on the role
    // and keep their ticks.
    logic.ChangeRole(12);
    EXPECT_TRUE(logic.Discounts()[1].ticked);
    const int onlyTwelve = RowOf(logic, 900);
    ASSERT_GE(onlyTwelve, 0);
    // The group has no right to 900, so it appears without a tick after the role change.
    EXPECT_FALSE(logic.Functions()[static_cast<size_t>(onlyTwelve)].ticked);
    ASSERT_TRUE(logic.Tick(static_cast<size_t>(onlyTwelve), true));
    EXPECT_FALSE(logic.SetAllowModify(static_cast<size_t>(onlyTwelve), true)); // not a modify group
    // The false means an existing group is saved: the role, the rights and the discounts are all
    // written to group 2.
    ASSERT_TRUE(logic.Save(QStringLiteral("Managers"), false));
    EXPECT_EQ(One("SELECT SysRoleID FROM P_LoginGroup WHERE id=2").toInt(), 12);
    EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=2 AND FunctionID=900"), 1);
    EXPECT_EQ(Count("P_LoginGroupDiscount", "LoginGroupId=2 AND DiscountID=7"), 1);
    // A right to a function the new role does not list stays.
    EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=2 AND FunctionID=?", {Fn("VOIDCHECK")}),
              RowOf(logic, Fn("VOIDCHECK")) >= 0 ? 0 : 1);
}

TEST_F(LoginGroupScreenTest, ARoleThatListsNoFunctionTakesNoRightFromTheGroup)
{
    qv::g().gSystemType = 1;
    // No function names role 13, so its list is empty.
    qv::g().gSysConn->Execute("INSERT INTO P_SysRole (id,RoleCode,RoleName,isActive) VALUES (13,'VISITOR','Visitor',-1)");
    const qint64 rights = Count("P_LoginGroupDtl", "LoginGroupId=?", {long(gServers)});
    // A group without rights would pass the final comparison even if the save had deleted
    // everything.
    ASSERT_GT(rights, 0);
    MntLoginGroupLogic logic(true);
    ASSERT_TRUE(logic.InitDefaultMenu());
    ASSERT_TRUE(logic.ShowDetail(gServers));
    logic.ChangeRole(13);
    ASSERT_TRUE(logic.Functions().empty());
    // A save replaces only the rights to functions that are listed. With nothing listed nothing is
    // deleted, yet the new role is still stored.
    ASSERT_TRUE(logic.Save(QStringLiteral("Servers"), false));
    EXPECT_EQ(One("SELECT SysRoleID FROM P_LoginGroup WHERE id=?", {long(gServers)}).toInt(), 13);
    EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=?", {long(gServers)}), rights);
}

TEST_F(LoginGroupScreenTest, ANewGroupStartsEmptyWithTheRoleShown)
{
    qv::g().gSystemType = 1;
    MntLoginGroupLogic logic(true);
    ASSERT_TRUE(logic.InitDefaultMenu());
    ASSERT_GT(logic.Roles().size(), 1u);
    ASSERT_TRUE(logic.ShowDetail(gCashiers));
    const long shown = logic.RoleId();
    // The role on show must not be the first of the list; otherwise the check below would also
    // pass if Clear fell back to the first role.
    ASSERT_NE(shown, logic.Roles().front().first);
    const size_t listed = logic.Functions().size();
    // Clear drops the group id, the name and the ticks, but keeps the role and its list of
    // functions. A new group is therefore entered under the role the user was looking at.
    logic.Clear();
    EXPECT_EQ(logic.RoleId(), shown);
    EXPECT_EQ(logic.GroupId(), 0);
    EXPECT_TRUE(logic.Name().isEmpty());
    EXPECT_EQ(logic.Functions().size(), listed);
    for (const auto& f : logic.Functions()) EXPECT_FALSE(f.ticked) << f.functionId;
    for (const auto& d : logic.Discounts()) EXPECT_FALSE(d.ticked) << d.id;
    // Saving as new gives the logic the id of the created group, which the next line uses to read
    // the stored role.
    ASSERT_TRUE(logic.Save(QStringLiteral("Cashiers 2"), true));
    EXPECT_EQ(One("SELECT SysRoleID FROM P_LoginGroup WHERE id=?", {logic.GroupId()}).toInt(), shown);
}

TEST_F(LoginGroupScreenTest, OutsideASuperUserGroupOnlyOnesOwnRightsAreTickedAndTheRestStays)
{
    qv::g().gSystemType = 1;
    LogInAs(gManagers);
    // The manager holds the function but not its modify flag: he may pass on the first and not the
    // second.
    Grant(gManagers, "TESTMAINT", qv::Value(0));
    MntLoginGroupLogic logic(true);
    ASSERT_TRUE(logic.InitDefaultMenu());
    ASSERT_TRUE(logic.ShowDetail(gServers));
    const size_t acceptPay = static_cast<size_t>(RowOf(logic, Fn("ACCEPTPAY")));
    const size_t voidCheck = static_cast<size_t>(RowOf(logic, Fn("VOIDCHECK")));
    const size_t mntLoginGp = static_cast<size_t>(RowOf(logic, 902));
    // Fails here if 902 is not listed, since the -1 from RowOf would have turned into an index far
    // past the end.
    ASSERT_LT(mntLoginGp, logic.Functions().size());
    // The managers lack ACCEPTPAY, so the row cannot be changed, although the servers' right to it
    // is still displayed.
    EXPECT_FALSE(logic.Functions()[acceptPay].mayTick);
    EXPECT_TRUE(logic.Functions()[acceptPay].ticked); // shown as stored
    EXPECT_FALSE(logic.Tick(acceptPay, false));
    EXPECT_TRUE(logic.Tick(voidCheck, true));
    EXPECT_TRUE(logic.Tick(mntLoginGp, true));
    // He holds the maintenance function without the modify flag: he cannot give the flag.
    EXPECT_FALSE(logic.SetAllowModify(mntLoginGp, true));
    EXPECT_FALSE(logic.TickDiscount(0, true)); // Happy hour: not his group's
    EXPECT_TRUE(logic.TickDiscount(1, true));  // Staff meal: his group's
    // The save must keep what he could not touch and add what he could: ACCEPTPAY stays, while
    // VOIDCHECK, 902 without its flag and discount 7 are added.
    ASSERT_TRUE(logic.Save(QStringLiteral("Servers"), false));
    EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=3 AND FunctionID=?", {Fn("ACCEPTPAY")}), 1);
    EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=3 AND FunctionID=?", {Fn("VOIDCHECK")}), 1);
    // The flag is counted separately from the right, so a right saved with too much power is told
    // apart from one not saved at all.
    EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=3 AND FunctionID=? AND IsAllowModify<>0", {902}), 0);
    EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=3 AND FunctionID=?", {902}), 1);
    EXPECT_EQ(Count("P_LoginGroupDiscount", "LoginGroupId=3"), 1);
    EXPECT_EQ(Count("P_LoginGroupDiscount", "LoginGroupId=3 AND DiscountID=7"), 1);
}

TEST_F(LoginGroupScreenTest, SelectAllTicksEveryRowTheUserMayChangeAndKeepsTheModifyMarks)
{
    qv::g().gSystemType = 1;
    // A modify mark on a row that will be unticked and ticked again, to see whether it survives.
    Grant(gServers, "TESTMAINT", qv::Value(true));
    // A super user may change every row; a manager only some, which exercises the rows that have
    // to stay as they were. Inside this loop, user is a group id and hides the fixture's member of
    // that name.
    for (const long user : {long(gSuper), long(gManagers)}) {
        SCOPED_TRACE(user);
        LogInAs(user);
        MntLoginGroupLogic logic(true);
        ASSERT_TRUE(logic.InitDefaultMenu());
        ASSERT_TRUE(logic.ShowDetail(gServers));
        const size_t maint = static_cast<size_t>(RowOf(logic, 902));
        ASSERT_LT(maint, logic.Functions().size());
        // Declared with auto and not as a reference, so these are copies that the ticking below
        // does not alter.
        const auto before = logic.Functions();
        const auto discountsBefore = logic.Discounts();
        // First off, then on: the second round starts from unticked rows and so shows that ticking
        // really sets them.
        for (const bool on : {false, true}) {
            logic.TickAll(on);
            logic.TickAllDiscounts(on);
            for (size_t i = 0; i < before.size(); ++i) {
                const auto& f = logic.Functions()[i];
                // A row he may change follows the button; any other keeps the state it was loaded
                // with.
                EXPECT_EQ(f.ticked, f.mayTick ? on : before[i].ticked) << f.functionId;
                // The mark stays even while its row is unticked, so selecting all again brings
                // back the same flags.
                EXPECT_EQ(f.allowModify, before[i].allowModify) << f.functionId;
            }
            for (size_t i = 0; i < discountsBefore.size(); ++i) {
                const auto& d = logic.Discounts()[i];
                EXPECT_EQ(d.ticked, d.mayTick ? on : discountsBefore[i].ticked) << d.id;
            }
        }
        EXPECT_TRUE(logic.Functions()[maint].allowModify);
    }
    // Unticked all and saved, the group keeps no right to any function listed.
    LogInAs(gSuper);
    MntLoginGroupLogic logic(true);
    ASSERT_TRUE(logic.InitDefaultMenu());
    ASSERT_TRUE(logic.ShowDetail(gServers));
    // Nothing was saved in the loop above, so the group still has its stored rights here and the
    // save has something to remove.
    logic.TickAll(false);
    logic.TickAllDiscounts(false);
    ASSERT_TRUE(logic.Save(QStringLiteral("Servers"), false));
    for (const auto& f : logic.Functions())
        EXPECT_EQ(Count("P_LoginGroupDtl", "LoginGroupId=? AND FunctionID=?", {long(gServers), f.functionId}), 0);
    EXPECT_EQ(Count("P_LoginGroupDiscount", "LoginGroupId=?", {long(gServers)}), 0);
}

// Deleting a group takes all its rights from its members, and their login from those who hold
// no other group: a user outside a super-user group deletes only a group within his own rights.
TEST_F(LoginGroupScreenTest, OutsideASuperUserGroupOnlyAGroupWithinOnesOwnRightsIsDeleted)
{
    LogInAs(gManagers);
    struct Case {
        const char* what;
        const char* prepare;
        long group;
        bool deleted;
    };
    // The cases build on one another: the second gives the cashiers discount 8, which the managers
    // lack, and the third turns that same row into discount 7, which they hold. Their order must
    // be kept.
    const Case cases[] = {
        {"a group holding functions he lacks", "", gServers, false},
        {"a group holding a discount he lacks", "INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountID) VALUES (2,4,8)",
         gCashiers, false},
        {"a group within his rights", "UPDATE P_LoginGroupDiscount SET DiscountID=7 WHERE id=2", gCashiers, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        if (*c.prepare) Exec(QString::fromLatin1(c.prepare));
        MntLoginGroupLogic logic(true);
        ASSERT_TRUE(logic.InitDefaultMenu());
        ASSERT_TRUE(logic.ShowDetail(c.group));
        // Editing and deleting are judged separately: he may open the group and change what is
        // his, even where he may not delete it.
        EXPECT_TRUE(logic.MayEdit());
        EXPECT_EQ(logic.MayDelete(), c.deleted);
        EXPECT_EQ(logic.Delete(), c.deleted);
        EXPECT_EQ(Shown(43038), !c.deleted);
        EXPECT_EQ(Count("P_LoginGroup", "id=?", {c.group}), c.deleted ? 0 : 1);
        // Looks for the group in all four slots. An empty slot does no harm: 4 IN
        // (3,NULL,NULL,NULL) yields NULL, and such a row is not counted.
        EXPECT_EQ(Count("P_Employee", "? IN (LoginGroupID,LoginGroupID2,LoginGroupId3,LoginGroupId4)", {c.group}) > 0,
                  !c.deleted);
    }
    // A super user deletes a group whatever it holds.
    LogInAs(gSuper);
    MntLoginGroupLogic logic(true);
    ASSERT_TRUE(logic.InitDefaultMenu());
    // The servers' group is still there because the first case refused to delete it.
    ASSERT_TRUE(logic.ShowDetail(gServers));
    EXPECT_TRUE(logic.MayDelete());
    EXPECT_TRUE(logic.Delete());
    EXPECT_EQ(Count("P_LoginGroup", "id=?", {long(gServers)}), 0);
}

TEST_F(LoginGroupScreenTest, ASuperUserGroupIsShownButNotEditedAndAnUnreadableCatalogueSavesNothing)
{
    // SetUp has logged in a super user, so even he cannot edit, rename or delete this group here.
    MntLoginGroupLogic logic(true);
    ASSERT_TRUE(logic.InitDefaultMenu());
    ASSERT_TRUE(logic.ShowDetail(gSuper));
    EXPECT_FALSE(logic.MayEdit());
    EXPECT_FALSE(logic.Save(QStringLiteral("Renamed"), false));
    EXPECT_FALSE(logic.Delete());
    EXPECT_EQ(Count("P_LoginGroup", "id=1 AND LoginGroupName='Super User'"), 1);

    // Dropping the connection to the system database takes the function catalogue away. A logic
    // object made afterwards has nothing to list.
    qv::g().gSysConn.reset();
    MntLoginGroupLogic blind(true);
    EXPECT_FALSE(blind.InitDefaultMenu());
    blind.ShowList(1);
    EXPECT_TRUE(blind.Functions().empty());
    // Without a catalogue the screen cannot tell which rights it shows, so the save is refused
    // even for a new group and no row is written.
    EXPECT_FALSE(blind.Save(QStringLiteral("Hosts"), true));
    EXPECT_EQ(Count("P_LoginGroup", "LoginGroupName='Hosts'"), 0);
}

// A language database whose role names cannot be read leaves the screen without roles, with the
// failure reported, instead of ending the program.
TEST_F(LoginGroupScreenTest, RoleNamesThatCannotBeReadAreReportedAndLeaveNoRoles)
{
    // The role names come from the language database; without this table the query for them fails.
    qv::g().gLangConn->Execute(QStringLiteral("DROP TABLE SysRole"));
    MntLoginGroupLogic logic(true);
    // Starts as true, so the check further down shows that InitDefaultMenu returned false and did
    // not merely leave the variable alone.
    bool ok = true;
    EXPECT_NO_THROW(ok = logic.InitDefaultMenu());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(logic.Roles().empty());
    // The user has to be told; a screen without roles and without a message would look like an
    // empty catalogue.
    EXPECT_FALSE(user.shown.empty());
    logic.ShowList(1);
    // The logic stays usable after the failure, in that a later call neither fills the list nor
    // lets a group be saved.
    EXPECT_FALSE(logic.Save(QStringLiteral("Hosts"), true));
    EXPECT_EQ(Count("P_LoginGroup", "LoginGroupName='Hosts'"), 0);
}

} // namespace
