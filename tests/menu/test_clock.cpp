/*
 * Exercises clocking employees in and out against a fixed clock and a real database. The fixture
 * sets the clock to 2024-03-05 09:15:30 and logs a server in; the tests then press clock-in or
 * clock-out and look at two things, the cards in P_EmployeeClockInOut and the messages collected
 * in user.shown. A card is open while its ClockOutDateTime is NULL, and an employee may have one
 * open card at a time through these functions. Since messages pile up in user.shown, tests clear
 * it before the step whose messages they count.
 */
#include "menu/MenuFixture.h"
#include "menu/SysFunction.h"

#include "core/Clock.h"

using namespace qvtest;

namespace {

// Logs in the server whose employee id is 3, the number written out in the SQL of the tests where
// kServer is not used. The clock is overridden before the login, and messages from the login are
// dropped so that a test starts with an empty list.
class ClockTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        qv::clock::SetOverride(QDateTime(QDate(2024, 3, 5), QTime(9, 15, 30)));
        ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
        user.shown.clear();
    }
    // Counts cards without a clock-out time; more than one for the same employee means a duplicate
    // clock-in got through.
    long OpenCards(long employee = kServer)
    {
        return Count(QStringLiteral("P_EmployeeClockInOut"), QStringLiteral("EmployeeID=? AND ClockOutDateTime IS NULL"),
                     {employee});
    }
};

TEST_F(ClockTest, ClockInStampsTheDatabaseClockAtThePress)
{
    // The menu's time is set 30 seconds behind the clock on purpose: a stamp of 09:15:00 would
    // show that the stale menu time was used instead of the clock.
    qv::g().gCurrentTime = QDateTime(QDate(2024, 3, 5), QTime(9, 15, 0)); // the menu's last refresh
    ASSERT_TRUE(SysFunction::ClockInProc());
    EXPECT_EQ(One(QStringLiteral("SELECT ClockInDateTime FROM P_EmployeeClockInOut WHERE EmployeeID=3")).toString(),
              QStringLiteral("2024-03-05 09:15:30"));
    EXPECT_EQ(One(QStringLiteral("SELECT LastUpdatedBy FROM P_EmployeeClockInOut WHERE EmployeeID=3")).toInt(), kServer);
    ASSERT_EQ(user.shown.size(), 1u);
    // The text holds a %s1 mark that is filled in when shown, so just the part before the mark can
    // be compared.
    EXPECT_TRUE(user.shown[0].message.startsWith(T(3634).left(T(3634).indexOf(QStringLiteral("%s1")))));
    // Starts at -1, neither of the two results, so the check also proves that the call sets it: 0
    // means clocked in, 1 means not.
    int out = -1;
    QString detail;
    CommonRoutines::getClockInOutStatus(kServer, out, detail);
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(detail.contains(QStringLiteral("09:15")));
}

TEST_F(ClockTest, ClockInTwiceIsRefused)
{
    ASSERT_TRUE(SysFunction::ClockInProc());
    user.shown.clear();
    EXPECT_FALSE(SysFunction::ClockInProc());
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, T(3633));
    EXPECT_EQ(Count(QStringLiteral("P_EmployeeClockInOut")), 1);
}

TEST_F(ClockTest, AClockInAtAnotherWorkstationMeanwhileLeavesOneOpenCard)
{
    // A second connection needs a file it can open too, so the fixture's database is copied to one
    // with VACUUM INTO and the program is moved to that copy.
    const QString path = dir.path() + QStringLiteral("/Quorvane134.mdb");
    Exec(QStringLiteral("VACUUM INTO ?"), {path});
    qv::g().gConn = qv::OpenDatabase(path);
    bool clockedIn = true;
    {
        // The other card is stamped 09:15:10, 20 seconds before this workstation's clock. The
        // inner block ends the other workstation's life before the results are checked.
        OtherWorkstation other(path, {QStringLiteral("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime) "
                                                     "VALUES (900,%1,'2024-03-05 09:15:10')")
                                          .arg(kServer)});
        clockedIn = SysFunction::ClockInProc();
    }
    EXPECT_FALSE(clockedIn);
    // Two open cards here would mean that the clock-in went ahead beside card 900; the user must
    // get the same refusal as for clocking in twice.
    EXPECT_EQ(OpenCards(), 1);
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, T(3633));
}

