/*
 * Covers the change of meal period and the close of the business day, both recorded in l_sysinfo
 * and mirrored in the program's global state. The period tests drive the automatic change by
 * passing times to it and the manual change through a replaced selection dialog; the day tests
 * replace the date dialog in the same way. A recurring theme is another workstation changing the
 * same rows meanwhile: tests play its part by writing to the database directly, often from inside
 * the dialog hook, and then check that nothing was overwritten. Failed writes must leave the
 * stored value and the global state as they were, without a confirmation.
 */
#include "MenuFixture.h"
#include "core/VbFunctions.h"
#include "menu/DayClose.h"

#include <QDate>
#include <functional>

namespace {

// Lunch (id 11) 11:00 AM to 03:00 PM and dinner (id 10) 06:00 PM to 02:00 AM the next day,
// every day, both moved by the clock.
class PeriodCloseTest : public qvtest::MenuTest {
protected:
    // Adds the category and the service before the periods, which refer to both by id 1.
    // AutoClosePeriod carries a count from call to call, so its state is reset for each test.
    void SetUp() override
    {
        MenuTest::SetUp();
        auto& c = *qv::g().gConn;
        c.Execute(QStringLiteral("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1, 'Main')"));
        c.Execute(
            QStringLiteral("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1, 1, '--')"));
        AddPeriod(11, "Lunch", "11:00 AM", "03:00 PM", false);
        AddPeriod(10, "Dinner", "06:00 PM", "02:00 AM", true);
        SysFunction::ResetAutoClosePeriod();
    }
    // Gives the period the same hours on all seven weekdays. nextDay marks an end time that falls
    // on the following calendar day, as with dinner ending at 02:00 AM.
    void AddPeriod(int id, const char* name, const char* from, const char* to, bool nextDay)
    {
        QString cols, vals;
        // Builds the column list and the value list side by side, three entries per day. Both
        // begin with a comma because they are appended to the fixed columns, and their order must
        // stay the same.
        for (const char* d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
            cols += QStringLiteral(", %1_from_time, %1_to_time, %1_to_nextday").arg(QString::fromLatin1(d));
            vals +=
                QStringLiteral(", '%1', '%2', %3").arg(QString::fromLatin1(from), QString::fromLatin1(to), nextDay ? "-1" : "0");
        }
        // The column list replaces %1 first and the id then replaces %2; the name and the values
        // go in together, so nothing in the name can be taken for a mark.
        qv::g().gConn->Execute(
            QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration, "
                           "isAutoChange%1) VALUES (%2, 1, '%3', 0, -1%4)")
                .arg(cols)
                .arg(id)
                .arg(QString::fromLatin1(name), vals));
    }
    // Reads the period from the database rather than the global state, so a test can tell whether
    // a change was really recorded.
    QString StoredPeriod()
    {
        return qv::g()
            .gConn
            ->Query(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paratype='STAT' AND paraname='CURRENT_PERIOD'"))[0]
            .toString();
    }
};

// A time in December 2026; the 14th is a Monday, so cases on the 14th and 15th use the Monday and
// Tuesday columns.
QDateTime At(int day, int h, int m) { return QDateTime(QDate(2026, 12, day), QTime(h, m)); }

} // namespace

TEST_F(PeriodCloseTest, TheClockSetsThePeriodAndTheAccountDatePastMidnight)
{
    // The end time still belongs to the period: 15:00 is lunch and 02:00 is dinner, while 02:01 is
    // in no period. After midnight dinner keeps the account date of the day it began, so 01:30 on
    // the 15th gives the 14th with prevDay set; once dinner is over the date is the 15th.
    const struct {
        QDateTime now;
        long period;
        QDate accountDate;
        bool prevDay;
    } cases[] = {
        {At(14, 12, 0), 11, QDate(2026, 12, 14), false}, {At(14, 15, 0), 11, QDate(2026, 12, 14), false},
        {At(14, 16, 0), 0, QDate(2026, 12, 14), false},  {At(14, 20, 30), 10, QDate(2026, 12, 14), false},
        {At(15, 1, 30), 10, QDate(2026, 12, 14), true},  {At(15, 2, 0), 10, QDate(2026, 12, 14), true},
        {At(15, 2, 1), 0, QDate(2026, 12, 15), false},
    };
    for (const auto& c : cases) {
        auto& s = qv::g();
        // The menu's time is set to the same moment as the argument, so the two cannot disagree
        // within a case.
        s.gCurrentTime = c.now;
        QDate date;
        ASSERT_TRUE(SysFunction::AutoClosePeriod(c.now, date)) << c.now.toString().toStdString();
        EXPECT_EQ(s.gCurrentPeriodId, c.period) << c.now.toString().toStdString();
        EXPECT_EQ(date, c.accountDate) << c.now.toString().toStdString();
        EXPECT_EQ(s.gAccountDatePrevDay, c.prevDay) << c.now.toString().toStdString();
        // A gap between periods is recorded as well: at 16:00 the stored value must be 0, not the
        // lunch that ended.
        EXPECT_EQ(StoredPeriod().toLong(), c.period) << c.now.toString().toStdString();
    }
}

