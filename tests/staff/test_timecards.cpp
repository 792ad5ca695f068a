// The time-card editor's rules: one employee's cards newest first, what may be pressed, and a
// correction or deletion that acts only on the card as it was shown.
#include "staff/StaffFixture.h"

#include "core/Clock.h"
#include "staff/MntTimeCardLogic.h"

using namespace qvtest;
using staff::MntTimeCardLogic;
using Outcome = staff::MntTimeCardLogic::SaveOutcome;

namespace {

// All cards lie in March 2024, so a case gives only day and time. Seconds default to zero and are
// spelled out only where the cut to whole minutes matters.
QDateTime At(int day, int h, int m, int s = 0) { return QDateTime(QDate(2024, 3, day), QTime(h, m, s)); }

class TimeCardTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        // The ids are fixed so that the tests can name a card directly. Card 1 carries odd
        // seconds, which makes an unwanted rewrite to whole minutes visible, card 2 is the only
        // open one, and card 4 belongs to another employee.
        Exec("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,ClockOutDateTime) VALUES "
             "(1,3,'2024-03-01 09:00:15','2024-03-01 17:00:40'),(2,3,'2024-03-02 09:00:00',NULL),"
             "(3,3,'2024-03-01 08:00:00','2024-03-01 08:30:00'),(4,2,'2024-03-01 10:00:00','2024-03-01 18:00:00')");
    }
    // Reads the table rather than the logic's own list, so a check sees what was really stored.
    QString In(long id) { return One("SELECT ClockInDateTime FROM P_EmployeeClockInOut WHERE id=?", {id}).toString(); }
    // Returns the raw value and not a string, so that a test can ask isNull() to tell an open card
    // from a closed one.
    qv::Value Out(long id) { return One("SELECT ClockOutDateTime FROM P_EmployeeClockInOut WHERE id=?", {id}); }
};

// The expected order 2, 1, 3 is neither ascending nor descending by id, so only sorting by
// clock-in can produce it: the 2nd 09:00, the 1st 09:00:15, the 1st 08:00.
TEST_F(TimeCardTest, AnEmployeesCardsAreListedNewestClockInFirst)
{
    MntTimeCardLogic logic(true);
    logic.RefreshEmployees();
    ASSERT_EQ(logic.Employees().size(), 7u);
    EXPECT_EQ(logic.Employees()[2].empId, QStringLiteral("S01"));
    logic.ShowEmployee(kServer);
    // An ASSERT, because the lines below index into the list and must not run when it is shorter.
    ASSERT_EQ(logic.TimeCards().size(), 3u);
    EXPECT_EQ(logic.TimeCards()[0].id, 2);
    EXPECT_FALSE(logic.TimeCards()[0].clockOut.isValid()); // still clocked in
    EXPECT_EQ(logic.TimeCards()[1].id, 1);
    EXPECT_EQ(logic.TimeCards()[2].id, 3);
    // Showing an employee without cards must also drop the cards of the one shown before.
    logic.ShowEmployee(kAdmin);
    EXPECT_TRUE(logic.TimeCards().empty());
}