TEST_F(ClockTest, ClockOutRefusals)
{
    // One row per way a clock-out can be refused. The messages are listed in the order they must
    // appear, which fixes the order of the tests too: clocked in, then register, then open checks.
    struct Case {
        const char* what;
        bool clockedIn;
        bool registerSignedIn;
        // 0 means that no answer is scripted, because the register question is not expected to
        // come up.
        int answer; // to the register question
        bool openCheck;
        std::vector<long> messages;
    };
    const Case cases[] = {
        {"not clocked in", false, false, 0, false, {3635}},
        {"open check of this server", true, false, 0, true, {3637}},
        {"register signed in, answered No: stops before the check test", true, true, qv::vbNo, true, {3636}},
        {"register signed in, answered Yes: the check test refuses", true, true, qv::vbYes, true, {3636, 3637}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so cards, register sessions and checks of the case before
        // are removed; a leftover open card would make the next clock-in fail.
        Exec(QStringLiteral("DELETE FROM P_EmployeeClockInOut"));
        Exec(QStringLiteral("DELETE FROM P_CashRegHistory"));
        Exec(QStringLiteral("DELETE FROM P_Check"));
        qv::g().gCashRegisterId = 0;
        if (c.clockedIn) {
            ASSERT_TRUE(SysFunction::ClockInProc());
        }
        if (c.registerSignedIn) {
            Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id,CashRegisterId,SignIOStatus) VALUES (1,2,'I')"));
            // The register question depends on this workstation's register, so its id must match
            // the signed-in row just inserted.
            qv::g().gCashRegisterId = 2;
        }
        if (c.openCheck) Exec(QStringLiteral("INSERT INTO P_Check (id,CheckStatus,ServerID) VALUES (1,'O',3)"));
        // Drops the confirmation of the clock-in above, which is not part of the messages expected
        // from the clock-out.
        user.shown.clear();
        if (c.answer) user.Answer(c.answer);
        EXPECT_FALSE(SysFunction::ClockOutProc());
        std::vector<long> seen;
        for (const auto& m : user.shown) {
            // Turns the shown messages back into their text numbers, keeping their order. For the
            // case answered Yes this gives 3636, then 3637; answered No it gives 3636 alone.
            for (long n : {3635L, 3636L, 3637L})
                if (m.message == bas_common::ExpandMarks(T(n))) seen.push_back(n);
        }
        EXPECT_EQ(seen, c.messages);
        EXPECT_EQ(OpenCards(), c.clockedIn ? 1 : 0) << "nothing clocked out";
    }
}

TEST_F(ClockTest, ClockOutClosesOnlyTheOpenCard)
{
    // A finished card from the day before, which must keep its 17:00:00 when today's card is
    // closed.
    Exec(QStringLiteral("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,ClockOutDateTime) VALUES "
                        "(1,3,'2024-03-04 09:00:00','2024-03-04 17:00:00')"));
    ASSERT_TRUE(SysFunction::ClockInProc());
    // Moves the clock on to the end of the shift, so that the clock-out time differs from the
    // clock-in time and can be searched for.
    qv::clock::SetOverride(QDateTime(QDate(2024, 3, 5), QTime(17, 45, 10)));
    user.shown.clear();
    ASSERT_TRUE(SysFunction::ClockOutProc());
    EXPECT_EQ(One(QStringLiteral("SELECT ClockOutDateTime FROM P_EmployeeClockInOut WHERE id=1")).toString(),
              QStringLiteral("2024-03-04 17:00:00"));
    EXPECT_EQ(Count(QStringLiteral("P_EmployeeClockInOut"), QStringLiteral("ClockOutDateTime='2024-03-05 17:45:10'")), 1);
    EXPECT_EQ(OpenCards(), 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.startsWith(T(3638).left(T(3638).indexOf(QStringLiteral("%s1")))));
}