TEST_F(PeriodCloseTest, ThePeriodChangesOnceAcrossWorkstations)
{
    QDate date;
    ASSERT_TRUE(SysFunction::AutoClosePeriod(At(14, 12, 0), date));
    const QString stamp =
        qv::g().gConn->Query(QStringLiteral("SELECT LastUpdated FROM l_sysinfo WHERE paraname='CURRENT_PERIOD'"))[0].toString();
    // Another workstation (or a restart) at the same moment finds the period recorded: no write.
    qv::g().gConn->Execute(QStringLiteral("UPDATE l_sysinfo SET LastUpdated='mark' WHERE paraname='CURRENT_PERIOD'"));
    // One minute later the period is still 11. Any rewrite of the row would replace 'mark' with a
    // new time stamp, which makes an unneeded write visible.
    ASSERT_TRUE(SysFunction::AutoClosePeriod(At(14, 12, 1), date));
    EXPECT_EQ(
        qv::g().gConn->Query(QStringLiteral("SELECT LastUpdated FROM l_sysinfo WHERE paraname='CURRENT_PERIOD'"))[0].toString(),
        QStringLiteral("mark"));
    EXPECT_FALSE(stamp.isEmpty());
}

TEST_F(PeriodCloseTest, WithoutAPeriodTheUserIsToldEveryNinthTick)
{
    QDate date;
    qv::g().gCurrentTime = At(14, 16, 0);
    // Eight ticks stay silent and ten more make 18, so the message comes on ticks 9 and 18. The
    // count has to survive between calls for this.
    for (int i = 0; i < 8; ++i) SysFunction::AutoClosePeriod(At(14, 16, 0), date);
    EXPECT_TRUE(user.shown.empty());
    for (int i = 0; i < 10; ++i) SysFunction::AutoClosePeriod(At(14, 16, 0), date);
    ASSERT_EQ(user.shown.size(), 2u);
    // 16:00 appears in the message as a 12-hour time.
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("04:00"))) << user.shown[0].message.toStdString();
    EXPECT_EQ(qv::g().gCurrentPeriodId, 0);
}

TEST_F(PeriodCloseTest, ATableResetSparesTablesWithAnOpenCheck)
{
    auto& s = qv::g();
    s.gResTableStatResetByPeriod = true;
    // Both tables have the status 'S', but table 1 is linked to open check 1. Its guests are still
    // there, so the reset may clear table 2 alone.
    s.gConn->ExecuteScript(QStringLiteral("INSERT INTO P_Tables (id, TableName, TableStatus) VALUES (1,'T1','S'),(2,'T2','S');"
                                          "INSERT INTO P_Check (id, CheckStatus, CheckType) VALUES (1,'O','D');"
                                          "INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (1,1,1);"));
    ASSERT_TRUE(SysFunction::ClosePeriod(11));
    EXPECT_EQ(s.gConn->Query(QStringLiteral("SELECT TableStatus FROM P_Tables WHERE id=1"))[0].toString(), QStringLiteral("S"));
    // A reset table has a NULL status, not an empty text.
    EXPECT_TRUE(s.gConn->Query(QStringLiteral("SELECT TableStatus FROM P_Tables WHERE id=2"))[0].isNothing());
    EXPECT_EQ(StoredPeriod(), QStringLiteral("11"));
}