TEST_F(TimeCardTest, ButtonRulesFollowTheRightTheStateAndTheChosenCard)
{
    struct Case {
        const char* what;
        bool right;
        bool editing;
        long card;
        bool edit, del, save, cancel, employees;
    };
    // Card 4 exists but is not among the shown employee's cards, so it counts the same as id 0.
    // While a card is edited the employee list is locked, along with edit and delete.
    const Case cases[] = {
        {"browsing a card", true, false, 1, true, true, false, false, true},
        {"editing a card", true, true, 1, false, false, true, true, false},
        {"no card (none shown, or a card of another employee)", true, false, 4, false, false, false, false, true},
        {"no card chosen", true, false, 0, false, false, false, false, true},
        {"without the modify right", false, false, 1, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MntTimeCardLogic logic(c.right);
        logic.ShowEmployee(kServer);
        const auto b = logic.ButtonRules(c.editing, c.card);
        EXPECT_EQ(b.edit, c.edit);
        EXPECT_EQ(b.del, c.del);
        EXPECT_EQ(b.save, c.save);
        // The time pickers have no column of their own: they are expected to be usable exactly
        // when save is.
        EXPECT_EQ(b.pickers, c.save);
        EXPECT_EQ(b.cancel, c.cancel);
        EXPECT_EQ(b.employees, c.employees);
    }
}

TEST_F(TimeCardTest, ACorrectionStoresWholeMinutesAndClosesAnOpenCard)
{
    MntTimeCardLogic logic(true);
    logic.ShowEmployee(kServer);
    // Seconds are cut off, not rounded: 17:10:59 is stored as 17:10:00. Both times differ from the
    // shown ones by at least a minute, so neither keeps its old seconds.
    EXPECT_EQ(logic.SaveDB(1, At(1, 9, 5, 30), At(1, 17, 10, 59)), Outcome::Saved);
    EXPECT_EQ(In(1), QStringLiteral("2024-03-01 09:05:00"));
    EXPECT_EQ(Out(1).toString(), QStringLiteral("2024-03-01 17:10:00"));
    // The cards were read again: the next write compares against the new times.
    EXPECT_EQ(logic.SaveDB(2, At(2, 9, 0), At(2, 16, 0)), Outcome::Saved);
    EXPECT_EQ(Out(2).toString(), QStringLiteral("2024-03-02 16:00:00"));
    // An invalid QDateTime stands for "no clock-out" and is stored as NULL. Reopening passes here
    // because no other card is open and no card starts after this one.
    EXPECT_EQ(logic.SaveDB(2, At(2, 9, 0), QDateTime()), Outcome::Saved); // reopened
    EXPECT_TRUE(Out(2).isNull());
    EXPECT_FALSE(One("SELECT LastUpdated FROM P_EmployeeClockInOut WHERE id=2").isNull());
    EXPECT_EQ(In(3), QStringLiteral("2024-03-01 08:00:00")); // the other cards untouched
}

TEST_F(TimeCardTest, BadPairsAreRefusedAndNothingIsWritten)
{
    struct Case {
        const char* what;
        QDateTime in, out;
        long message;
    };
    // In the last case the clock-out is 40 seconds after the clock-in, yet both fall in 09:00, so
    // the pair is judged by whole minutes and refused as having no length.
    const Case cases[] = {
        {"no clock-in", QDateTime(), At(1, 17, 0), 43010},
        {"no times at all", QDateTime(), QDateTime(), 43010},
        {"clock-out before the clock-in", At(1, 17, 0), At(1, 9, 0), 43011},
        {"clock-out at the clock-in's minute", At(1, 9, 0, 10), At(1, 9, 0, 50), 43011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up in the fixture, so one left by an earlier case could satisfy the check
        // of this one.
        user.shown.clear();
        MntTimeCardLogic logic(true);
        logic.ShowEmployee(kServer);
        EXPECT_EQ(logic.SaveDB(1, c.in, c.out), Outcome::Refused);
        EXPECT_TRUE(Shown(c.message));
        EXPECT_EQ(In(1), QStringLiteral("2024-03-01 09:00:15"));
        EXPECT_EQ(Out(1).toString(), QStringLiteral("2024-03-01 17:00:40"));
    }
}

TEST_F(TimeCardTest, ACardIsLeftOpenOnlyWhileNoOtherCardOfTheEmployeeIsOpen)
{
    // Card 2 is open: Sam is clocked in. Leaving card 1 without its clock-out as well would
    // give him two open cards, and his next clock-out would close both at once.
    MntTimeCardLogic logic(true);
    logic.ShowEmployee(kServer);
    EXPECT_EQ(logic.SaveDB(1, At(1, 9, 0), QDateTime()), Outcome::Refused);
    EXPECT_TRUE(Shown(43013));
    EXPECT_EQ(Out(1).toString(), QStringLiteral("2024-03-01 17:00:40"));
    EXPECT_EQ(Count("P_EmployeeClockInOut", "EmployeeID=3 AND ClockOutDateTime IS NULL"), 1);

    // The open card itself may stay open, and once it is closed another may be reopened.
    user.shown.clear();
    // The search for another open card has to leave out the card being saved, or an open card
    // could never have its clock-in corrected.
    EXPECT_EQ(logic.SaveDB(2, At(2, 8, 30), QDateTime()), Outcome::Saved);
    EXPECT_TRUE(Out(2).isNull());
    EXPECT_EQ(logic.SaveDB(2, At(2, 8, 30), At(2, 16, 0)), Outcome::Saved);
    // The clock-in moves to the 3rd because an open card runs on to now: left on the 1st, card 1
    // would cover card 2's hours on the 2nd and be refused for that instead.
    EXPECT_EQ(logic.SaveDB(1, At(3, 9, 0), QDateTime()), Outcome::Saved);
    EXPECT_TRUE(Out(1).isNull());
    EXPECT_FALSE(Shown(43013));
    // Another employee's open card does not count.
    Exec("UPDATE P_EmployeeClockInOut SET ClockOutDateTime=NULL WHERE id=4");
    EXPECT_EQ(logic.SaveDB(1, At(3, 9, 0), QDateTime()), Outcome::Saved);
}

TEST_F(TimeCardTest, ACardSharesNoTimeWithAnotherCardOfTheEmployee)
{
    // Sam's cards: 3 on the 1st 08:00-08:30, 1 on the 1st 09:00:15-17:00:40, 2 open since the
    // 2nd 09:00. Card 1 is corrected; Mia's card 4 (the 1st 10:00-18:00) never counts.
    struct Case {
        const char* what;
        QDateTime in, out;
        long message; // 0: saved
    };
    // Touching is allowed, overlapping is not: a start at 08:30 passes against card 3's end at
    // 08:30, while 08:29 fails. The 07:00-09:00 shift has neither end inside card 3, so testing
    // the two ends alone would miss it.
    const Case cases[] = {
        {"moved over card 3's half hour", At(1, 8, 15), At(1, 17, 0), 43014},
        {"starting inside card 3", At(1, 8, 29), At(1, 17, 0), 43014},
        {"ending after the open card began", At(1, 9, 0), At(2, 10, 0), 43014},
        {"a shift that swallows card 3", At(1, 7, 0), At(1, 9, 0), 43014},
        {"starting as card 3 ends", At(1, 8, 30), At(1, 17, 0), 0},
        {"ending as the open card begins", At(1, 9, 0), At(2, 9, 0), 0},
        {"over Mia's hours only", At(1, 9, 0), At(1, 19, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases that save change card 1, so it is put back each time. This must come before
        // ShowEmployee, since a save is compared with the times read there.
        Exec("UPDATE P_EmployeeClockInOut SET ClockInDateTime='2024-03-01 09:00:15',"
             "ClockOutDateTime='2024-03-01 17:00:40' WHERE id=1");
        user.shown.clear();
        MntTimeCardLogic logic(true);
        logic.ShowEmployee(kServer);
        EXPECT_EQ(logic.SaveDB(1, c.in, c.out), c.message == 0 ? Outcome::Saved : Outcome::Refused);
        if (c.message == 0) continue;
        EXPECT_TRUE(Shown(c.message));
        EXPECT_EQ(In(1), QStringLiteral("2024-03-01 09:00:15"));
        EXPECT_EQ(Out(1).toString(), QStringLiteral("2024-03-01 17:00:40"));
    }
    // An open card runs on to now: an older card reopened would share every later card's time.
    Exec("UPDATE P_EmployeeClockInOut SET ClockOutDateTime='2024-03-02 17:00:00' WHERE id=2");
    user.shown.clear();
    MntTimeCardLogic logic(true);
    logic.ShowEmployee(kServer);
    // Card 2 is closed now, so the rule about a second open card does not apply and the refusal
    // comes from the overlap alone.
    EXPECT_EQ(logic.SaveDB(1, At(1, 9, 0), QDateTime()), Outcome::Refused);
    EXPECT_TRUE(Shown(43014));
    EXPECT_FALSE(Out(1).isNull());
}

// Sam clocked out at 17:00:40 on the 1st and straight back in at 17:00:55 (card 5). The
// pickers show minutes: a time left as shown keeps its seconds, so the card does not seem to
// start before the card ahead of it ended.
TEST_F(TimeCardTest, ATimeLeftAsShownKeepsItsSecondsAndACorrectedOneTakesTheWholeMinute)
{
    struct Case {
        const char* what;
        QDateTime in;
        long message; // 0: saved
        const char* storedIn;
    };
    // Card 1 ends at 17:00:40. Cutting an untouched 17:00:55 to 17:00:00 would put the start 40
    // seconds inside it, so the first two cases must keep the 55. In the third the minute differs,
    // and 17:01:55 becomes 17:01:00.
    const Case cases[] = {
        {"the clock-in left as shown", At(1, 17, 0), 0, "2024-03-01 17:00:55"},
        {"the clock-in left as shown, its seconds read", At(1, 17, 0, 55), 0, "2024-03-01 17:00:55"},
        {"the clock-in a minute later", At(1, 17, 1, 55), 0, "2024-03-01 17:01:00"},
        {"the clock-in corrected into card 1", At(1, 16, 59), 43014, "2024-03-01 17:00:55"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Card 5 is not part of the fixture's set. It is removed and inserted again so that each
        // case starts from the same times; in the first round the delete finds nothing.
        Exec("DELETE FROM P_EmployeeClockInOut WHERE id=5");
        Exec("INSERT INTO P_EmployeeClockInOut (id,EmployeeID,ClockInDateTime,ClockOutDateTime) VALUES "
             "(5,3,'2024-03-01 17:00:55','2024-03-01 17:30:10')");
        user.shown.clear();
        MntTimeCardLogic logic(true);
        logic.ShowEmployee(kServer);
        // The clock-out changes in each case, which shows that the two times are treated
        // separately: one may keep its seconds while the other takes the whole minute.
        EXPECT_EQ(logic.SaveDB(5, c.in, At(1, 18, 0)), c.message == 0 ? Outcome::Saved : Outcome::Refused);
        EXPECT_EQ(Shown(43014), c.message != 0);
        EXPECT_EQ(In(5), QString::fromLatin1(c.storedIn));
        // A refused clock-in must hold back the valid clock-out too, so the old 17:30:10 stays.
        EXPECT_EQ(Out(5).toString(),
                  c.message == 0 ? QStringLiteral("2024-03-01 18:00:00") : QStringLiteral("2024-03-01 17:30:10"));
    }
}

TEST_F(TimeCardTest, NoTimeOfACardIsLaterThanNow)
{
    // Card 2 is open since the 2nd 09:00; it is the 3rd, 12:00:30.
    qv::clock::SetOverride(QDateTime(QDate(2024, 3, 3), QTime(12, 0, 30)));
    struct Case {
        const char* what;
        QDateTime in, out;
        bool saved;
    };
    // The limit is the current minute: at 12:00:30 a time of 12:00 passes and 12:01 does not,
    // though it is only 30 seconds away.
    const Case cases[] = {
        {"an open card clocked in a minute from now", At(3, 12, 1), QDateTime(), false},
        {"an open card clocked in a year from now", QDateTime(QDate(2025, 3, 3), QTime(9, 0)), QDateTime(), false},
        {"a clock-out still to come", At(2, 9, 0), At(3, 18, 0), false},
        {"an open card clocked in this minute", At(3, 12, 0), QDateTime(), true},
        {"a clock-out this minute", At(2, 9, 0), At(3, 12, 0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("UPDATE P_EmployeeClockInOut SET ClockInDateTime='2024-03-02 09:00:00',ClockOutDateTime=NULL WHERE id=2");
        user.shown.clear();
        MntTimeCardLogic logic(true);
        logic.ShowEmployee(kServer);
        EXPECT_EQ(logic.SaveDB(2, c.in, c.out), c.saved ? Outcome::Saved : Outcome::Refused);
        // Checks both directions: the message appears on a refusal and stays away on a save.
        EXPECT_EQ(Shown(43015), !c.saved);
        if (c.saved) continue;
        EXPECT_EQ(In(2), QStringLiteral("2024-03-02 09:00:00"));
        EXPECT_TRUE(Out(2).isNull());
    }
}

TEST_F(TimeCardTest, NothingIsWrittenWithoutTheRightOrToACardNotShown)
{
    MntTimeCardLogic withoutRight(false);
    withoutRight.ShowEmployee(kServer);
    // The times are valid for card 1, so only the missing right can cause the refusal.
    EXPECT_EQ(withoutRight.SaveDB(1, At(1, 9, 0), At(1, 17, 0)), Outcome::Refused);
    EXPECT_FALSE(withoutRight.DeleteTimeCard(1));
    MntTimeCardLogic logic(true);
    logic.ShowEmployee(kServer);
    EXPECT_EQ(logic.SaveDB(4, At(1, 9, 0), At(1, 17, 0)), Outcome::Refused); // Mia's card
    EXPECT_FALSE(logic.DeleteTimeCard(4));
    EXPECT_EQ(Count("P_EmployeeClockInOut"), 4);
    EXPECT_EQ(In(1), QStringLiteral("2024-03-01 09:00:15"));
    EXPECT_EQ(In(4), QStringLiteral("2024-03-01 10:00:00"));
}

TEST_F(TimeCardTest, ACardChangedElsewhereIsNeitherOverwrittenNorDeletedButShownAgain)
{
    MntTimeCardLogic logic(true);
    logic.ShowEmployee(kServer);
    // Another workstation clocks the employee out meanwhile.
    Exec("UPDATE P_EmployeeClockInOut SET ClockOutDateTime='2024-03-02 15:00:00' WHERE id=2");
    // The logic still holds card 2 as open from ShowEmployee, and the row no longer matches.
    // Reloaded, unlike Refused, tells the caller that the list has been replaced.
    EXPECT_EQ(logic.SaveDB(2, At(2, 8, 0), QDateTime()), Outcome::Reloaded);
    EXPECT_TRUE(Shown(43012));
    EXPECT_EQ(Out(2).toString(), QStringLiteral("2024-03-02 15:00:00"));
    EXPECT_EQ(logic.Find(2)->clockOut, At(2, 15, 0)); // the cards were read again

    user.shown.clear();
    Exec("UPDATE P_EmployeeClockInOut SET ClockInDateTime='2024-03-01 07:55:00' WHERE id=3");
    // A delete makes the same comparison as a save, and a changed clock-in alone is enough to stop
    // it.
    EXPECT_FALSE(logic.DeleteTimeCard(3));
    EXPECT_TRUE(Shown(43012));
    EXPECT_EQ(Count("P_EmployeeClockInOut", "id=3"), 1);

    Exec("DELETE FROM P_EmployeeClockInOut WHERE id=1");
    // A card deleted meanwhile is treated like a changed one: the save does not insert it again,
    // and the reread list no longer has it.
    EXPECT_EQ(logic.SaveDB(1, At(1, 9, 0), At(1, 17, 0)), Outcome::Reloaded);
    EXPECT_EQ(Count("P_EmployeeClockInOut", "id=1"), 0);
    EXPECT_EQ(logic.Find(1), nullptr);
}

TEST_F(TimeCardTest, ADeleteRemovesOnlyThatCard)
{
    MntTimeCardLogic logic(true);
    logic.ShowEmployee(kServer);
    EXPECT_TRUE(logic.DeleteTimeCard(2));
    EXPECT_EQ(Count("P_EmployeeClockInOut", "id=2"), 0);
    EXPECT_EQ(Count("P_EmployeeClockInOut"), 3);
    // The list is read again by the delete itself, without another call to ShowEmployee.
    EXPECT_EQ(logic.TimeCards().size(), 2u);
}

TEST_F(TimeCardTest, OneEmployeesCardsAreReadThroughTheIndex)
{
    // EXPLAIN QUERY PLAN describes how SQLite would run the statement without running it, so the
    // result does not hang on the fixture's rows.
    qv::Recordset rs = qv::g().gConn->Query(
        "EXPLAIN QUERY PLAN SELECT id,ClockInDateTime,ClockOutDateTime FROM P_EmployeeClockInOut WHERE EmployeeID=? "
        "ORDER BY ClockInDateTime DESC,ClockOutDateTime DESC",
        {3});
    QString plan;
    // Column 3 of SQLite's plan rows is the readable detail text; a plan may have several rows, so
    // they are joined.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) plan += rs[3].toString() + u'\n';
    EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX"))) << qPrintable(plan);
    // Needed beside the check above, since SQLite can also walk a whole table in index order and
    // reports that as a SCAN that uses an index.
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN P_EmployeeClockInOut"))) << qPrintable(plan);
}

} // namespace