TEST_F(ClockTest, AClockOutOnAWorkstationWhoseClockIsBehindEndsNoEarlierThanTheClockIn)
{
    // Clocked in at a workstation whose clock runs 40 seconds ahead of this one.
    Exec(QStringLiteral("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime) VALUES "
                        "(1,3,'2024-03-05 09:16:00')"));
    // This clock stands at 09:15:30, before the clock-in at 09:16:00. The clock-in time is stored
    // as the clock-out, so a card never gets a negative duration here.
    ASSERT_TRUE(SysFunction::ClockOutProc());
    EXPECT_EQ(One(QStringLiteral("SELECT ClockOutDateTime FROM P_EmployeeClockInOut WHERE id=1")).toString(),
              QStringLiteral("2024-03-05 09:16:00"));
    EXPECT_EQ(OpenCards(), 0);
}

TEST_F(ClockTest, FailedWritesReportFailureWithoutConfirmation)
{
    // The trigger makes the database refuse the insert, so the failure arises in the write itself
    // and not in an earlier check.
    Exec(QStringLiteral("CREATE TRIGGER no_in BEFORE INSERT ON P_EmployeeClockInOut BEGIN SELECT RAISE(ABORT,'full'); END"));
    EXPECT_FALSE(SysFunction::ClockInProc());
    EXPECT_FALSE(Shown(3634));
    EXPECT_FALSE(user.shown.empty()) << "the failure is reported";
    Exec(QStringLiteral("DROP TRIGGER no_in"));
    ASSERT_TRUE(SysFunction::ClockInProc());
    // Created after the successful clock-in, as it blocks updates of cards: the clock-out finds an
    // open card, fails to write and must leave the card open.
    Exec(QStringLiteral("CREATE TRIGGER no_out BEFORE UPDATE ON P_EmployeeClockInOut BEGIN SELECT RAISE(ABORT,'full'); END"));
    user.shown.clear();
    EXPECT_FALSE(SysFunction::ClockOutProc());
    EXPECT_FALSE(Shown(3638));
    EXPECT_EQ(OpenCards(), 1);
}

TEST_F(ClockTest, StatusOfAnEmployeeWhoNeverClockedIn)
{
    int out = -1;
    // Filled beforehand to prove that the detail is emptied, not left as the caller had it.
    QString detail = QStringLiteral("x");
    CommonRoutines::getClockInOutStatus(kManager, out, detail);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(detail, QString());
}

TEST_F(ClockTest, ClockedInList)
{
    // Cards 1 and 2 are open for the same employee and both must be listed. Card 3 is closed and
    // card 4 belongs to employee 999, who does not exist, so neither appears.
    Exec(QStringLiteral("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,ClockOutDateTime) VALUES "
                        "(1,3,'2024-03-05 08:00:00',NULL),(2,3,'2024-03-05 08:30:00',NULL),"
                        "(3,2,'2024-03-05 07:00:00','2024-03-05 08:00:00'),(4,999,'2024-03-05 08:00:00',NULL)"));
    const auto rows = SysFunction::ClockedInList();
    ASSERT_EQ(rows.size(), 2u) << "two open cards of one employee, none of a missing employee";
    for (const auto& r : rows) {
        EXPECT_EQ(r.employeeId, kServer);
        EXPECT_EQ(r.employeeName, QStringLiteral("Sam Server"));
    }
    Exec(QStringLiteral("DELETE FROM P_EmployeeClockInOut"));
    EXPECT_TRUE(SysFunction::ClockedInList().empty());
}

} // namespace