TEST_F(PeriodCloseTest, TheManualCloseNamesThePeriodOnlyOnceItIsClosed)
{
    // Each case starts from dinner and selects lunch. A failed close must leave both the id and
    // the name at dinner, since a name changed too early would show a period that is not in force.
    const struct {
        const char* what;
        bool writeFails;
        long current;
        QString name;
        bool closed;
    } cases[] = {
        {"closed", false, 11, QStringLiteral("Main - Lunch"), true},
        {"write refused", true, 10, QStringLiteral("Main - Dinner"), false},
    };
    // Stands in for the selection dialog: true means the user chose, and the choice comes back
    // through id.
    menu::hooks().SelectPeriod.Install([](long& id) {
        id = 11;
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = qv::g();
        s.gCurrentPeriodId = 10;
        s.gCurrentPeriodName = QStringLiteral("Main - Dinner");
        // Removes a trigger left from a case before, so that the row can be written unless this
        // case forbids it.
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS no_period"));
        if (c.writeFails)
            Exec(QStringLiteral("CREATE TRIGGER no_period BEFORE UPDATE ON l_sysinfo BEGIN SELECT RAISE(ABORT,'full'); END"));
        EXPECT_EQ(SysFunction::PeriodClose(), c.closed);
        EXPECT_EQ(s.gCurrentPeriodId, c.current);
        EXPECT_EQ(s.gCurrentPeriodName.toStdString(), c.name.toStdString()) << "the period line names the period in force";
    }
}

TEST_F(PeriodCloseTest, ClosingToAPeriodAnotherWorkstationAlreadyClosedToAsksFirst)
{
    auto& s = qv::g();
    s.gResTableStatResetByPeriod = true;
    s.gCurrentPeriodId = 11; // this workstation still shows lunch
    // The stored period is 10 while this workstation still has 11, as if the close had been made
    // elsewhere.
    Exec(QStringLiteral("UPDATE l_sysinfo SET paravalue='10' WHERE paratype='STAT' AND paraname='CURRENT_PERIOD'"));
    // A table seated after the other workstation's close.
    Exec(QStringLiteral("INSERT INTO P_Tables (id, TableName, TableStatus) VALUES (1,'T1','S')"));
    menu::hooks().SelectPeriod.Install([](long& id) {
        id = 10;
        return true;
    });
    // Answers are used in the order in which the questions come, so these two lines must not be
    // swapped.
    user.Answer(qv::vbYes); // the reset warning
    user.Answer(qv::vbNo);  // closing the period already in force
    EXPECT_FALSE(SysFunction::PeriodClose());
    EXPECT_TRUE(Shown(3992));
    // A second close to dinner would have reset the table seated since the first one. Answering No
    // leaves the table alone, and this workstation's period too.
    EXPECT_EQ(s.gConn->Query(QStringLiteral("SELECT TableStatus FROM P_Tables WHERE id=1"))[0].toString(), QStringLiteral("S"));
    EXPECT_EQ(s.gCurrentPeriodId, 11);
}

// Sets the account date to 2026/12/14 and four checks. Check 2 is linked to a table, check 3 has a
// payment and check 4 is closed, which leaves check 1 as the open check that a day close may
// delete.
class DayCloseTest : public qvtest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        auto& s = qv::g();
        s.gManualDayClose = true;
        s.gConn->ExecuteScript(QStringLiteral(
            "UPDATE l_sysinfo SET paravalue='2026/12/14' WHERE paratype='SYS' AND paraname='CURRENT_ACCOUNT_DATE';"
            "INSERT INTO P_Check (id, CheckStatus, CheckType) VALUES (1,'O','D'),(2,'O','D'),(3,'O','D'),(4,'C','D');"
            "INSERT INTO P_CheckDtls (id, CheckId) VALUES (1,1),(2,2),(3,3);"
            "INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (1,5,2);"
            "INSERT INTO P_Payment (id, CheckID, Amount, PaymentStatus) VALUES (1,3,5,'C');"));
        // Replaces the date dialog. The date comes in as the proposal, which is noted in asked,
        // and goes out as the choice; an invalid answer plays the user cancelling.
        menu::hooks().GetCloseDate.Install([this](const QString&, long action, QDate& date) {
            asked.push_back(date);
            if (!answer.isValid()) return false;
            (void)action;
            date = answer;
            return true;
        });
    }
    QString StoredDate()
    {
        return qv::g()
            .gConn->Query(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paraname='CURRENT_ACCOUNT_DATE'"))[0]
            .toString();
    }
    // Takes a whole SELECT statement. As a member of this class it hides other functions named
    // Count in the tests below, so they cannot call the form that takes a table name.
    int Count(const char* sql) { return static_cast<int>(qv::g().gConn->Query(QString::fromLatin1(sql))[0].toInt()); }
    // Invalid until a test sets it, so a test that forgets to do so gets a cancelled dialog.
    QDate answer;
    std::vector<QDate> asked;
};

