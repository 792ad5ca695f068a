// The connection manager's rules: the two lists, ending another user's session and freeing a
// register, each refused without a super-user group.
#include "staff/StaffFixture.h"

#include "staff/ManageConnectionsLogic.h"

using namespace qvtest;
using staff::ManageConnectionsLogic;

namespace {

class ConnectionsTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        qv::g().gSystemType = 1; // the register list exists outside the reservation edition
        Exec("INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) VALUES "
             "(10,1,'2024-01-01 08:00:00','WS1','A'),(11,3,'2024-01-01 09:30:00',NULL,'A'),"
             "(12,2,'2024-01-01 10:00:00','WS3','O'),(13,99,'2024-01-01 11:00:00','WS4','A'),"
             "(14,4,'2024-01-01 07:00:00','WS5','A')");
        Exec("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName,CurrentSessionId) VALUES "
             "(1,'Bar',11),(2,'Front',NULL),(3,'Back',77),(4,'Terrace',12)");
        LogInAs(10, gSuper);
    }
    void LogInAs(long session, long group)
    {
        qv::g().gSessionId = session;
        qv::g().gLoginGroupId = group;
        qv::g().gLoginEmployeeId = static_cast<long>(One("SELECT EmployeeID FROM P_Session WHERE id=?", {session}).toInt());
    }
    QString Status(long session) { return One("SELECT SessStatus FROM P_Session WHERE id=?", {session}).toString(); }
};

TEST_F(ConnectionsTest, ListsShowActiveSessionsNewestFirstAndEveryRegister)
{
    ManageConnectionsLogic logic;
    logic.RefreshList();
    // Session 12 is logged off: not listed. Session 13's employee is gone: listed as unknown,
    // so that it can be ended.
    ASSERT_EQ(logic.Sessions().size(), 4u);
    EXPECT_EQ(logic.Sessions()[0].id, 13);
    EXPECT_EQ(logic.Sessions()[0].employeeName, T(43001));
    EXPECT_EQ(logic.Sessions()[0].workstation, QStringLiteral("WS4"));
    EXPECT_EQ(logic.Sessions()[1].id, 11);
    EXPECT_EQ(logic.Sessions()[1].employeeName, QStringLiteral("Sam Server"));
    EXPECT_EQ(logic.Sessions()[1].registerName, QStringLiteral("Bar"));
    EXPECT_EQ(logic.Sessions()[1].workstation, QString());
    EXPECT_EQ(logic.Sessions()[1].loginTime, QDateTime(QDate(2024, 1, 1), QTime(9, 30)));
    EXPECT_EQ(logic.Sessions()[2].id, 10);
    EXPECT_EQ(logic.Sessions()[2].registerName, QString());
    EXPECT_EQ(logic.Sessions()[3].id, 14);

    struct Expected {
        long id;
        const char* usedBy;
        bool timed;
    };
    const Expected registers[] = {{1, "Sam Server", true}, {2, "", false}, {3, nullptr, false}, {4, "Mia Manager", true}};
    ASSERT_EQ(logic.Registers().size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& r = logic.Registers()[i];
        EXPECT_EQ(r.id, registers[i].id);
        // A register bound to a session row that no longer exists names nobody it could.
        EXPECT_EQ(r.usedBy, registers[i].usedBy ? QString::fromUtf8(registers[i].usedBy) : T(43001));
        EXPECT_EQ(r.loginTime.isValid(), registers[i].timed);
    }
    // A register deleted while history named it is kept for the reports: listed only while it
    // is still bound to a session, to be freed.
    Exec("UPDATE P_CashRegister SET rec_status='D' WHERE CashRegisterId IN (2,4)");
    logic.RefreshList();
    ASSERT_EQ(logic.Registers().size(), 3u);
    EXPECT_EQ(logic.Registers()[1].id, 3);
    EXPECT_EQ(logic.Registers()[2].id, 4);
}

TEST_F(ConnectionsTest, TheUnknownUserIsNamedInTheInterfaceLanguage)
{
    qv::g().gLangIndex = 2;
    ManageConnectionsLogic logic;
    logic.RefreshList();
    ASSERT_EQ(logic.Registers().size(), 4u);
    EXPECT_EQ(logic.Registers()[2].usedBy, QStringLiteral("不明"));
}

TEST_F(ConnectionsTest, ASuperUserEndsAnotherSessionWhichLeavesTheListButKeepsItsRegister)
{
    ManageConnectionsLogic logic;
    ASSERT_TRUE(ManageConnectionsLogic::MayManage());
    EXPECT_TRUE(logic.KillSession(11));
    EXPECT_EQ(Status(11), QStringLiteral("K"));
    EXPECT_FALSE(One("SELECT LogoutTime FROM P_Session WHERE id=11").isNull());
    for (const auto& s : logic.Sessions()) EXPECT_NE(s.id, 11);
    EXPECT_EQ(logic.Registers()[0].usedBy, QStringLiteral("Sam Server"));
    EXPECT_EQ(One("SELECT CurrentSessionId FROM P_CashRegister WHERE CashRegisterId=1").toInt(), 11);
}

TEST_F(ConnectionsTest, SessionsAreEndedOnlyWhenAllowedAndStillActive)
{
    struct Case {
        const char* what;
        long session;
        long loginSession;
        long loginGroup;
        long message;
        const char* statusAfter;
    };
    const Case cases[] = {
        {"one's own session", 10, 10, gSuper, 3908, "A"},
        // A manager holds MGTCONN's menu right but no super-user group: ending a super user's
        // session would lock the house's administrator out.
        {"a group that is not a super-user group", 10, 11, gManagers, 3554, "A"},
        {"nobody logged in", 11, 0, 0, 3554, "A"},
        {"a session logged off meanwhile", 12, 10, gSuper, 43002, "O"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        qv::g().gSessionId = c.loginSession;
        qv::g().gLoginGroupId = c.loginGroup;
        ManageConnectionsLogic logic;
        EXPECT_FALSE(logic.KillSession(c.session));
        EXPECT_TRUE(Shown(c.message));
        EXPECT_EQ(Status(c.session), QString::fromLatin1(c.statusAfter));
    }
}

TEST_F(ConnectionsTest, ARegisterIsFreedOnlyByASuperUser)
{
    int freed = 0;
    ManageConnectionsLogic logic;
    LogInAs(11, gManagers);
    EXPECT_FALSE(logic.LogOffRegister([&] { ++freed; }));
    EXPECT_EQ(freed, 0);
    EXPECT_TRUE(Shown(3554));

    LogInAs(10, gSuper);
    EXPECT_TRUE(logic.LogOffRegister([&] {
        ++freed;
        Exec("UPDATE P_CashRegister SET CurrentSessionId=NULL WHERE CashRegisterId=1");
    }));
    EXPECT_EQ(freed, 1);
    ASSERT_FALSE(logic.Registers().empty());
    EXPECT_TRUE(logic.Registers()[0].usedBy.isEmpty()); // the lists were read again
}

TEST_F(ConnectionsTest, TheReservationEditionHasNoRegisters)
{
    qv::g().gSystemType = 2;
    int freed = 0;
    ManageConnectionsLogic logic;
    EXPECT_FALSE(ManageConnectionsLogic::ShowsRegisters());
    EXPECT_FALSE(logic.LogOffRegister([&] { ++freed; }));
    EXPECT_EQ(freed, 0);
    qv::g().gSystemType = 1;
    EXPECT_TRUE(ManageConnectionsLogic::ShowsRegisters());
}

} // namespace