TEST_F(DayCloseTest, TheDayCloseMovesTheDateAndDropsOnlyUnlinkedUnpaidOpenChecks)
{
    answer = QDate(2026, 12, 15);
    ASSERT_TRUE(CommonRoutines::DayClose());
    ASSERT_EQ(asked.size(), 1u);
    // The dialog is offered the account date in force, not the next day.
    EXPECT_EQ(asked[0], QDate(2026, 12, 14));
    EXPECT_EQ(StoredDate(), QStringLiteral("2026/12/15"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Check WHERE id=1"), 0);
    // The detail lines must go with their check, or they would be left without an owner.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_CheckDtls WHERE CheckId=1"), 0);
    // Checks 2, 3 and 4 remain.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Check"), 3);

    // And back again.
    answer = QDate(2026, 12, 14);
    // Going back asks for a confirmation that a normal close does not need here, so the answer is
    // scripted before the call.
    user.Answer(qv::vbYes);
    ASSERT_TRUE(CommonRoutines::RevertDayClose());
    EXPECT_EQ(StoredDate(), QStringLiteral("2026/12/14"));
}

TEST_F(DayCloseTest, ACancelledCloseChangesNothing)
{
    answer = QDate();
    CommonRoutines::DayClose();
    EXPECT_EQ(StoredDate(), QStringLiteral("2026/12/14"));
    // Check 1 would be deleted by a completed close, so a count of 4 shows that no cleaning up
    // starts before the date is chosen.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Check"), 4);
}

TEST_F(DayCloseTest, ADateChangedByAnotherWorkstationIsNotOverwritten)
{
    answer = QDate(2026, 12, 15);
    // Changes the stored date while the dialog is open. DayClose read the 14th before and finds
    // the 16th when it wants to write the 15th, so it must stop, with the date of the other
    // workstation and all four checks kept.
    menu::hooks().GetCloseDate.Install([this](const QString&, long, QDate& date) {
        qv::g().gConn->Execute(
            QStringLiteral("UPDATE l_sysinfo SET paravalue='2026/12/16' WHERE paraname='CURRENT_ACCOUNT_DATE'"));
        date = answer;
        return true;
    });
    EXPECT_FALSE(CommonRoutines::DayClose());
    EXPECT_EQ(StoredDate(), QStringLiteral("2026/12/16"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Check"), 4);
}

TEST_F(DayCloseTest, AMissingDateRowIsInserted)
{
    // Without the row an UPDATE would match nothing and the new date would be lost; the close has
    // to insert the row instead.
    qv::g().gConn->Execute(QStringLiteral("DELETE FROM l_sysinfo WHERE paraname='CURRENT_ACCOUNT_DATE'"));
    answer = QDate(2026, 12, 20);
    ASSERT_TRUE(CommonRoutines::DayClose());
    EXPECT_EQ(StoredDate(), QStringLiteral("2026/12/20"));
}

TEST_F(DayCloseTest, ACloseWhoseCommitFailsMovesNothingAndSaysSo)
{
    // A deferred foreign key is checked at COMMIT, which then fails and undoes the whole close.
    Exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    Exec(QStringLiteral("CREATE TABLE close_guard (id INTEGER PRIMARY KEY, ref INTEGER REFERENCES P_Check(id) "
                        "DEFERRABLE INITIALLY DEFERRED)"));
    // Check 999 does not exist, so any update of l_sysinfo plants a row that cannot be committed.
    Exec(QStringLiteral("CREATE TRIGGER close_guard_tr AFTER UPDATE ON l_sysinfo BEGIN "
                        "INSERT INTO close_guard (ref) VALUES (999); END"));
    // doneText is the confirmation that must not appear. The chosen dates, the 15th and the 13th,
    // both differ from the stored 14th, so a date that slipped through would show.
    const struct {
        const char* what;
        QDate chosen;
        std::function<bool()> run;
        long doneText;
    } cases[] = {
        {"day close", QDate(2026, 12, 15), [] { return CommonRoutines::DayClose(); }, 4049},
        {"revert of the day close", QDate(2026, 12, 13),
         [this] {
             user.Answer(qv::vbYes);
             return CommonRoutines::RevertDayClose();
         },
         4050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        answer = c.chosen;
        EXPECT_FALSE(c.run());
        EXPECT_EQ(StoredDate(), QStringLiteral("2026/12/14"));
        EXPECT_FALSE(Shown(c.doneText)) << "no confirmation of a date that was not stored";
        EXPECT_TRUE(Shown(91105));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Check"), 4) << "the unlinked open check is kept";
        // The row planted by the trigger must vanish too, which proves that the whole transaction
        // was rolled back and not just the date restored.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM close_guard"), 0);
    }
}

TEST_F(DayCloseTest, ACheckOpenedWhileTheDateIsChosenStopsTheClose)
{
    auto& s = qv::g();
    s.gTableStatResetByDayClose = true;
    s.gSystemType = qv::enDineIn;
    // Closes all the fixture's checks, so nothing stands in the way before the dialog opens. What
    // stops the close is check 9, which means that open checks are looked for again after the date
    // is chosen.
    Exec(QStringLiteral("UPDATE P_Check SET CheckStatus='C'"));
    menu::hooks().GetCloseDate.Install([](const QString&, long, QDate& date) {
        // Another workstation seats a table meanwhile.
        qv::g().gConn->ExecuteScript(QStringLiteral("INSERT INTO P_Check (id, CheckStatus, CheckType) VALUES (9,'O','D');"
                                                    "INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (9,6,9);"));
        date = QDate(2026, 12, 15);
        return true;
    });
    EXPECT_FALSE(CommonRoutines::DayClose());
    EXPECT_EQ(StoredDate(), QStringLiteral("2026/12/14"));
    EXPECT_TRUE(Shown(4047));
    EXPECT_FALSE(Shown(4049));
}
